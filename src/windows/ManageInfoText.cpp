/*
 * Edits the info text records of the collection folder. The left list is filled from the main
 * window's listing at creation, by reading the folder again, or from a filtered list; a selection
 * enables Edit and Delete and the on-line update. editEntry reads a record's labelled blocks into
 * one box per field and remembers its text encoding, and Save collects the boxes back into an
 * InfoRecord written in that encoding. The release date is either the picker's date or a read-only
 * text box laid over the picker; which one counts depends on whether that box is showing. The
 * on-line update fetches one answer by IMDB ID, fills the boxes and may save at once, with
 * m_updating keeping a second update from starting while one runs.
 */
#include "ManageInfoText.h"

#include "Collection.h"
#include "CollectionList.h"
#include "Connectivity.h"
#include "Controls.h"
#include "EventPump.h"
#include "FileNames.h"
#include "Forms.h"
#include "Http.h"
#include "InfoRecord.h"
#include "InfoText.h"
#include "IniFile.h"
#include "ListFileDialog.h"
#include "Main.h"
#include "Omdb.h"
#include "PictureBox.h"
#include "Services.h"
#include "Settings.h"
#include "Shell.h"
#include "TextBox.h"
#include "TextCase.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace Cinvara {

namespace {

// The picker's drop-down button stays uncovered beside the date text.
constexpr int kDropDownWidth = 26;

QLineEdit* fieldBox(const QString& name, const QString& text, const QString& hint)
{
    auto* edit = named(new QLineEdit(text), name);
    setHint(edit, hint);
    // A line box keeps 32,767 characters unless told otherwise; a longer value read from a record
    // would be cut and the cut saved. It takes what any text box takes.
    edit->setMaxLength(int(kTextBoxLimitChars));
    return edit;
}

} // namespace

// The layout must exist before FormCreate fills the list.
TForm5::TForm5(Forms& forms, const Services& services)
    : FormBase(forms, services, QStringLiteral("Manage Info Text"), QStringLiteral("Form5"))
{
    buildLayout();
    FormCreate();
}

void TForm5::buildLayout()
{
    auto* layout = new QVBoxLayout(this);
    auto* panels = new QHBoxLayout;
    layout->addLayout(panels, 1);

    // Left: the list of info texts and the record actions.
    auto* left = new QVBoxLayout;
    MovieListEdit = new CollectionList(QStringLiteral("MovieListEdit"));
    MovieListEdit->setAccessibleName(tr("Info texts of the collection"));
    setHint(MovieListEdit, QStringLiteral("|The information texts of your collection. Double-click one to edit it."));
    Label3 = named(new QLabel(QStringLiteral("Collection count: 0 Text Info")), QStringLiteral("Label3"));
    Button1 = makeButton(QStringLiteral("Button1"), QStringLiteral("Refresh"),
                         QStringLiteral("|Read the collection folder again."));
    Button2 = makeButton(QStringLiteral("Button2"), QStringLiteral("Edit"),
                         QStringLiteral("|Edit the selected record."), false);
    Button3 = makeButton(QStringLiteral("Button3"), QStringLiteral("New Info"), QStringLiteral("|Start a new record."));
    Button6 = makeButton(QStringLiteral("Button6"), QStringLiteral("Delete"),
                         QStringLiteral("|Move the selected record to the trash."));
    CheckBox1 = named(new QCheckBox(QStringLiteral("Warning before deleting a file")), QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    CheckBox2 = named(new QCheckBox(QStringLiteral("Delete Poster associated with Info (same name)")),
                      QStringLiteral("CheckBox2"));
    Edit18 = named(new QLineEdit, QStringLiteral("Edit18"));
    auto* edit18Label = new QLabel(tr("Find in the &list"));
    edit18Label->setBuddy(Edit18);
    Button7 = makeButton(QStringLiteral("Button7"), QStringLiteral("Search"),
                         QStringLiteral("|Search the list for the typed title."));
    Button8 = makeButton(QStringLiteral("Button8"), QStringLiteral("Load  filtered list"),
                         QStringLiteral("|Show only the titles of a filtered list."));
    Button9 = makeButton(QStringLiteral("Button9"), QStringLiteral("On line title update"),
                         QStringLiteral("|Refresh the selected record from the movie database. Your own notes are "
                                        "not overwritten."),
                         false);
    CheckBox3 = named(new QCheckBox(QStringLiteral("Auto save  on line")), QStringLiteral("CheckBox3"));
    auto* checkBox3Rest = new QLabel(QStringLiteral("updated title."));
    Image1 = new PictureBox(QStringLiteral("Image1"));
    Image1->setAccessibleName(tr("Poster thumbnail"));
    Image1->setFixedSize(90, 130);
    Label25 = named(new QLabel(QStringLiteral("Updating title on line, please wait.")), QStringLiteral("Label25"));
    Label25->hide();
    ProgressBar1 = named(new QProgressBar, QStringLiteral("ProgressBar1"));
    // Twenty steps: the update sets 2 to 17 for its sixteen fields, then 18, 19 and 20.
    ProgressBar1->setRange(0, 20);
    ProgressBar1->setAccessibleName(tr("Update progress"));
    ProgressBar1->hide();

    left->addWidget(MovieListEdit, 1);
    left->addWidget(Label3);
    auto* actions = new QGridLayout;
    actions->addWidget(Button1, 0, 0);
    actions->addWidget(Button2, 0, 1);
    actions->addWidget(Button3, 1, 0);
    actions->addWidget(Button6, 1, 1);
    left->addLayout(actions);
    left->addWidget(CheckBox1);
    left->addWidget(CheckBox2);
    left->addWidget(edit18Label);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(Edit18, 1);
    searchRow->addWidget(Button7);
    left->addLayout(searchRow);
    left->addWidget(Button8);
    auto* update = new QHBoxLayout;
    auto* updateColumn = new QVBoxLayout;
    updateColumn->addWidget(Button9);
    updateColumn->addWidget(CheckBox3);
    updateColumn->addWidget(checkBox3Rest);
    updateColumn->addWidget(Label25);
    updateColumn->addWidget(ProgressBar1);
    update->addLayout(updateColumn, 1);
    update->addWidget(Image1);
    left->addLayout(update);
    panels->addLayout(left, 2);

    // Right: one box per field; a caption too long to share its row goes above its box.
    auto* form = new QFormLayout;
    // A caption too wide to share its row with the box goes above it.
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    Edit1 = fieldBox(QStringLiteral("Edit1"), QStringLiteral("New Title"),
                     QStringLiteral("|The title of the movie or series"));
    Edit16 = fieldBox(QStringLiteral("Edit16"), NotAvailable, QStringLiteral("|The year of production"));
    Edit2 = fieldBox(QStringLiteral("Edit2"), NotAvailable, QStringLiteral("|A word such as Movie or Serie"));
    Edit3 = fieldBox(QStringLiteral("Edit3"), NotAvailable, QStringLiteral("|Genres separated by a comma and a blank"));
    Edit4 = fieldBox(QStringLiteral("Edit4"), NotAvailable, QStringLiteral("|A rating such as PG-13 or R"));
    Edit5 = fieldBox(QStringLiteral("Edit5"), NotAvailable,
                     QStringLiteral("|The number of minutes followed by a blank and min"));
    Edit6 = fieldBox(QStringLiteral("Edit6"), NotAvailable, QStringLiteral("|Names separated by a comma and a blank"));
    Edit7 = fieldBox(QStringLiteral("Edit7"), NotAvailable, QStringLiteral("|Names separated by a comma and a blank"));
    Edit8 = fieldBox(QStringLiteral("Edit8"), NotAvailable, QStringLiteral("|Names separated by a comma and a blank"));
    Edit9 = fieldBox(QStringLiteral("Edit9"), NotAvailable,
                     QStringLiteral("|Countries of origin separated by a comma and a blank"));
    Edit10 = fieldBox(QStringLiteral("Edit10"), NotAvailable,
                      QStringLiteral("|Spoken languages separated by a comma and a blank"));
    Edit11 = fieldBox(QStringLiteral("Edit11"), NotAvailable, QStringLiteral("|Awards and nominations"));
    Edit12 = fieldBox(QStringLiteral("Edit12"), NotAvailable, QStringLiteral("|A whole number from 0 to 100"));
    Edit13 = fieldBox(QStringLiteral("Edit13"), NotAvailable, QStringLiteral("|A number from 0.0 to 9.9"));
    Edit14 = fieldBox(QStringLiteral("Edit14"), NotAvailable, QStringLiteral("|The number of users' votes"));
    Edit15 = fieldBox(QStringLiteral("Edit15"), NotAvailable, QStringLiteral("|tt followed by digits"));

    // The release date: a text box over the picker's left part, its drop-down button left free.
    auto* release = new QWidget;
    release->setObjectName(QStringLiteral("ReleaseDate"));
    auto* releaseLayout = new QHBoxLayout(release);
    releaseLayout->setContentsMargins(0, 0, 0, 0);
    // The picker starts at today's date from the service clock.
    DateTimePicker1 = named(new QDateEdit(m_services.clock().date()), QStringLiteral("DateTimePicker1"));
    DateTimePicker1->setCalendarPopup(true);
    DateTimePicker1->setDisplayFormat(QStringLiteral("dd MMM yyyy"));
    DateTimePicker1->setAccessibleName(tr("Release Date"));
    releaseLayout->addWidget(DateTimePicker1);
    // This box belongs to the release container but to no layout; eventFilter places it over the
    // picker.
    Edit17 = named(new QLineEdit(NotAvailable, release), QStringLiteral("Edit17"));
    Edit17->setMaxLength(int(kTextBoxLimitChars));
    Edit17->setReadOnly(true);
    Edit17->setAccessibleName(tr("Release Date"));
    // The filter keeps the text box on top of the picker whenever the picker moves or is resized.
    DateTimePicker1->installEventFilter(this);

    Memo1 = named(new QPlainTextEdit(NotAvailable + QLatin1Char('\n')), QStringLiteral("Memo1"));
    Memo3 = named(new QPlainTextEdit(NotAvailable + QLatin1Char('\n')), QStringLiteral("Memo3"));
    setHint(Memo3, QStringLiteral("|Your own notes: they are kept by the on line update."));

    const QList<QPair<QString, QWidget*>> rows{
        {QStringLiteral("Movie or Series Title"), Edit1},
        {QStringLiteral("Year"), Edit16},
        {QStringLiteral("Type"), Edit2},
        {QStringLiteral("Genre"), Edit3},
        {QStringLiteral("Rated"), Edit4},
        {QStringLiteral("Release Date"), release},
        {QStringLiteral("Runtime"), Edit5},
        {QStringLiteral("Director"), Edit6},
        {QStringLiteral("Writer"), Edit7},
        {QStringLiteral("Actors"), Edit8},
        {QStringLiteral("Country"), Edit9},
        {QStringLiteral("Language"), Edit10},
        {QStringLiteral("Awards"), Edit11},
        {QStringLiteral("Metascore"), Edit12},
        {QStringLiteral("IMDB Rating"), Edit13},
        {QStringLiteral("IMDB Votes"), Edit14},
        {QStringLiteral("IMDB ID"), Edit15},
        {QStringLiteral("Plot"), Memo1},
        {QStringLiteral("Any (All after PLOT Entry - User Input goes here)"), Memo3},
    };
    for (const auto& [caption, widget] : rows) {
        auto* label = new QLabel(caption);
        // The release caption's shortcut goes to the picker inside the container.
        label->setBuddy(widget == release ? static_cast<QWidget*>(DateTimePicker1) : widget);
        form->addRow(label, widget);
    }
    auto* right = new QVBoxLayout;
    right->addLayout(form, 1);
    Button4 = makeButton(QStringLiteral("Button4"), QStringLiteral("Save"),
                         QStringLiteral("|Save the record into the collection folder."));
    Button5 = makeButton(QStringLiteral("Button5"), QStringLiteral("Close"), QStringLiteral("|Close this window."));
    auto* saveRow = new QHBoxLayout;
    saveRow->addStretch(1);
    saveRow->addWidget(Button4);
    saveRow->addWidget(Button5);
    right->addLayout(saveRow);
    panels->addLayout(right, 3);
    addHintBar(layout);

    connect(Button1, &QPushButton::clicked, this, &TForm5::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm5::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm5::Button3Click);
    // Button4Click returns whether it saved; the lambda drops that result.
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button5, &QPushButton::clicked, this, &TForm5::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TForm5::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TForm5::Button7Click);
    connect(Button8, &QPushButton::clicked, this, &TForm5::Button8Click);
    connect(Button9, &QPushButton::clicked, this, &TForm5::Button9Click);
    connect(Edit18, &QLineEdit::textChanged, this, &TForm5::Edit18Change);
    // Pressing Return in the search box runs the same search as the button.
    connect(Edit18, &QLineEdit::returnPressed, this, &TForm5::Button7Click);
    connect(MovieListEdit, &CollectionList::entryClicked, this, &TForm5::MovieListEditClick);
    connect(MovieListEdit, &QAbstractItemView::doubleClicked, this, &TForm5::MovieListEditDblClick);
    connect(DateTimePicker1, &QDateEdit::dateChanged, this, &TForm5::DateTimePicker1Change);

    // Index n holds EditN for 2 to 15; slots 0 and 1 are empty because the title and the year have
    // their own boxes.
    m_edits = {nullptr, nullptr, Edit2,  Edit3,  Edit4,  Edit5,  Edit6,  Edit7,
               Edit8,   Edit9,   Edit10, Edit11, Edit12, Edit13, Edit14, Edit15};
    resize(980, 720);
}

bool TForm5::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DateTimePicker1 && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        const QRect picker = DateTimePicker1->geometry();
        // The text box covers the picker minus 26 pixels, never less than zero wide: a 200-pixel
        // picker gets a 174-pixel box.
        Edit17->setGeometry(picker.x(), picker.y(), qMax(0, picker.width() - kDropDownWidth), picker.height());
        Edit17->raise();
    }
    return FormBase::eventFilter(watched, event);
}

void TForm5::FormCreate()
{
    Edit18->clear();
    // At start the main window has just listed the same folder: its texts are this list.
    fillList(entriesOfKinds(m_forms.Form1->collectionListing(), ListedKinds::InfoTextsOnly));
}

QString TForm5::collectionFolder() const
{
    return m_forms.Form1->collectionFolder();
}

QString TForm5::selectedEntry() const
{
    const int row = MovieListEdit->currentRow();
    return row < 0 ? QString() : MovieListEdit->entry(row);
}

bool TForm5::releaseDateIsText() const
{
    // A showing text box means the date is text (N/A or from the service); a hidden one means the
    // picker's date is used.
    return !Edit17->isHidden();
}

// Year maps to Edit16 and the other table labels to m_edits; any other label, such as the title,
// plot or release date, gives nullptr, which Button4Click skips.
QLineEdit* TForm5::boxForLabel(const QString& label) const
{
    static const QHash<QString, int> boxes{
        {InfoLabel::Type, 2},       {InfoLabel::Genre, 3},   {InfoLabel::Rated, 4},      {InfoLabel::Runtime, 5},
        {InfoLabel::Director, 6},   {InfoLabel::Writer, 7},  {InfoLabel::Actors, 8},     {InfoLabel::Country, 9},
        {InfoLabel::Language, 10},  {InfoLabel::Awards, 11}, {InfoLabel::Metascore, 12}, {InfoLabel::ImdbRating, 13},
        {InfoLabel::ImdbVotes, 14}, {InfoLabel::ImdbId, 15},
    };
    if (label == InfoLabel::Year)
        return Edit16;
    const int index = boxes.value(label, -1);
    return index < 0 ? nullptr : m_edits.at(index);
}

void TForm5::setListButtons(bool enabled)
{
    Button2->setEnabled(enabled);
    Button6->setEnabled(enabled);
}

void TForm5::setReleaseDateText(const QString& text)
{
    Edit17->setText(text);
    Edit17->show();
    Edit17->raise();
}

// --- The list ----------------------------------------------------------------------------------------

void TForm5::Button1Click()
{
    // Reads the folder again rather than reusing the main window's listing.
    fillList(listCollection(collectionFolder(), ListedKinds::InfoTextsOnly));
}

// The list is refreshed and the entry selected if present; an entry not in the list is still
// opened, with errors shown, and the result of that load is returned.
bool TForm5::openRecord(const QString& entry)
{
    show();
    raise();
    activateWindow();
    Button1Click();
    const int row = int(MovieListEdit->entries().indexOf(entry));
    if (row >= 0) {
        MovieListEdit->selectRow(row);
        MovieListEditClick();
    }
    return editEntry(entry, true);
}

void TForm5::startNewRecord(const QString& title)
{
    show();
    raise();
    activateWindow();
    Button3Click();
    Edit1->setText(title);
}

void TForm5::fillList(const QStringList& entries)
{
    MovieListEdit->setEntries(entries);
    Label3->setText(QStringLiteral("Collection count: %1 Text").arg(MovieListEdit->count()));
    // Edit and Delete stay disabled until a row is picked again.
    setListButtons(false);
    Image1->clear();
}

void TForm5::MovieListEditClick()
{
    const bool selected = MovieListEdit->currentRow() >= 0;
    setListButtons(selected);
    // The update button stays off while an update is running.
    Button9->setEnabled(selected && !m_updating);
}

void TForm5::MovieListEditDblClick()
{
    // Errors of an Edit started by a double click are dropped without a message.
    const QString entry = selectedEntry();
    if (!entry.isEmpty())
        editEntry(entry, false);
}

void TForm5::Edit18Change()
{
    // A match is selected, no match clears the selection, and empty or overlong text leaves the
    // selection alone.
    const int row = prefixLookup(MovieListEdit->entries(), Edit18->text());
    if (row == kPrefixTooLong || Edit18->text().isEmpty())
        return;
    if (row < 0)
        MovieListEdit->clearSelection();
    else
        MovieListEdit->selectRow(row);
}

void TForm5::Button7Click()
{
    const QString text = Edit18->text();
    if (text.isEmpty())
        return;
    const QStringList& entries = MovieListEdit->entries();
    // A bare title gets .TXT added: "Heat" is looked for as "Heat.TXT", case ignored, and an exact
    // hit opens at once.
    const QString key = entryKind(text) == EntryKind::InfoText ? text : text + QStringLiteral(".TXT");
    int row = findEntryIgnoringCase(entries, key);
    if (row >= 0) {
        Image1->clear();
        MovieListEdit->selectRow(row);
        MovieListEdit->setFocus();
        editEntry(entries.at(row), true);
        return;
    }
    MovieListEdit->clearSelection();
    // Each partial match is selected and offered; any answer but Yes opens it, Yes moves on from
    // the next row. Answering Yes to every match ends in the not-found message.
    for (row = findEntryContaining(entries, text); row >= 0; row = findEntryContaining(entries, text, row + 1)) {
        MovieListEdit->selectRow(row);
        if (m_services.prompts->message(MessageKind::Confirmation,
                                        QStringLiteral("Found partial match: ") + entries.at(row) +
                                            QStringLiteral(". Search the next one?"),
                                        Button::Yes | Button::No) != Button::Yes) {
            editEntry(entries.at(row), true);
            setListButtons(true);
            return;
        }
    }
    m_services.prompts->message(MessageKind::Information,
                                QStringLiteral("No movie/serie found for ") + text + QStringLiteral("."), Button::Ok);
}

void TForm5::Button8Click()
{
    QStringList lines;
    // A cancelled or failed filtered list leaves the current list alone.
    if (!openFilteredList(m_forms, m_services, &lines))
        return;
    receiveList(lines);
}

void TForm5::receiveList(const QStringList& entries)
{
    MovieListEdit->setEntries(entries);
    Label3->setText(QStringLiteral("Collection count: %1 Text (Filtered list)").arg(MovieListEdit->count()));
    setListButtons(false);
    Image1->clear();
}

// --- One record --------------------------------------------------------------------------------------

void TForm5::loadThumbnail(const QString& entry)
{
    const QString folder = collectionFolder();
    // The poster replaces the entry's last three characters, so "Heat.TXT" looks for "Heat.jpg";
    // an info text without one falls back to the file named from its title.
    QString poster = collectionPath(folder, replaceLastThree(entry, QStringLiteral("jpg")));
    if (!QFileInfo(poster).isFile() && entryKind(entry) == EntryKind::InfoText)
        poster = recordFilePath(folder, entryTitle(entry), QStringLiteral("jpg"));
    if (!QFileInfo(poster).isFile() || !Image1->loadFile(poster, nullptr))
        Image1->clear();
}

void TForm5::Button2Click()
{
    const QString entry = selectedEntry();
    if (!entry.isEmpty())
        editEntry(entry, true);
}

bool TForm5::editEntry(const QString& entry, bool reportErrors)
{
    // The thumbnail loads before the text, so it shows even when the text cannot be read.
    loadThumbnail(entry);
    LoadedText loaded;
    QString error;
    if (!loadTextFile(collectionPath(collectionFolder(), entry), &loaded, &error)) {
        if (reportErrors)
            m_services.prompts->message(MessageKind::Error, error, Button::Ok);
        return false;
    }
    // The encoding is kept so Save writes the record back the way it was read.
    m_scratchEncoding = loaded.encoding;
    const QStringList lines = splitLines(loaded.text);
    // A text with nothing at all in it reads as empty fields, not "N/A".
    const bool empty = loaded.text.isEmpty();
    auto read = [&](const QString& label) { return empty ? QString() : capForTextBox(blockRead(lines, label)); };

    Edit1->setText(capForTextBox(lines.value(0)));
    for (const QString& label :
         {InfoLabel::Type, InfoLabel::Genre, InfoLabel::Rated, InfoLabel::Runtime, InfoLabel::Director,
          InfoLabel::Writer, InfoLabel::Actors, InfoLabel::Country, InfoLabel::Language, InfoLabel::Awards,
          InfoLabel::Metascore, InfoLabel::ImdbRating, InfoLabel::ImdbVotes, InfoLabel::ImdbId, InfoLabel::Year})
        boxForLabel(label)->setText(read(label));
    // Two line breaks follow the plot and the notes in their boxes.
    Memo1->setPlainText(read(InfoLabel::Plot) + QStringLiteral("\n\n"));
    Memo3->setPlainText(read(InfoLabel::Any) + QStringLiteral("\n\n"));

    const QString released = read(InfoLabel::Released);
    if (released == NotAvailable) {
        setReleaseDateText(NotAvailable);
        return true;
    }
    const QDate date = parseReleaseDate(released);
    // An unreadable date stops here with the other fields already filled and the picker unchanged.
    if (!date.isValid()) {
        if (reportErrors)
            m_services.prompts->message(MessageKind::Error, QStringLiteral("'%1' is not a valid date").arg(released),
                                        Button::Ok);
        return false;
    }
    {
        // Signals are blocked so the change handler does not write this date into the hidden text
        // box.
        const QSignalBlocker blocker(DateTimePicker1);
        DateTimePicker1->setDate(date);
    }
    Edit17->hide();
    return true;
}

void TForm5::Button3Click()
{
    setReleaseDateText(NotAvailable);
    Edit16->setText(NotAvailable);
    // Every box from Edit2 to Edit15 is reset through m_edits.
    for (int i = 2; i <= 15; ++i)
        m_edits.at(i)->setText(NotAvailable);
    Edit1->setText(QStringLiteral("New Title"));
    Memo1->setPlainText(NotAvailable + QLatin1Char('\n'));
    Memo3->setPlainText(NotAvailable + QLatin1Char('\n'));
    Image1->clear();
    // A new record is written as any new file, whatever the last edited one was.
    m_scratchEncoding = TextEncoding::Utf8;
}

void TForm5::DateTimePicker1Change()
{
    // The text box gets the picked date whether or not it is showing; only a showing box is used
    // by Save.
    Edit17->setText(formatReleaseDate(DateTimePicker1->date()));
}

bool TForm5::Button4Click()
{
    const QString folder = collectionFolder();
    // The trimmed title is written back to its box before it names the file.
    Edit1->setText(trimBlanks(Edit1->text()));
    if (Edit1->text().isEmpty()) {
        if (m_services.prompts->message(MessageKind::Warning,
                                        QStringLiteral("There is no title for this Movie or Serie. Are you sure you "
                                                       "want to save this info using the default name (No_Name)?"),
                                        Button::Yes | Button::Abort) != Button::Yes)
            return false;
        Edit1->setText(QStringLiteral("No_Name"));
    }
    // The title names the file only once cleaned: a title may come from the service and must not
    // lead outside the collection folder.
    // A record listed as "Heat.TXT" is saved back into that file, not beside it as a second record.
    const QString path = recordFilePath(folder, recordFileBaseName(Edit1->text()), QStringLiteral("txt"));
    const QString fileName = QFileInfo(path).fileName();

    InfoRecord record;
    record.title = Edit1->text();
    for (const InfoField& field : infoFields()) {
        QLineEdit* box = boxForLabel(field.label);
        if (!box)
            continue;
        // A blank field is saved as N/A and the box shows what was saved.
        QString value = trimBlanks(box->text());
        if (value.isEmpty())
            value = NotAvailable;
        box->setText(value);
        record.values.insert(field.label, value);
    }
    // The date comes from the text box only while it is showing, otherwise from the picker.
    record.released = releaseDateIsText() ? Edit17->text() : formatReleaseDate(DateTimePicker1->date());
    const QString plot = trimBlanks(Memo1->toPlainText());
    Memo1->setPlainText(plot);
    // An empty plot stays empty, while empty notes become N/A.
    record.plotLines = splitLines(plot);
    QString notes = trimBlanks(Memo3->toPlainText());
    if (notes.isEmpty())
        notes = NotAvailable;
    Memo3->setPlainText(notes);
    record.notesLines = splitLines(notes);

    QString error;
    if (!saveTextLines(path, editorRecordLines(record), m_scratchEncoding, &error)) {
        // The message names the path only, not the error text.
        m_services.prompts->message(MessageKind::Error, QStringLiteral("Cannot save ") + path, Button::Ok);
        return false;
    }
    // The folder is the path minus the file name: "/c/Movie/Heat.txt" splits into "Heat.txt" and
    // "/c/Movie/".
    m_services.prompts->message(MessageKind::Information,
                                fileName + QStringLiteral(" successfully saved to ") +
                                    path.left(path.size() - fileName.size()) + QStringLiteral("."),
                                Button::Ok);
    return true;
}

void TForm5::Button5Click()
{
    close();
}

// --- Delete ------------------------------------------------------------------------------------------

bool TForm5::recycleFile(const QString& path)
{
    return recycle(*m_services.shell, path);
}

void TForm5::Button6Click()
{
    const QString entry = selectedEntry();
    if (entry.isEmpty())
        return;
    const QString folder = collectionFolder();
    const QString path = collectionPath(folder, entry);
    const QString posterName = replaceLastThree(entry, QStringLiteral("jpg"));
    const bool withPoster = CheckBox2->isChecked();
    // The warning is asked only when the file exists and the warning checkbox is ticked.
    if (QFileInfo::exists(path) && CheckBox1->isChecked()) {
        const QString question = withPoster
            ? path + QStringLiteral(" exists. Are you sure you want to delete this file and its associated poster?")
            : path + QStringLiteral(" exists. Are you sure you want to delete this file?");
        if (m_services.prompts->message(MessageKind::Warning, question, Button::Yes | Button::Cancel) != Button::Yes)
            return;
    }
    // Nothing else happens when the text cannot be recycled; the poster is not tried.
    if (!recycleFile(path)) {
        m_services.prompts->showMessage(withPoster ? entry + QStringLiteral(" and ") + posterName +
                                                QStringLiteral(" could not be moved to the recycle bin.")
                                                   : entry + QStringLiteral(" could not be moved to the recycle bin."));
        return;
    }
    if (withPoster) {
        // The poster is found as in loadThumbnail, first by entry name, then by title.
        QString posterPath = collectionPath(folder, posterName);
        if (!QFileInfo::exists(posterPath) && entryKind(entry) == EntryKind::InfoText)
            posterPath = recordFilePath(folder, entryTitle(entry), QStringLiteral("jpg"));
        if (recycleFile(posterPath))
            m_services.prompts->showMessage(entry + QStringLiteral(" and ") + posterName +
                                            QStringLiteral(" are recycled."));
        else
            m_services.prompts->showMessage(entry + QStringLiteral(" is recycled."));
    }
    // The list is read again only after the text was recycled.
    Button1Click();
}

// --- On line title update ----------------------------------------------------------------------------

void TForm5::RaiseLasterror(const QString& failure)
{
    // Two messages are shown in turn, the fixed one first.
    m_services.prompts->message(MessageKind::Error, QStringLiteral("Caught an OS error with code: 5"), Button::Ok);
    m_services.prompts->message(MessageKind::Error, failure, Button::Ok);
}

void TForm5::Button9Click()
{
    // The event pump below can deliver another click while an update runs; the flag ignores it.
    if (m_updating)
        return;
    const QString entry = selectedEntry();
    if (entry.isEmpty()) {
        m_services.prompts->message(MessageKind::Information, tr("Select in the list the title to update on line."),
                                    Button::Ok);
        return;
    }
    if (!m_services.connectivity->isConnected()) {
        m_services.prompts->message(MessageKind::Information,
                                    QStringLiteral("No Internet connection found. On line update of ") + entry +
                                        QStringLiteral(" is aborted."),
                                    Button::Ok);
        return;
    }
    LoadedText loaded;
    QString error;
    // The ID is read from the saved file, not from the box, so unsaved edits of the ID are not
    // used.
    if (!loadTextFile(collectionPath(collectionFolder(), entry), &loaded, &error)) {
        m_services.prompts->message(MessageKind::Error, error, Button::Ok);
        return;
    }
    m_scratchEncoding = loaded.encoding;
    const QString id = blockRead(splitLines(loaded.text), InfoLabel::ImdbId);
    // Only an ID starting with tt, in any case, can be looked up.
    if (asciiLower(id.left(2)) != QLatin1String("tt")) {
        m_services.prompts->message(MessageKind::Information,
                                    QStringLiteral("This title cannot be update. It does not contain any IMDB ID."),
                                    Button::Cancel);
        return;
    }
    const QString shownId = Edit15->text();
    // The question is asked only when the box shows another real ID; going on clears the notes and
    // the thumbnail, while a matching ID keeps the notes.
    if (!shownId.isEmpty() && shownId != NotAvailable && shownId != id) {
        if (m_services.prompts->message(
                MessageKind::Information,
                QStringLiteral("They are informations under edition. If you proceed with the update on line any "
                               "modified/non saved information will be \r\nlost. Do you want to proceed with the on "
                               "line update of ") +
                    entry,
                Button::Yes | Button::Cancel) != Button::Yes)
            return;
        Memo3->clear();
        Image1->clear();
    }

    const IniFile* settings = m_forms.Form1->settings();
    // The ID is encoded like any search text, so that no character in it can change the query.
    m_forms.state.queryAddress = omdbIdQueryAddress(serviceAddress(*settings, Service::OMDb), id,
                                                    serviceAddress(*settings, Service::OMDbApiKey));

    m_updating = true;
    Button9->setEnabled(false);
    Label25->setText(QStringLiteral("Updating title on line, please wait."));
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    Label25->show();
    setCursor(Qt::WaitCursor);

    // One request answers every field.
    HttpRequest request;
    request.url = m_forms.state.queryAddress;
    const HttpResponse response = m_services.http->get(request);
    const OmdbAnswer answer = OmdbAnswer::fromText(httpBodyText(response));
    // Restores the cursor, clears the flag and enables the button again only while a row is
    // selected.
    auto finish = [this] {
        unsetCursor();
        m_updating = false;
        Button9->setEnabled(MovieListEdit->currentRow() >= 0);
    };
    // A failed request and a reply that is not a JSON object are both reported, the latter with
    // its own reason.
    if (!response.ok || !answer.isObject()) {
        Label25->setText(QStringLiteral("Error during update."));
        finish();
        RaiseLasterror(
            QStringLiteral("The on line update of %1 failed: %2")
                .arg(entry, response.ok ? tr("the movie database's answer could not be read.") : response.error));
        return;
    }

    // The service keys and their boxes; the release date goes into the text box, which Save uses
    // only if it is showing.
    const QList<QPair<QString, QLineEdit*>> rows{
        {QStringLiteral("Title"), Edit1},       {QStringLiteral("Year"), Edit16},
        {QStringLiteral("Type"), Edit2},        {QStringLiteral("Genre"), Edit3},
        {QStringLiteral("Rated"), Edit4},       {QStringLiteral("Released"), Edit17},
        {QStringLiteral("Runtime"), Edit5},     {QStringLiteral("Director"), Edit6},
        {QStringLiteral("Writer"), Edit7},      {QStringLiteral("Actors"), Edit8},
        {QStringLiteral("Country"), Edit9},     {QStringLiteral("Language"), Edit10},
        {QStringLiteral("Awards"), Edit11},     {QStringLiteral("Metascore"), Edit12},
        {QStringLiteral("imdbRating"), Edit13}, {QStringLiteral("imdbVotes"), Edit14},
    };
    // The boxes fill while the user watches; what they type meanwhile waits until the update is done.
    EventPump pump;
    // Sixteen fields take the bar from 2 to 17.
    int progress = 2;
    for (const auto& [key, box] : rows) {
        box->setText(answer.field(key));
        ProgressBar1->setValue(progress++);
        pump.keepLive();
    }
    // The box gets the ID taken from the file.
    Edit15->setText(id);
    ProgressBar1->setValue(18);
    Memo1->clear();
    pump.keepLive();
    appendLine(Memo1, answer.field(QStringLiteral("Plot")));
    pump.flush();
    ProgressBar1->setValue(19);
    // Notes emptied above are refilled with N/A and a blank line.
    if (boxLines(Memo3).isEmpty()) {
        appendLine(Memo3, NotAvailable);
        appendLine(Memo3, QString());
    }
    ProgressBar1->setValue(20);
    unsetCursor();

    if (CheckBox3->isChecked()) {
        // Saving uses Button4Click, so a blank title still asks for No_Name and a refusal leaves
        // the record unsaved.
        const bool saved = Button4Click();
        Label25->setText(QStringLiteral("On Line update is complete"));
        // Only a save that happened is reported as one.
        m_services.prompts->message(
            MessageKind::Information,
            entry + (saved ? QStringLiteral(" has been updated and saved.") : QStringLiteral(" has been updated.")),
            Button::Ok);
    } else {
        Label25->setText(QStringLiteral("On Line update is complete"));
        m_services.prompts->message(MessageKind::Information, entry + QStringLiteral(" has been updated."), Button::Ok);
    }
    ProgressBar1->hide();
    Label25->hide();
    // The thumbnail is loaded again because a changed ID may have cleared it.
    loadThumbnail(entry);
    finish();
}

} // namespace Cinvara
