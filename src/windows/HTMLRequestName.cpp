/*
 * Asks for the name and folder of an album made from a filtered list. The album window fills the
 * folder through prepare, shows this dialog and polls its own pending flag. OK, Enter in the name
 * box and closing by the frame all call its endNameWait, after which it reads albumName and
 * albumFolder. An empty name makes the album window keep index.html, and an empty folder keeps its
 * album folder.
 */
#include "HTMLRequestName.h"

#include "Controls.h"
#include "Forms.h"
#include "HTML_Page_Creator.h"
#include "Services.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace Cinvara {

TForm13::TForm13(Forms& forms, const Services& services)
    : FormBase(forms, services, QStringLiteral("Local HTML Album request"), QStringLiteral("Form13"))
{
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    Edit2 = named(new QLineEdit, QStringLiteral("Edit2"));
    auto* folderLabel = new QLabel(QStringLiteral("Folder path where to save this Local HTML Album"));
    folderLabel->setBuddy(Edit2);
    Button3 = makeButton(QStringLiteral("Button3"), QStringLiteral("Select Folder"), QString());
    grid->addWidget(folderLabel, 0, 0, 1, 2);
    grid->addWidget(Edit2, 1, 0);
    grid->addWidget(Button3, 1, 1);
    // The name box starts as "index", so an untouched request writes index.html.
    Edit1 = named(new QLineEdit(QStringLiteral("index")), QStringLiteral("Edit1"));
    auto* nameLabel =
        new QLabel(QStringLiteral("Name for your Local HTML Album (empty entry results in 'index' as name)"));
    nameLabel->setBuddy(Edit1);
    Button1 = makeButton(QStringLiteral("Button1"), QStringLiteral("Clear"), QString());
    grid->addWidget(nameLabel, 2, 0, 1, 2);
    grid->addWidget(Edit1, 3, 0);
    grid->addWidget(Button1, 3, 1);
    grid->setColumnStretch(0, 1);
    layout->addLayout(grid);
    Button2 = makeButton(QStringLiteral("Button2"), QStringLiteral("OK"), QString());
    Button2->setDefault(true);
    layout->addWidget(Button2, 0, Qt::AlignRight);
    addHintBar(layout);
    resize(sizeHint().expandedTo(QSize(520, 0)));

    connect(Button1, &QPushButton::clicked, this, &TForm13::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm13::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm13::Button3Click);
    connect(Edit1, &QLineEdit::returnPressed, this, &TForm13::Button2Click);
    // Form7 must already exist here; createAllWindows makes it before this window.
    FormCreate();
}

void TForm13::FormCreate()
{
    Edit2->setText(m_forms.Form7->albumPath());
}

void TForm13::prepare(const QString& albumFolder)
{
    Edit2->setText(albumFolder);
}

QString TForm13::albumName() const
{
    return Edit1->text();
}

QString TForm13::albumFolder() const
{
    return Edit2->text();
}

void TForm13::Button1Click()
{
    Edit1->clear();
}

void TForm13::Button2Click()
{
    m_forms.Form7->endNameWait();
    // Hiding does not run closeEvent, so the wait is ended once; the boxes keep their text for the
    // album window's next check, up to 100 ms later.
    hide();
}

void TForm13::Button3Click()
{
    QString chosen;
    // On cancel the folder box keeps its text.
    if (m_services.prompts->pickFolder(QString(), Edit2->text(), &chosen))
        Edit2->setText(chosen);
}

void TForm13::closeEvent(QCloseEvent* event)
{
    // Closed by its frame, the request answers as "OK" with what the boxes hold.
    m_forms.Form7->endNameWait();
    FormBase::closeEvent(event);
}

} // namespace Cinvara
