/*
 * Runs the info list window. It lists the collection folder's info texts in a tickable list,
 * narrows them by genre or by free text, and previews one record with its poster. The ticked
 * entries go to saving, printing, the HTML album, the off-line search or the record editor. The
 * genre and search filters both run through filterPass, which reads each listed text once and
 * rebuilds the list with a single keepRows call. While a pass runs, m_passRunning is set, and
 * refresh, genre change, search and loading a saved list return at once. The preview keeps the
 * loaded text's encoding in m_memo1Encoding, so Save as writes the text back the same way.
 */
#include "ExportInfoTxtToCSV.h"

#include "AtomicFile.h"
#include "CheckableList.h"
#include "Collection.h"
#include "Controls.h"
#include "EventPump.h"
#include "FilteredList.h"
#include "Forms.h"
#include "HTML_Page_Creator.h"
#include "InfoText.h"
#include "ListFileDialog.h"
#include "Main.h"
#include "ManageInfoText.h"
#include "PictureBox.h"
#include "PrintTarget.h"
#include "Printing.h"
#include "ReaderViewer.h"
#include "Services.h"
#include "TextBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QVBoxLayout>

namespace Cinvara {

namespace {

// Label7 shows this exact string whenever no record is previewed, and Button16Click and
// Button9Click compare against it, so every place that resets the label must use this constant.
const QString kNoInfoSelected = QStringLiteral("  No Info selected");
const QString kNothingToFilter = QStringLiteral("Nothing to filter, the list is empty.");

} // namespace

// The list save dialog starts with its title, a filter for list and text files and list as the
// default extension; its last two fields start empty, and saveList sets the proposed name on each
// call.
TForm12::TForm12(Forms& forms, const Services& services)
    : FormBase(forms, services, QStringLiteral("Info List Creator"), QStringLiteral("Form12"))
    , SaveDialog1{QStringLiteral("Save the list as ..."), QStringLiteral("List file|*.list|Text file|*.txt"),
                  QStringLiteral("list"), QString(), QString()}
{
    buildControls();
    // Room for the list and the record side by side.
    resize(sizeHint().expandedTo(QSize(980, 640)));
    // FormCreate fills controls that buildControls creates, so it has to run after it.
    FormCreate();
}

void TForm12::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;

    // Left: the list and what narrows it.
    auto* left = new QVBoxLayout;
    auto* pathRow = new QHBoxLayout;
    Edit1 = named(new QLineEdit, QStringLiteral("Edit1"));
    // The folder is set by FormCreate and setCollectionFolder, never by typing, and refresh,
    // filtering and preview all read it from here.
    Edit1->setReadOnly(true);
    setHint(Edit1, QStringLiteral("Current path of the Info Search Collection List in regard of the options"));
    auto* pathLabel = new QLabel(tr("&Collection folder"));
    pathLabel->setBuddy(Edit1);
    pathRow->addWidget(pathLabel);
    pathRow->addWidget(Edit1, 1);
    Label13 = named(new QLabel, QStringLiteral("Label13"));
    pathRow->addWidget(Label13);
    left->addLayout(pathRow);

    auto* filters = new QGridLayout;
    ComboBox1 = named(new QComboBox, QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    // Typed text selects an item only when it is one; it never becomes a new item.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->addItems(genreItems());
    // Item 0 counts as the no-genre item: ComboBox1Change turns choosing it into a refresh of the
    // whole folder rather than a filter.
    ComboBox1->setCurrentIndex(0);
    setHint(ComboBox1, QStringLiteral("|Keep the titles of one genre; ANY GENRE brings back the whole collection."));
    auto* genreLabel = new QLabel(tr("&Genre"));
    genreLabel->setBuddy(ComboBox1);
    Button1 = makeButton(QStringLiteral("Button1"), QStringLiteral("Refresh"),
                         QStringLiteral("|List every info text of the collection folder."));
    filters->addWidget(genreLabel, 0, 0);
    filters->addWidget(ComboBox1, 0, 1);
    filters->addWidget(Button1, 0, 2);
    Edit2 = named(new QLineEdit, QStringLiteral("Edit2"));
    setHint(Edit2, QStringLiteral("|Keep the titles whose info text holds this text anywhere."));
    auto* searchLabel = new QLabel(tr("Search &anything"));
    searchLabel->setBuddy(Edit2);
    // Search and Clear start disabled; Edit2Change enables them only while the search box holds
    // text.
    Button10 = makeButton(QStringLiteral("Button10"), QStringLiteral("Search"), QString(), false);
    Button11 = makeButton(QStringLiteral("Button11"), QStringLiteral("Clear"), QString(), false);
    auto* searchButtons = new QHBoxLayout;
    searchButtons->addWidget(Button10);
    searchButtons->addWidget(Button11);
    filters->addWidget(searchLabel, 1, 0);
    filters->addWidget(Edit2, 1, 1);
    filters->addLayout(searchButtons, 1, 2);
    CheckBox19 = named(new QCheckBox(QStringLiteral("Do not filter ticked text info")), QStringLiteral("CheckBox19"));
    CheckBox20 = named(new QCheckBox(QStringLiteral("Auto Select all")), QStringLiteral("CheckBox20"));
    // Auto Select starts on, so a refresh through item 0 and every filter pass end with all
    // entries ticked unless the user unticks the box.
    CheckBox20->setChecked(true);
    filters->addWidget(CheckBox19, 2, 0, 1, 2);
    filters->addWidget(CheckBox20, 2, 2);
    left->addLayout(filters);

    MovieListExport = new CheckableList(QStringLiteral("MovieListExport"));
    left->addWidget(MovieListExport, 1);
    Label3 = named(new QLabel, QStringLiteral("Label3"));
    left->addWidget(Label3);
    ProgressBar1 = named(new QProgressBar, QStringLiteral("ProgressBar1"));
    // The bar is shown only while filterPass runs.
    ProgressBar1->hide();
    left->addWidget(ProgressBar1);
    auto* ticks = new QHBoxLayout;
    Button2 = makeButton(QStringLiteral("Button2"), QStringLiteral("Select All"), QString());
    Button3 = makeButton(QStringLiteral("Button3"), QStringLiteral("Deselect All"), QString());
    Button7 = makeButton(QStringLiteral("Button7"), QStringLiteral("Invert Select"), QString());
    for (QPushButton* b : {Button2, Button3, Button7})
        ticks->addWidget(b);
    left->addLayout(ticks);
    top->addLayout(left, 1);

    // Right: one record and its poster.
    auto* right = new QVBoxLayout;
    Label7 = named(new QLabel(kNoInfoSelected), QStringLiteral("Label7"));
    right->addWidget(Label7);
    auto* record = new QHBoxLayout;
    Memo1 = named(new QPlainTextEdit, QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setAccessibleName(tr("Info text"));
    Image1 = new PictureBox(QStringLiteral("Image1"));
    Image1->setAccessibleName(tr("Poster"));
    record->addWidget(Memo1, 3);
    record->addWidget(Image1, 2);
    right->addLayout(record, 1);
    auto* recordButtons = new QHBoxLayout;
    // Reader starts disabled; MovieListExportClick enables it once a record has loaded.
    Button16 = makeButton(QStringLiteral("Button16"), QStringLiteral("Reader"),
                          QStringLiteral("|Show this record in the reader."), false);
    Button9 = makeButton(QStringLiteral("Button9"), QStringLiteral("Save as..."),
                         QStringLiteral("|Save the info text shown under a new name."));
    CheckBox1 = named(new QCheckBox(QStringLiteral("Read Only")), QStringLiteral("CheckBox1"));
    setHint(CheckBox1, QStringLiteral("Untick to enable editing, otherwise the Information text is read only."));
    recordButtons->addWidget(Button16);
    recordButtons->addWidget(Button9);
    recordButtons->addWidget(CheckBox1);
    recordButtons->addStretch(1);
    right->addLayout(recordButtons);
    top->addLayout(right, 1);
    layout->addLayout(top, 1);

    // Bottom: what to do with the list.
    auto* actions = new QHBoxLayout;
    auto* files = new QGroupBox(tr("List"));
    auto* filesRow = new QHBoxLayout(files);
    Button4 =
        makeButton(QStringLiteral("Button4"), QStringLiteral("Save all list..."),
                   QStringLiteral("Save the filtered list, regardless of selection, to the folder of your choice."));
    Button5 = makeButton(QStringLiteral("Button5"), QStringLiteral("Save Selected..."),
                         QStringLiteral("Save the filtered list, ticked title only, to the folder of your choice."));
    Button13 = makeButton(QStringLiteral("Button13"), QStringLiteral("Load saved list"),
                          QStringLiteral("Load a previous saved filtered list of title"));
    Button6 = makeButton(QStringLiteral("Button6"), QStringLiteral("Print selected..."),
                         QStringLiteral("Send to the printer the ticked title. (~81 titles/lines per A4 pages)"));
    for (QPushButton* b : {Button4, Button5, Button13, Button6})
        filesRow->addWidget(b);
    auto* send = new QGroupBox(tr("Send List to:"));
    auto* sendRow = new QHBoxLayout(send);
    Button12 = makeButton(QStringLiteral("Button12"), QStringLiteral("HTML Album"),
                          QStringLiteral("|Send the ticked titles to the local HTML album."));
    Button14 = makeButton(QStringLiteral("Button14"), QStringLiteral("Search Off Line"),
                          QStringLiteral("|Send the ticked titles to the off line search."));
    Button17 = makeButton(QStringLiteral("Button17"), QStringLiteral("Manage Info Txt"),
                          QStringLiteral("|Send the ticked titles to the record editor."));
    for (QPushButton* b : {Button12, Button14, Button17})
        sendRow->addWidget(b);
    Button15 = makeButton(QStringLiteral("Button15"), QStringLiteral("Close"), QString());
    actions->addWidget(files);
    actions->addWidget(send);
    actions->addStretch(1);
    actions->addWidget(Button15, 0, Qt::AlignBottom);
    layout->addLayout(actions);
    addHintBar(layout);

    // Each button is tied to its handler through this table of member pointers, so a button left
    // out of it does nothing when clicked.
    const QList<QPair<QPushButton*, void (TForm12::*)()>> handlers{
        {Button1, &TForm12::Button1Click},   {Button2, &TForm12::Button2Click},   {Button3, &TForm12::Button3Click},
        {Button4, &TForm12::Button4Click},   {Button5, &TForm12::Button5Click},   {Button6, &TForm12::Button6Click},
        {Button7, &TForm12::Button7Click},   {Button9, &TForm12::Button9Click},   {Button10, &TForm12::Button10Click},
        {Button11, &TForm12::Button11Click}, {Button12, &TForm12::Button12Click}, {Button13, &TForm12::Button13Click},
        {Button14, &TForm12::Button14Click}, {Button15, &TForm12::Button15Click}, {Button16, &TForm12::Button16Click},
        {Button17, &TForm12::Button17Click},
    };
    for (const auto& [button, handler] : handlers)
        connect(button, &QPushButton::clicked, this, handler);
    // A genre change runs its filter at once; there is no separate apply step.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TForm12::ComboBox1Change);
    connect(Edit2, &QLineEdit::textChanged, this, &TForm12::Edit2Change);
    // Only highlight moves made by the user load the preview. selectRow does not emit
    // entryActivated, so code that highlights a row leaves the preview unchanged.
    connect(MovieListExport, &CheckableList::entryActivated, this, &TForm12::MovieListExportClick);
}

void TForm12::FormCreate()
{
    // Form1 must already exist, because both the folder and the first listing are taken from it.
    Edit1->setText(m_forms.Form1->collectionFolder());
    followPortableMode(Label13);
    // At start the main window has just listed this very folder: its texts are this list.
    MovieListExport->setEntries(entriesOfKinds(m_forms.Form1->collectionListing(), ListedKinds::InfoTextsOnly));
    setCountLine(false);
}

void TForm12::setCountLine(bool filtered)
{
    // count() is read after the list has changed, so the line shows the rows that are left. The
    // flag only picks the prefix: for example, a pass that keeps 12 of 40 texts shows "  Filtered
    // Collection count: 12 Text".
    Label3->setText(
        (filtered ? QStringLiteral("  Filtered Collection count: ") : QStringLiteral("  Collection count: ")) +
        QString::number(MovieListExport->count()) + QStringLiteral(" Text"));
}

void TForm12::clearPreview()
{
    Memo1->clear();
    Image1->clear();
}

void TForm12::setCollectionFolder(const QString& folder)
{
    Edit1->setText(folder);
}

void TForm12::Button1Click()
{
    // A pass works on the list it started with; the list is not replaced under it.
    if (m_passRunning)
        return;
    // Re-reads the folder named in Edit1, not the main window's listing, so it follows
    // setCollectionFolder; the new entries come unticked and nothing is highlighted.
    MovieListExport->setEntries(listCollection(Edit1->text(), ListedKinds::InfoTextsOnly));
    setCountLine(false);
}

void TForm12::ComboBox1Change()
{
    const int index = ComboBox1->currentIndex();
    // Typed text that is no genre selects no item: nothing to filter by.
    if (index < 0 || m_passRunning)
        return;
    // Going back to item 0 is allowed even on an empty list, because it refills the list; only a
    // real genre needs entries to filter.
    if (index > 0 && MovieListExport->count() == 0) {
        m_services.prompts->showMessage(kNothingToFilter);
        return;
    }
    // The preview is cleared before a refresh as well, since the previewed record may be gone
    // afterwards.
    clearPreview();
    if (index == 0) {
        // Index 0 refreshes the whole folder instead of filtering, then ticks everything again
        // when Auto Select all is on.
        Button1Click();
        if (CheckBox20->isChecked())
            Button2Click();
        return;
    }
    const QString genre = ComboBox1->itemText(index);
    // The lambda holds genre by reference; genre lives until filterPass returns, and filterPass
    // calls the criterion only during the pass.
    filterPass([&genre](const QStringList& lines) { return genreCriterion(lines, genre); });
}

void TForm12::Edit2Change()
{
    // Search and Clear follow the text: both are on for any text and both are off when the box is
    // empty. Clearing the box runs this handler again and disables them.
    const bool any = !Edit2->text().isEmpty();
    Button10->setEnabled(any);
    Button11->setEnabled(any);
}

void TForm12::Button10Click()
{
    if (m_passRunning)
        return;
    if (MovieListExport->count() == 0) {
        m_services.prompts->showMessage(kNothingToFilter);
        return;
    }
    // The query is prepared once before the pass, so each record is tested against the same query.
    const QString query = searchQuery(Edit2->text());
    filterPass([&query](const QStringList& lines) { return searchCriterion(lines, query); });
}

void TForm12::Button11Click()
{
    // Only empties the search box; the list stays as the last search left it, and Refresh or the
    // ANY GENRE item brings the rest back.
    Edit2->clear();
}

// One pass reads every listed record once and keeps those that meet the criterion; a ticked entry
// stays whatever it holds when "Do not filter ticked text info" is ticked, and a record that cannot
// be read stays and is reported. The list is rebuilt once at the end rather than row by row, and the
// window repaints on a time slice rather than once per record. User input waits until the pass is
// over (see EventPump), so no refresh, load or tick can change the list under the pass.
void TForm12::filterPass(const std::function<Criterion(const QStringList&)>& criterion)
{
    // Set first, so refresh, genre change, search and load all return early until the flag is
    // cleared at the end of the pass.
    m_passRunning = true;
    clearPreview();
    // The pass works on this copy and decides by row index; keepRows then applies the result to
    // the list, which still holds the same rows because nothing can change it during the pass.
    const QStringList entries = MovieListExport->entries();
    const int n = int(entries.size());
    // qMax keeps the range at 0..0 for an empty list instead of 0..-1; for example, 500 entries
    // give a range of 0..499.
    ProgressBar1->setRange(0, qMax(0, n - 1));
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    EventPump pump;
    // This first flush paints the bar before any record is read.
    pump.flush();

    const QString folder = Edit1->text();
    // met starts at 1 in every slot, so an unreadable record, whose slot is never written, stays
    // in the list.
    std::vector<char> met(std::size_t(n), 1);
    int unreadable = 0;
    // reportEach starts true, so the first unreadable record is always reported; the question only
    // comes with the second.
    bool reportEach = true;
    // From the last entry to the first, as the user sees the bar fill.
    for (int row = n - 1, visited = 1; row >= 0; --row, ++visited) {
        // The bar moves when the window repaints, not once per record: each move may paint at once.
        if (pump.due()) {
            ProgressBar1->setValue(visited);
            pump.flush();
        }
        LoadedText loaded;
        const QString& entry = entries.at(row);
        // A failed load gives Unreadable without calling the criterion; a loaded text is split
        // into lines before the criterion sees it.
        const Criterion result = loadTextFile(collectionPath(folder, entry), &loaded, nullptr)
            ? criterion(splitLines(loaded.text))
            : Criterion::Unreadable;
        if (result != Criterion::Unreadable) {
            // Met keeps the row, and any other readable result writes 0 and drops it.
            met[std::size_t(row)] = result == Criterion::Met;
            continue;
        }
        // A vanished folder would bury the user under a box per record: after the first, ask once.
        if (++unreadable == 2) {
            reportEach = m_services.prompts->message(MessageKind::Confirmation,
                                                     QStringLiteral("More info texts of this list cannot be read. Do "
                                                                    "you want a message for each of them?"),
                                                     Button::Yes | Button::No) == Button::Yes;
        }
        if (reportEach)
            m_services.prompts->message(MessageKind::Error,
                                        QStringLiteral("Unable to read ") + entry + QStringLiteral(" ."), Button::Ok);
    }
    // Ticks are read after the loop; the pass does not change them, so they are the ticks the user
    // set before it started.
    const bool spareTicked = CheckBox19->isChecked();
    std::vector<char> keep(static_cast<std::size_t>(n));
    for (int row = 0; row < n; ++row)
        keep[std::size_t(row)] = met[std::size_t(row)] || (spareTicked && MovieListExport->isChecked(row));
    // The rows are dropped in one call rather than one by one, and the kept rows keep their ticks.
    MovieListExport->keepRows(keep);

    ProgressBar1->hide();
    setCountLine(true);
    // With Auto Select all on, every kept row is ticked, so the ticks that spared rows are
    // replaced by a full selection.
    if (CheckBox20->isChecked())
        Button2Click();
    // Cleared only after the list, the count and the ticks are settled.
    m_passRunning = false;
}

void TForm12::Button2Click()
{
    MovieListExport->setAllChecked(true);
}

void TForm12::Button3Click()
{
    MovieListExport->setAllChecked(false);
}

void TForm12::Button7Click()
{
    MovieListExport->invertChecks();
}

void TForm12::MovieListExportClick()
{
    // On an empty list, Reader is disabled and the preview is left as it is.
    if (MovieListExport->count() == 0) {
        Button16->setEnabled(false);
        return;
    }
    const QString entry = MovieListExport->currentEntry();
    // With nothing highlighted there is nothing to preview, and the previous record stays shown.
    if (entry.isEmpty())
        return;
    const QString folder = Edit1->text();
    const QString textPath = collectionPath(folder, entry);
    QString error;
    // loadTextIntoBox stores the file's encoding in m_memo1Encoding, which Button9Click uses again
    // when saving.
    if (!loadTextIntoBox(Memo1, textPath, &m_memo1Encoding, &error)) {
        // On failure the preview returns to the no-record state, so Reader and Save as ignore the
        // entry that failed.
        m_services.prompts->message(MessageKind::Error,
                                    QStringLiteral("Cannot open: ") + textPath + QStringLiteral(".") +
                                        QStringLiteral(" Operation is aborted."),
                                    Button::Abort);
        Memo1->clear();
        Label7->setText(kNoInfoSelected);
        Button16->setEnabled(false);
        return;
    }
    // The poster path is built from the folder, the entry's title and the jpg extension. A missing
    // poster clears the picture, so the previous record's poster is not shown beside this text.
    const QString poster = recordFilePath(folder, entryTitle(entry), QStringLiteral("jpg"));
    if (!QFileInfo(poster).isFile())
        Image1->clear();
    else
        Image1->loadFile(poster, nullptr); // an unreadable picture leaves the box as it was
    // The two leading spaces match the form of kNoInfoSelected, and Button9Click strips them with
    // mid(2) to get the entry name back.
    Label7->setText(QStringLiteral("  ") + entry);
    Button16->setEnabled(true);
}

void TForm12::Button16Click()
{
    // There is nothing to show when no record is previewed or when the text area is empty, as
    // after a pass has cleared it.
    if (Label7->text() == kNoInfoSelected || Memo1->toPlainText().isEmpty())
        return;
    TForm6* reader = m_forms.Form6;
    reader->showText(Memo1->toPlainText());
    reader->showPoster(Image1);
    // The shared state flag is true only while showReader runs and is reset as soon as it returns.
    m_forms.state.readerFromListCreator = true;
    reader->showReader();
    m_forms.state.readerFromListCreator = false;
}

void TForm12::Button9Click()
{
    if (Label7->text() == kNoInfoSelected)
        return;
    // After a pass the text area is empty: an empty text is never written over a record.
    if (Memo1->toPlainText().isEmpty()) {
        m_services.prompts->message(MessageKind::Information,
                                    QStringLiteral("No info text is shown, there is nothing to save."), Button::Ok);
        return;
    }
    // Reuses the main window's info save dialog, pointed at the collection folder and at the
    // previewed entry's name.
    FileDialogRequest& dialog = m_forms.Form1->infoSaveDialog();
    dialog.initialFolder = Edit1->text();
    // mid(2) removes the two spaces that MovieListExportClick put before the entry; for example, "
    // Alien.txt" becomes "Alien.txt".
    dialog.proposedName = Label7->text().mid(2);
    QString path;
    if (!m_services.prompts->saveFile(dialog, &path))
        return;
    const QFileInfo chosen(path);
    // An existing file is overwritten only after a Yes.
    if (chosen.exists() &&
        m_services.prompts->message(MessageKind::Warning,
                                    chosen.fileName() + QStringLiteral(" exists. Do you want to overwritte it?"),
                                    Button::Yes | Button::No) != Button::Yes)
        return;
    // The lines are written in the encoding they were read in.
    if (!saveTextLines(path, boxLines(Memo1), m_memo1Encoding, nullptr)) {
        m_services.prompts->message(MessageKind::Error,
                                    QStringLiteral("Cannot save ") + dialog.proposedName + QStringLiteral(" to ") +
                                        chosen.absolutePath() + QStringLiteral("/."),
                                    Button::Ok);
    }
}

void TForm12::Button15Click()
{
    close();
}

// --- The list's actions ------------------------------------------------------------------------------

void TForm12::saveList(const QStringList& entries, const QString& proposedName)
{
    // SaveDialog1 is shared by both list saves; only the proposed name is set for each kind of
    // list.
    SaveDialog1.proposedName = proposedName;
    QString path;
    if (!m_services.prompts->saveFile(SaveDialog1, &path))
        return;
    // An existing file is replaced only after a Yes. The error text that writeFilteredList fills
    // in is shown as it is.
    if (QFileInfo::exists(path) &&
        m_services.prompts->message(MessageKind::Confirmation,
                                    path + QStringLiteral(" exists. Do you want to overwrite it?"),
                                    Button::Yes | Button::No) != Button::Yes)
        return;
    QString error;
    if (!writeFilteredList(path, entries, &error))
        m_services.prompts->message(MessageKind::Error, error, Button::Ok);
}

void TForm12::Button4Click()
{
    // Every entry left after filtering is saved, ticked or not.
    saveList(MovieListExport->entries(), QStringLiteral("Movie Information List"));
}

void TForm12::Button5Click()
{
    // Only ticked entries are saved, in list order; no check for an empty selection is made here.
    saveList(MovieListExport->checkedEntries(), QStringLiteral("Movie Information List (Selection)"));
}

void TForm12::Button13Click()
{
    // Refused during a pass, like a refresh.
    if (m_passRunning)
        return;
    QStringList lines;
    // A cancelled dialog, a failed open or an empty file leaves the list unchanged. A loaded list
    // replaces every entry, unticked, and is counted as filtered.
    if (!openFilteredList(m_forms, m_services, &lines) || lines.isEmpty())
        return;
    MovieListExport->setEntries(lines);
    setCountLine(true);
}

void TForm12::Button6Click()
{
    const QStringList ticked = MovieListExport->checkedEntries();
    if (ticked.isEmpty()) {
        m_services.prompts->message(MessageKind::Information,
                                    QStringLiteral("Nothing selected in the list, nothing to print."), Button::Abort);
        return;
    }
    QPrinter* printer = m_services.printer->printer();
    // The print dialog is given the page count that printedListPages works out for the number of
    // ticked entries; cancelling it prints nothing.
    if (!m_services.prompts->printDialog(printer, printedListPages(int(ticked.size()))))
        return;
    QString error;
    // Any result other than Printed shows the error text that printTextLines filled in.
    if (printTextLines(printer, ticked, &error) != PrintResult::Printed)
        m_services.prompts->message(MessageKind::Error, error, Button::Ok);
}

void TForm12::Button12Click()
{
    QStringList titles;
    // The album receives titles rather than file names: entryTitle turns each ticked entry into
    // its title.
    for (const QString& entry : MovieListExport->checkedEntries())
        titles.append(entryTitle(entry));
    if (titles.isEmpty()) {
        m_services.prompts->message(MessageKind::Information,
                                    QStringLiteral("Nothing is selected to export to the 'Local HTML Album' list. "
                                                   "Please, select at least one title."),
                                    Button::Abort);
        return;
    }
    TForm7* album = m_forms.Form7;
    album->receiveFilteredTitles(titles);
    album->show();
    // This window hides after handing over, leaving the album in front.
    hide();
}

void TForm12::Button14Click()
{
    const QString folder = Edit1->text();
    QStringList names;
    for (const QString& entry : MovieListExport->checkedEntries()) {
        // For each ticked entry the poster is added first and then the text, each only if it
        // exists as a regular file; for example, a ticked text with no poster adds just the text.
        const QString poster = entryTitle(entry) + QStringLiteral(".jpg");
        if (isRegularFile(collectionPath(folder, poster)))
            names.append(poster);
        if (isRegularFile(collectionPath(folder, entry)))
            names.append(entry);
    }
    // The list is empty when nothing is ticked or when none of the ticked files exist.
    if (names.isEmpty()) {
        m_services.prompts->message(MessageKind::Information,
                                    QStringLiteral("Nothing is selected to export to the 'Search Title Off Line' list. "
                                                   "Please, select at least one title."),
                                    Button::Abort);
        return;
    }
    TForm1* main = m_forms.Form1;
    main->receiveFilteredList(names);
    main->showOfflineTab();
    hide();
}

void TForm12::Button17Click()
{
    const QStringList ticked = MovieListExport->checkedEntries();
    if (ticked.isEmpty()) {
        m_services.prompts->message(MessageKind::Information,
                                    QStringLiteral("Nothing is selected to export to the 'Manage Info Text list' list. "
                                                   "Please, select at least one title."),
                                    Button::Abort);
        return;
    }
    TForm5* editor = m_forms.Form5;
    // The editor receives the ticked entries themselves, unchanged.
    editor->receiveList(ticked);
    editor->show();
    hide();
}

} // namespace Cinvara
