#include "MakePortableDlg.h"

#include "Forms.h"
#include "HTML_Page_Creator.h"
#include "IniFile.h"
#include "Main.h"
#include "Services.h"
#include "Settings.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Cinvara {

namespace {

QLineEdit* readOnlyBox(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    return edit;
}

} // namespace

TForm9::TForm9(Forms& forms, const Services& services)
    : FormBase(forms, services, QStringLiteral("Make Cinvara Portable"), QStringLiteral("Form9"))
{
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    Edit1 = readOnlyBox(QStringLiteral("Edit1"), this);
    Edit2 = readOnlyBox(QStringLiteral("Edit2"), this);
    Edit3 = readOnlyBox(QStringLiteral("Edit3"), this);
    form->addRow(QStringLiteral("Application  and favourite path"), Edit1);
    form->addRow(QStringLiteral("Movie folder Path (Collected Information)"), Edit2);
    form->addRow(QStringLiteral("HTML portable path folder"), Edit3);
    layout->addLayout(form);
    CheckBox1 = new QCheckBox(QStringLiteral("Always use portable path at startup of Cinvara"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    layout->addWidget(CheckBox1);
    auto* button2 = new QPushButton(QStringLiteral("Use Fixed Path"), this);
    button2->setObjectName(QStringLiteral("Button2"));
    connect(button2, &QPushButton::clicked, this, &TForm9::Button2Click);
    auto* button3 = new QPushButton(QStringLiteral("Close"), this);
    button3->setObjectName(QStringLiteral("Button3"));
    connect(button3, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(button2);
    layout->addWidget(button3);
    FormCreate();
}

QString TForm9::movieFolder() const
{
    return m_services.appFolder + QStringLiteral("Movie");
}

bool TForm9::startsInPortableMode() const
{
    return CheckBox1->isChecked();
}

QString TForm9::albumFolder() const
{
    return m_services.appFolder + QStringLiteral("Album");
}

void TForm9::FormCreate()
{
    const bool movieExists = QFileInfo(movieFolder()).isDir();
    const bool albumExists = QFileInfo(albumFolder()).isDir();
    Edit1->setText(m_services.appFolder);
    Edit2->setText(movieExists ? movieFolder() : QStringLiteral("Movie Folder does not exist"));
    Edit3->setText(albumExists ? albumFolder() : QStringLiteral("HTML Album Folder does not exist"));
    CheckBox1->setChecked(
        m_forms.Form1->settings()->readBool(Ini::Settings, Ini::PortableMode, Ini::defaultFlag(Ini::PortableMode)));
    CheckBox1->setEnabled(movieExists && albumExists);
}

void TForm9::Button2Click()
{
    TForm1* main = m_forms.Form1;
    m_forms.state.setPortable(false);
    main->showFixedBackgroundPaths();
    main->Button22Click();
    main->Button31Click();
    m_forms.Form7->Button10Click();
}

} // namespace Cinvara
