/*
 * Adds the trailer whose ID the video tab passes in to the favourites under a typed title. The
 * dialog's sorted working list ListBox1 is loaded from the favourites file at creation or replaced
 * through setWorkingList. Each addition inserts into it, pushes the whole list to the main window,
 * then rewrites the file in the main window's current favourites folder and closes. Closing clears
 * the title, which through the textChanged connection disables the add button until a new title is
 * typed.
 */
#include "Favourite.h"

#include "Controls.h"
#include "Favourites.h"
#include "Forms.h"
#include "Main.h"
#include "Services.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace Cinvara {

TForm3::TForm3(Forms& forms, const Services& services)
    : FormBase(forms, services, QStringLiteral("Favourites"), QStringLiteral("Form3"))
{
    buildControls();
    // At least 460 pixels wide, otherwise as large as the layout asks.
    resize(sizeHint().expandedTo(QSize(460, 0)));
    FormCreate();
}

void TForm3::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* boxes = new QGridLayout;
    Label2 = named(new QLabel(QStringLiteral("Trailer Title")), QStringLiteral("Label2"));
    Edit2 = named(new QLineEdit, QStringLiteral("Edit2"));
    setHint(Edit2, QStringLiteral("|The title the trailer is listed under in the favourites."));
    Label2->setBuddy(Edit2);
    Label1 = named(new QLabel(QStringLiteral("YouTube ID")), QStringLiteral("Label1"));
    Edit1 = named(new QLineEdit, QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    setHint(Edit1, QStringLiteral("|The ID of the trailer shown on the video tab."));
    Label1->setBuddy(Edit1);
    boxes->addWidget(Label2, 0, 0);
    boxes->addWidget(Edit2, 0, 1);
    boxes->addWidget(Label1, 1, 0);
    boxes->addWidget(Edit1, 1, 1);
    layout->addLayout(boxes);

    auto* buttons = new QHBoxLayout;
    Button1 = makeButton(QStringLiteral("Button1"), QStringLiteral("Add to favourite"),
                         QStringLiteral("|Add this trailer to the favourites under the title typed."), false);
    Button2 = makeButton(QStringLiteral("Button2"), QStringLiteral("Close"), QString());
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);
    addHintBar(layout);

    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm3::Button2Click);
    connect(Edit2, &QLineEdit::textChanged, this, &TForm3::Edit2Change);
}

void TForm3::FormCreate()
{
    QStringList lines;
    // When the file cannot be read the working list stays empty, so the first addition writes a
    // file holding only that entry.
    if (readFavourites(favouritesFilePath(m_forms.Form1->favouritesFolder()), &lines))
        setWorkingList(lines);
}

void TForm3::bookmark(const QString& id)
{
    Edit1->setText(id);
    show();
    raise();
    activateWindow();
}

void TForm3::setWorkingList(const QStringList& lines)
{
    ListBox1 = sortedFavourites(lines);
}

void TForm3::Edit2Change()
{
    Button1->setEnabled(!Edit2->text().isEmpty());
}

void TForm3::Button1Click()
{
    // Guards direct calls, since another window may perform this click whatever the button's
    // state.
    if (Edit2->text().isEmpty())
        return;
    const QString entry = favouriteEntry(Edit2->text(), Edit1->text());
    // Only an identical entry counts as a duplicate; the message shows the title without its '='
    // characters.
    if (ListBox1.contains(entry)) {
        QString title = Edit2->text();
        title.remove(QLatin1Char('='));
        m_services.prompts->message(MessageKind::Information, title + QStringLiteral(" already exists."),
                                    Button::Abort);
        return;
    }
    insertFavourite(&ListBox1, entry);
    // The main window gets the list before the file is written, so it shows the new entry even if
    // the write below fails.
    m_forms.Form1->setFavourites(ListBox1);
    m_services.prompts->message(MessageKind::Information, QStringLiteral("Favourite trailer added to the list"),
                                Button::Ok);

    // The folder is read now: the Options tab may have changed it since the dialog was made.
    const QString folder = m_forms.Form1->favouritesFolder();
    if (!writeFavourites(favouritesFilePath(folder), ListBox1)) {
        // The lists keep the new entry; a later addition or the manager's "Save list" writes it.
        m_services.prompts->message(MessageKind::Error,
                                    folder + Favourites::FileName + QStringLiteral(" cannot be save."), Button::Abort);
    }
    // close() runs closeEvent, which clears the title for the next bookmark.
    close();
}

void TForm3::Button2Click()
{
    close();
}

void TForm3::closeEvent(QCloseEvent* event)
{
    // FormClose runs before the base handler on every close, whether from Button2, the frame or an
    // addition.
    FormClose();
    FormBase::closeEvent(event);
}

void TForm3::FormClose()
{
    // The next trailer starts without a title, so "Add to favourite" waits for one.
    Edit2->clear();
}

} // namespace Cinvara
