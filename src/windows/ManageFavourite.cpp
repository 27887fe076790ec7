/*
 * Edits the favourites file as a list of lines with a tick each. The constructor loads the file
 * through FormCreate; each program-initiated show points the save dialog at the current favourites
 * folder. Ticks drive deletion; the highlighted line drives renaming, which splits it into an
 * editable title and a part kept as it is. Saving writes the list either to the favourites file or
 * to a chosen file, while Close and Apply passes the list in memory to the main window and Form3
 * without writing anything.
 */
#include "ManageFavourite.h"

#include "CheckableList.h"
#include "Controls.h"
#include "Favourite.h"
#include "Favourites.h"
#include "Forms.h"
#include "Main.h"
#include "Services.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>

#include <vector>

namespace Cinvara {

// The save dialog offers .lst and .txt files, with lst as the default suffix.
TForm4::TForm4(Forms& forms, const Services& services)
    : FormBase(forms, services, QStringLiteral("Manage Favourite"), QStringLiteral("Form4"))
    , SaveDialog1{QStringLiteral("Save the favourite list as ..."),
                  QStringLiteral("Favourite List|*.lst|Text File|*.txt"), QStringLiteral("lst"), QString(),
                  QStringLiteral("Favourites")}
{
    buildControls();
    // The window is never smaller than 640 by 480 pixels.
    resize(sizeHint().expandedTo(QSize(640, 480)));
    FormCreate();
}

void TForm4::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* middle = new QHBoxLayout;

    auto* left = new QVBoxLayout;
    Label1 = named(new QLabel(QStringLiteral("List of favourite")), QStringLiteral("Label1"));
    CheckListBox1 = new CheckableList(QStringLiteral("CheckListBox1"));
    CheckListBox1->setAccessibleName(Label1->text());
    Label1->setBuddy(CheckListBox1);
    left->addWidget(Label1);
    left->addWidget(CheckListBox1, 1);
    middle->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    Button3 = makeButton(QStringLiteral("Button3"), QStringLiteral("Select all favourite"), QString());
    Button4 = makeButton(QStringLiteral("Button4"), QStringLiteral("Deselect all favourite"), QString());
    Button2 = makeButton(QStringLiteral("Button2"), QStringLiteral("Delete checked favourite"),
                         QStringLiteral("|Remove the ticked favourites from this list."));
    Button1 = makeButton(QStringLiteral("Button1"), QStringLiteral("Reload list"),
                         QStringLiteral("|List the favourites file again; changes not saved are lost."));
    Button5 = makeButton(QStringLiteral("Button5"), QStringLiteral("Save list"),
                         QStringLiteral("|Write this list to the favourites file."));
    Button9 = makeButton(QStringLiteral("Button9"), QStringLiteral("Save list as..."),
                         QStringLiteral("|Write this list to a file of your choice."));
    for (QPushButton* b : {Button3, Button4, Button2, Button1, Button5, Button9})
        right->addWidget(b);
    right->addSpacing(12);
    Label2 = named(new QLabel(QStringLiteral("Rename favourite")), QStringLiteral("Label2"));
    Edit1 = named(new QLineEdit, QStringLiteral("Edit1"));
    setHint(Edit1, QStringLiteral("|The new title of the highlighted favourite."));
    Label2->setBuddy(Edit1);
    Button6 = makeButton(QStringLiteral("Button6"), QStringLiteral("Rename"),
                         QStringLiteral("|Give the highlighted favourite the title typed above."));
    right->addWidget(Label2);
    right->addWidget(Edit1);
    right->addWidget(Button6);
    right->addStretch(1);
    middle->addLayout(right);
    layout->addLayout(middle, 1);

    auto* bottom = new QHBoxLayout;
    Button7 = makeButton(QStringLiteral("Button7"), QStringLiteral("Close and Apply"),
                         QStringLiteral("|Use this list for the video tab and the add dialog, then close."));
    Button8 = makeButton(QStringLiteral("Button8"), QStringLiteral("Close"),
                         QStringLiteral("|Close without applying or saving anything."));
    bottom->addStretch(1);
    bottom->addWidget(Button7);
    bottom->addWidget(Button8);
    layout->addLayout(bottom);
    addHintBar(layout);

    // One table links each button to its handler, so a new button needs only a new row here.
    const QList<QPair<QPushButton*, void (TForm4::*)()>> handlers{
        {Button1, &TForm4::Button1Click}, {Button2, &TForm4::Button2Click}, {Button3, &TForm4::Button3Click},
        {Button4, &TForm4::Button4Click}, {Button5, &TForm4::Button5Click}, {Button6, &TForm4::Button6Click},
        {Button7, &TForm4::Button7Click}, {Button8, &TForm4::Button8Click}, {Button9, &TForm4::Button9Click},
    };
    for (const auto& [button, handler] : handlers)
        connect(button, &QPushButton::clicked, this, handler);
    // Activating a list entry fills the rename box from that entry.
    connect(CheckListBox1, &CheckableList::entryActivated, this, &TForm4::CheckListBox1Click);
}

void TForm4::FormCreate()
{
    // Creation fills the list from the favourites file.
    Button1Click();
}

void TForm4::showEvent(QShowEvent* event)
{
    FormBase::showEvent(event);
    // Only when the program shows the window, not when the desktop brings it back from an icon.
    if (!event->spontaneous())
        FormShow();
}

void TForm4::FormShow()
{
    // Set on every program-initiated show because a portable-mode switch in TForm9 changes the
    // favourites folder.
    SaveDialog1.initialFolder = m_forms.Form1->favouritesFolder();
    // An empty list is reported but the window still opens.
    if (CheckListBox1->count() == 0)
        m_services.prompts->showMessage(QStringLiteral("They are no favourites to manage"));
}

void TForm4::Button1Click()
{
    // An absent, unreadable or binary file leaves the list as it is.
    QStringList lines;
    // The path comes from the current favourites folder, so after a portable switch the file
    // beside the program is read.
    if (readFavourites(favouritesFilePath(m_forms.Form1->favouritesFolder()), &lines))
        CheckListBox1->setEntries(lines);
}

void TForm4::Button3Click()
{
    CheckListBox1->setAllChecked(true);
}

void TForm4::Button4Click()
{
    CheckListBox1->setAllChecked(false);
}

void TForm4::Button2Click()
{
    const int n = CheckListBox1->count();
    // One flag per row, set for unticked rows: with four rows and rows 1 and 3 ticked, keep is {1,
    // 0, 1, 0} and rows 0 and 2 remain.
    std::vector<char> keep(static_cast<std::size_t>(n));
    for (int row = 0; row < n; ++row)
        keep[std::size_t(row)] = !CheckListBox1->isChecked(row);
    CheckListBox1->keepRows(keep);
    // The rename box is cleared because the row it came from may be gone.
    Edit1->clear();
}

void TForm4::CheckListBox1Click()
{
    const int row = CheckListBox1->currentRow();
    // With no highlighted row nothing changes, so the rename box and the kept part stay as they
    // were.
    if (row < 0)
        return;
    const QString line = CheckListBox1->entry(row);
    // The kept part is stored for Button6Click, which puts it back after the new title.
    m_keptPart = favouriteKeptPart(line);
    Edit1->setText(favouriteRenameText(line));
}

void TForm4::Button6Click()
{
    const int row = CheckListBox1->currentRow();
    if (row < 0)
        return;
    // The list takes its entries whole: the line is replaced in place, every tick and the highlight
    // kept.
    QStringList lines = CheckListBox1->entries();
    // Ticks are read before setEntries, which replaces the entries, and set again afterwards.
    const QList<int> ticked = CheckListBox1->checkedRows();
    // The new line is the typed title with the kept part of the last entry activated.
    lines[row] = renamedFavourite(Edit1->text(), m_keptPart);
    CheckListBox1->setEntries(lines);
    for (int tickedRow : ticked)
        CheckListBox1->setChecked(tickedRow, true);
    CheckListBox1->selectRow(row);
}

void TForm4::Button5Click()
{
    // Nothing is saved unless a row is highlighted, even when the list has entries.
    if (CheckListBox1->currentRow() < 0)
        return;
    const QString folder = m_forms.Form1->favouritesFolder();
    if (writeFavourites(favouritesFilePath(folder), CheckListBox1->entries())) {
        m_services.prompts->showMessage(QStringLiteral("Favourites.lst is saved"));
        return;
    }
    // A failed save names the favourites folder.
    m_services.prompts->message(
        MessageKind::Error, QStringLiteral("Error: Unable to save Favourite.lst in ") + folder + QStringLiteral("."),
        Button::Abort);
}

void TForm4::Button9Click()
{
    if (CheckListBox1->currentRow() < 0)
        return;
    QString path;
    if (!m_services.prompts->saveFile(SaveDialog1, &path))
        return;
    const QString name = QFileInfo(path).fileName();
    // The overwrite question is asked only for an existing file, and only a No answer stops the
    // save.
    if (QFileInfo::exists(path) &&
        m_services.prompts->message(MessageKind::Warning,
                                    name + QStringLiteral(" exists, do you want to overwrite it?"),
                                    Button::Yes | Button::No) == Button::No)
        return;
    if (!writeFavourites(path, CheckListBox1->entries()))
        m_services.prompts->message(
            MessageKind::Error, QStringLiteral("Error: Unable to save ") + name + QStringLiteral("."), Button::Abort);
}

void TForm4::Button7Click()
{
    // The same lines go to the main window and to Form3; no file is written.
    const QStringList lines = CheckListBox1->entries();
    m_forms.Form1->setFavourites(lines);
    m_forms.Form3->setWorkingList(lines);
    close();
}

void TForm4::Button8Click()
{
    close();
}

} // namespace Cinvara
