#include "HTML_Page_Creator.h"

#include "CheckableList.h"

#include "Forms.h"
#include "HintBar.h"
#include "IniFile.h"
#include "Main.h"
#include "Services.h"
#include "Settings.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace Cinvara {

TForm7::TForm7(Forms& forms, const Services& services)
    : FormBase(forms, services, QStringLiteral("Off Line Database to Local HTML Album"), QStringLiteral("Form7"))
{
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    setHint(Edit1,
            QStringLiteral("This is where all local HTML pages will be saved, 1 page for the index and 1 page per "
                           "title included"));
    form->addRow(tr("Album folder"), Edit1);
    Label6 = new QLabel(this);
    Label6->setObjectName(QStringLiteral("Label6"));
    followPortableMode(Label6);
    form->addRow(Label6);
    layout->addLayout(form);
    Label2 = new QLabel(QStringLiteral("HTML Page creation - Movie list"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    layout->addWidget(Label2);
    MovieListEdit = new CheckableList(QStringLiteral("MovieListEdit"), this);
    layout->addWidget(MovieListEdit, 1);
    addHintBar(layout);
    FormCreate();
}

void TForm7::FormCreate()
{
    if (m_forms.state.portable())
        Edit1->setText(m_services.appFolder + QStringLiteral("Album"));
    else
        Edit1->setText(m_forms.Form1->settings()->readString(Ini::Html, Ini::SavingPath, m_services.appFolder));
}

void TForm7::receiveFilteredTitles(const QStringList& titles)
{
    MovieListEdit->setEntries(titles);
    Label2->setText(QStringLiteral("HTML Page creation - Movie list (Filtered list)"));
}

QString TForm7::albumPath() const
{
    return Edit1->text();
}

void TForm7::Button10Click()
{
    if (!m_forms.Form1->portableSwitchOffPrompt())
        return;
    Edit1->setText(m_forms.Form1->settings()->readString(Ini::Html, Ini::SavingPath, Edit1->text()));
}

} // namespace Cinvara
