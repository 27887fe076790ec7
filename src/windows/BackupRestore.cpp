/*
 * Backs up chosen info texts and posters of the collection folder into a ZIP archive, and restores
 * them from one. The left panel lists the folder's entries, which can be filtered by kind,
 * replaced by a saved list or searched; activating an entry previews its text and poster. A backup
 * writes and then verifies the archive on a worker thread. Meanwhile a nested event loop keeps the
 * windows live and a poll timer moves the progress bar, and the blink timer doubles as the running
 * flag. A restore lets the user tick entries, checks every name and size again, then writes each
 * file atomically, settling name clashes without regard to case, and reports before listing again.
 */
#include "BackupRestore.h"

#include "AtomicFile.h"
#include "BackupRules.h"
#include "CheckableList.h"
#include "Collection.h"
#include "Controls.h"
#include "Forms.h"
#include "HintBar.h"
#include "ListFileDialog.h"
#include "Main.h"
#include "PictureBox.h"
#include "RestoreArchive.h"
#include "RestoreRules.h"
#include "Services.h"
#include "TextBox.h"
#include "ZipArchive.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace Cinvara {

namespace {

// A restored file keeps the time the archive gives it, as the backup took it from the file, so the
// collection's dates survive a round trip. The content is what counts: a time that cannot be set is
// left as the write made it.
void keepArchiveTime(const QString& path, const QDateTime& modified)
{
    // An invalid time, meaning none was recorded, leaves the file's time as written.
    if (!modified.isValid())
        return;
    QFile file(path);
    // The file must already exist and is opened read-only, since setFileTime needs an open file; a
    // failure is ignored.
    if (file.open(QIODevice::ReadOnly | QIODevice::ExistingOnly))
        file.setFileTime(modified, QFileDevice::FileModificationTime);
}

const QString kBackupInProgress =
    QStringLiteral("A backup of you file is in progress. Please do not interrupt the backup to avoid corruption of "
                   "the backup file or worse.");

} // namespace

TForm16::TForm16(Forms& forms, const Services& services)
    : FormBase(forms, services, QStringLiteral("Backup Cinvara Off Line Data"), QStringLiteral("Form16"))
{
    // The controls are built first: the size hint and FormCreate both depend on them.
    buildControls();
    resize(sizeHint().expandedTo(QSize(1040, 620)));
    FormCreate();
}

void TForm16::buildControls()
{
    tempo = named(new QTimer(this), QStringLiteral("tempo"));
    // This half-second timer blinks the status label, and its running state is what backupRunning
    // reports.
    tempo->setInterval(500);
    connect(tempo, &QTimer::timeout, this, &TForm16::tempoTimer);

    auto* layout = new QVBoxLayout(this);
    // Two columns side by side, with the status row and the hint bar below them.
    auto* columns = new QHBoxLayout;

    // Left: the list and everything that changes it; disabled as a whole while a backup runs.
    Panel1 = named(new QWidget, QStringLiteral("Panel1"));
    auto* left = new QVBoxLayout(Panel1);
    left->setContentsMargins(0, 0, 0, 0);
    auto* pathRow = new QHBoxLayout;
    Edit2 = named(new QLineEdit, QStringLiteral("Edit2"));
    Edit2->setReadOnly(true);
    auto* pathLabel = new QLabel(tr("Collection folder"));
    pathLabel->setBuddy(Edit2);
    Label7 = named(new QLabel, QStringLiteral("Label7"));
    followPortableMode(Label7);
    pathRow->addWidget(pathLabel);
    pathRow->addWidget(Edit2, 1);
    pathRow->addWidget(Label7);
    left->addLayout(pathRow);
    MovieListBackup = new CheckableList(QStringLiteral("MovieListBackup"));
    MovieListBackup->setAccessibleName(tr("Files to back up"));
    left->addWidget(MovieListBackup, 1);
    Label3 = named(new QLabel, QStringLiteral("Label3"));
    left->addWidget(Label3);
    auto* ticks = new QHBoxLayout;
    Button1 = makeButton(QStringLiteral("Button1"), QStringLiteral("Refresh"),
                         QStringLiteral("|List the texts and posters of the collection folder again."));
    Button2 = makeButton(QStringLiteral("Button2"), QStringLiteral("Select all"), QString());
    Button3 = makeButton(QStringLiteral("Button3"), QStringLiteral("Deselect all"), QString());
    Button4 = makeButton(QStringLiteral("Button4"), QStringLiteral("Invert select"), QString());
    for (QPushButton* b : {Button1, Button2, Button3, Button4})
        ticks->addWidget(b);
    left->addLayout(ticks);
    auto* filters = new QGridLayout;
    ComboBox1 = named(new QComboBox, QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("Text an Poster"), QStringLiteral("Poster only"), QStringLiteral("Text only")});
    auto* filterLabel = new QLabel(tr("File filter"));
    filterLabel->setBuddy(ComboBox1);
    Edit1 = named(new QLineEdit, QStringLiteral("Edit1"));
    setHint(Edit1,
            QStringLiteral("Type here the whole or part of a tilte (Poster and/or Info text) you want to find in "
                           "the list"));
    auto* searchLabel = new QLabel(tr("Search"));
    searchLabel->setBuddy(Edit1);
    Button5 = makeButton(QStringLiteral("Button5"), QStringLiteral("Search"), QString());
    Button6 = makeButton(QStringLiteral("Button6"), QStringLiteral("Load filtered list"),
                         QStringLiteral("|Load the titles of a saved list file."));
    filters->addWidget(filterLabel, 0, 0);
    filters->addWidget(ComboBox1, 0, 1);
    filters->addWidget(Button6, 0, 2);
    filters->addWidget(searchLabel, 1, 0);
    filters->addWidget(Edit1, 1, 1);
    filters->addWidget(Button5, 1, 2);
    filters->setColumnStretch(1, 1);
    left->addLayout(filters);
    columns->addWidget(Panel1, 1);

    // Right: the preview, then the archive.
    auto* right = new QVBoxLayout;
    auto* preview = new QHBoxLayout;
    Memo1 = named(new QPlainTextEdit, QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setAccessibleName(tr("Info text"));
    Image1 = new PictureBox(QStringLiteral("Image1"));
    Image1->setAccessibleName(tr("Poster"));
    Image1->setMinimumSize(150, 220);
    preview->addWidget(Memo1, 3);
    preview->addWidget(Image1, 2);
    right->addLayout(preview, 1);
    auto* archive = new QGridLayout;
    Edit4 = named(new QLineEdit, QStringLiteral("Edit4"));
    setHint(Edit4, QStringLiteral("Input here the filename for your backup"));
    Edit4->installEventFilter(this);
    // Room for a whole proposed name.
    Edit4->setMinimumWidth(Edit4->fontMetrics().horizontalAdvance(QStringLiteral("CVR_Backup_10_Dec_2026_16-23-08__")));
    auto* nameLabel = new QLabel(tr("Backup file name"));
    nameLabel->setBuddy(Edit4);
    Button8 = makeButton(QStringLiteral("Button8"), QStringLiteral("Clear"), QString());
    Button11 = makeButton(QStringLiteral("Button11"), QStringLiteral("Generate"),
                          QStringLiteral("|Propose a name made of the date and time."));
    Edit5 = named(new QLineEdit, QStringLiteral("Edit5"));
    Edit5->setReadOnly(true);
    auto* destinationLabel = new QLabel(tr("Backup folder"));
    destinationLabel->setBuddy(Edit5);
    Button7 = makeButton(QStringLiteral("Button7"), QStringLiteral("Browse"),
                         QStringLiteral("|Choose the folder the backup is written to."));
    archive->addWidget(nameLabel, 0, 0);
    archive->addWidget(Edit4, 0, 1);
    archive->addWidget(Button8, 0, 2);
    archive->addWidget(Button11, 0, 3);
    archive->addWidget(destinationLabel, 1, 0);
    archive->addWidget(Edit5, 1, 1);
    archive->addWidget(Button7, 1, 2);
    archive->setColumnStretch(1, 1);
    right->addLayout(archive);
    auto* run = new QHBoxLayout;
    CheckBox1 = named(new QCheckBox(QStringLiteral("Beep when backup is finished")), QStringLiteral("CheckBox1"));
    Button10 = makeButton(QStringLiteral("Button10"), QStringLiteral("Backup"),
                          QStringLiteral("This operation might take a while for a huge amount of file, please be "
                                         "patient."));
    Button12 = makeButton(QStringLiteral("Button12"), QStringLiteral("Restore..."),
                          QStringLiteral("|Put texts and posters from a backup archive back into the collection "
                                         "folder."));
    run->addWidget(CheckBox1);
    run->addStretch(1);
    run->addWidget(Button12);
    run->addWidget(Button10);
    right->addLayout(run);
    columns->addLayout(right, 1);
    layout->addLayout(columns, 1);

    // Bottom: the blinking label and the percentage, and the progress where "Close" is while it shows.
    auto* bottom = new QGridLayout;
    Label13 = named(new QLabel(QStringLiteral("Creating Zip file...")), QStringLiteral("Label13"));
    QFont emphasis = Label13->font();
    emphasis.setBold(true);
    emphasis.setItalic(true);
    Label13->setFont(emphasis);
    Label13->hide();
    Label16 = named(new QLabel(QStringLiteral("0% done ")), QStringLiteral("Label16"));
    Label16->setFont(emphasis);
    Label16->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label16->hide();
    pbProgress = named(new QProgressBar, QStringLiteral("pbProgress"));
    // The range stays 1 to 1 until Button10Click sets one from the list's count.
    pbProgress->setRange(1, 1);
    pbProgress->setTextVisible(false);
    pbProgress->hide();
    Button9 = makeButton(QStringLiteral("Button9"), QStringLiteral("Close"),
                         QStringLiteral("This will close this dialog window. WARNING: interrupting a backup might "
                                        "corrupt the archive and even create worse unexpected error."));
    bottom->addWidget(Label13, 0, 0);
    bottom->addWidget(Label16, 0, 1);
    bottom->addWidget(Button9, 0, 2, Qt::AlignRight);
    // The bar shares its cell with Close; setBackingUp shows one and hides the other.
    bottom->addWidget(pbProgress, 0, 2);
    bottom->setColumnStretch(1, 1);
    // The column keeps at least 240 pixels so the bar has room where Close stood.
    bottom->setColumnMinimumWidth(2, 240);
    layout->addLayout(bottom);
    addHintBar(layout);

    const QList<QPair<QPushButton*, void (TForm16::*)()>> handlers{
        {Button1, &TForm16::Button1Click},   {Button2, &TForm16::Button2Click},   {Button3, &TForm16::Button3Click},
        {Button4, &TForm16::Button4Click},   {Button5, &TForm16::Button5Click},   {Button6, &TForm16::Button6Click},
        {Button7, &TForm16::Button7Click},   {Button8, &TForm16::Button8Click},   {Button9, &TForm16::Button9Click},
        {Button10, &TForm16::Button10Click}, {Button11, &TForm16::Button11Click}, {Button12, &TForm16::Button12Click},
    };
    for (const auto& [button, handler] : handlers)
        connect(button, &QPushButton::clicked, this, handler);
    connect(ComboBox1, &QComboBox::activated, this, &TForm16::ComboBox1Change);
    connect(Edit4, &QLineEdit::textChanged, this, &TForm16::Edit4Change);
    // Enter in the search field runs the same search as the Search button.
    connect(Edit1, &QLineEdit::returnPressed, this, &TForm16::Button5Click);
    connect(MovieListBackup, &CheckableList::entryActivated, this, &TForm16::MovieListBackupClick);
}

void TForm16::FormCreate()
{
    // At start the main window has just listed the collection folder: that listing is this list.
    Edit2->setText(m_forms.Form1->collectionFolder());
    // Only the info texts and posters of the main window's listing are kept, the kinds Refresh
    // would list.
    MovieListBackup->setEntries(entriesOfKinds(m_forms.Form1->collectionListing(), ListedKinds::InfoTextsAndPosters));
    CountItem();
    clearPreview();
    Edit4->clear();
    Edit5->setText(Edit2->text());
    // Each time the form is created it gets a fresh proposed name, and the backup folder defaults
    // to the collection folder.
    Button11Click();
}

bool TForm16::backupRunning() const
{
    // Only setBackingUp starts and stops this timer, so its activity marks a running backup.
    return tempo->isActive();
}

// --- The list --------------------------------------------------------------------------------------------

void TForm16::clearPreview()
{
    Memo1->clear();
    Image1->clear();
}

void TForm16::setCollectionFolder(const QString& folder)
{
    Edit2->setText(folder);
}

void TForm16::Button1Click()
{
    clearPreview();
    Edit2->setText(m_forms.Form1->collectionFolder());
    // The list is read again from the folder the main window names. If the filter is not the first
    // choice it is applied to the fresh list, which also updates the count.
    MovieListBackup->setEntries(listCollection(Edit2->text(), ListedKinds::InfoTextsAndPosters));
    if (MovieListBackup->count() > 0 && ComboBox1->currentIndex() != 0)
        FilterList();
    else
        CountItem();
}

void TForm16::FilterList()
{
    const QStringList kept =
        filterBackupEntries(MovieListBackup->entries(), static_cast<BackupFilter>(ComboBox1->currentIndex()));
    MovieListBackup->setEntries(kept);
    CountItem();
}

void TForm16::CountItem()
{
    Label3->setText(collectionCountText(countEntries(MovieListBackup->entries())));
}

void TForm16::ComboBox1Change()
{
    if (MovieListBackup->count() == 0)
        return;
    clearPreview();
    // A change of filter lists the folder afresh, so a narrower filter can be widened again.
    Button1Click();
}

void TForm16::Button2Click()
{
    MovieListBackup->setAllChecked(true);
}

void TForm16::Button3Click()
{
    MovieListBackup->setAllChecked(false);
}

void TForm16::Button4Click()
{
    MovieListBackup->invertChecks();
}

void TForm16::Button5Click()
{
    const QString text = Edit1->text();
    if (text.isEmpty())
        return;
    const QStringList entries = MovieListBackup->entries();
    MovieListBackup->clearSelection();
    // An exact name, without regard to case, is tried first as a text and then as a poster. The
    // first hit is selected and ends the search.
    for (const QString& extension : {QStringLiteral(".txt"), QStringLiteral(".jpg")}) {
        const int row = findEntryIgnoringCase(entries, text + extension);
        if (row >= 0) {
            MovieListBackup->selectRow(row);
            MovieListBackup->setFocus();
            return;
        }
    }
    // Otherwise each entry that contains the text is selected in turn, searching on from the next
    // row, until the user declines or no match remains.
    for (int row = findEntryContaining(entries, text); row >= 0; row = findEntryContaining(entries, text, row + 1)) {
        MovieListBackup->selectRow(row);
        if (m_services.prompts->message(MessageKind::Confirmation,
                                        QStringLiteral("Found partial match: ") + entries.at(row) +
                                            QStringLiteral(". Search the next one?"),
                                        Button::Yes | Button::No) != Button::Yes)
            return;
    }
}

void TForm16::Button6Click()
{
    QStringList lines;
    if (!openFilteredList(m_forms, m_services, &lines) || lines.isEmpty())
        return;
    clearPreview();
    MovieListBackup->setEntries(lines);
    Label3->setText(backupFilteredCountText(lines.size()));
    // Select all and Load filtered list stay disabled after a saved list is loaded, until
    // setBackingUp(false) enables them again.
    Button2->setEnabled(false);
    Button6->setEnabled(false);
}

void TForm16::MovieListBackupClick()
{
    const QString entry = MovieListBackup->currentEntry();
    // Entries shorter than three characters have no extension to strip and are ignored.
    if (MovieListBackup->count() == 0 || entry.size() < 3)
        return;
    // Either entry of a title shows both its text and its poster.
    const QString base = entry.left(entry.size() - 3);
    // Cutting three characters keeps the dot: "Title.jpg" gives "Title.", and both "Title.txt" and
    // "Title.jpg" are looked for.
    const QString text = collectionPath(Edit2->text(), base + QStringLiteral("txt"));
    if (!isRegularFile(text))
        Memo1->clear();
    else
        loadTextIntoBox(Memo1, text, nullptr, nullptr); // an unreadable text leaves the box as it was
    const QString poster = collectionPath(Edit2->text(), base + QStringLiteral("jpg"));
    if (!isRegularFile(poster))
        Image1->clear();
    else
        Image1->loadFile(poster, nullptr);
}

// --- The archive -----------------------------------------------------------------------------------------

bool TForm16::eventFilter(QObject* watched, QEvent* event)
{
    // A typed character that no file name may hold becomes "_"; pasted text is cleaned when it is used.
    if (watched == Edit4 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->text().size() == 1 && isArchiveNameRefused(key->text().at(0))) {
            Edit4->insert(QStringLiteral("_"));
            // Returning true keeps the original key from reaching the line edit.
            return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}

void TForm16::Edit4Change()
{
    Button10->setEnabled(!Edit4->text().isEmpty());
}

void TForm16::Button8Click()
{
    Edit4->clear();
}

void TForm16::Button11Click()
{
    // The name comes from the services clock, so it follows the moment of the click.
    Edit4->setText(generatedBackupName(m_services.clock()));
}

void TForm16::Button7Click()
{
    QString chosen;
    if (!m_services.prompts->pickFolder(QString(), Edit5->text(), &chosen))
        return;
    // An empty choice falls back to the collection folder.
    Edit5->setText(chosen.isEmpty() ? Edit2->text() : chosen);
}

void TForm16::setBackingUp(bool on)
{
    pbProgress->setVisible(on);
    Button9->setVisible(!on);
    Label13->setVisible(on);
    Label16->setVisible(on);
    // Besides the panel, each button's own enabled flag is set, so ending a backup also clears the
    // disabling Button6Click left on Select all and Load filtered list.
    for (QWidget* control :
         {static_cast<QWidget*>(Button10), static_cast<QWidget*>(Button12), static_cast<QWidget*>(Button1),
          static_cast<QWidget*>(Button3), static_cast<QWidget*>(Button4), static_cast<QWidget*>(Button5), Panel1})
        control->setEnabled(!on);
    Button2->setEnabled(!on);
    Button6->setEnabled(!on);
    if (on)
        tempo->start();
    else
        tempo->stop();
}

// Where the work stands: the share of the archive written, shown on the list's scale.
void TForm16::showProgress(double done, int entries)
{
    done = qBound(0.0, done, 1.0);
    // With more than one entry, the fraction becomes an index from 0 to n-2, which backupPosition
    // maps onto the bar's 1..n-1. With one entry or none, the bar runs 0..100 and the index is a
    // percentage. The 1e-9 stops a product such as 0.29 × 100, held just under 29, from dropping a
    // step. For example, done 0.5 with n = 11 gives index 5.
    const int i = entries > 1 ? int(std::floor(done * (entries - 1) + 1e-9)) : int(std::floor(done * 100 + 1e-9));
    if (entries > 1)
        pbProgress->setValue(backupPosition(i, entries));
    else
        pbProgress->setValue(i);
    Label16->setText(backupPercentText(backupPercent(i, entries)));
}

void TForm16::Button10Click()
{
    if (backupRunning() || MovieListBackup->count() == 0)
        return;
    if (MovieListBackup->checkedCount() == 0) {
        m_services.prompts->message(
            MessageKind::Warning,
            QStringLiteral("Nothing to archive. Please, select at least one item on the Info Search Collection list."),
            Button::Abort);
        return;
    }
    // The name as typed may hold pasted separators; the archive never lands outside its folder.
    const QString archive = collectionPath(Edit5->text(), cleanArchiveName(Edit4->text()) + QStringLiteral(".zip"));
    // The prompt names the file as typed, while the path checked is built from the cleaned name.
    if (QFileInfo::exists(archive) &&
        m_services.prompts->message(MessageKind::Warning,
                                    Edit4->text() + QStringLiteral("exists, do you want to overwrite the file?"),
                                    Button::Yes | Button::No) != Button::Yes)
        return;

    QList<ZipEntry> files;
    // Each checked entry is stored under its list name and read from the collection folder.
    for (const QString& entry : MovieListBackup->checkedEntries())
        files.append(ZipEntry{collectionPath(Edit2->text(), entry), entry});
    const int n = MovieListBackup->count();
    // The range follows the whole list's count, not the checked count, matching the n passed to
    // showProgress: 11 listed entries give 1..10, and a single entry gives 0..100.
    if (n > 1)
        pbProgress->setRange(1, n - 1);
    else
        pbProgress->setRange(0, 100);
    pbProgress->setValue(pbProgress->minimum());
    Label13->setText(QStringLiteral("Creating Zip file..."));
    Label16->setText(backupPercentText(0));
    setBackingUp(true);

    // The archive is written, then read back and checked, on a thread of its own; this window and the
    // others stay live meanwhile, and the progress follows the real work of both.
    ZipProgress writing;
    ZipProgress checking;
    bool written = false;
    bool verified = false;
    QString error;
    // The lambda captures these locals by reference. They outlive the thread because this method
    // does not return before worker->wait().
    QThread* worker = QThread::create([&] {
        written = writeZipArchive(archive, files, &writing, &error);
        if (written)
            verified = verifyZipArchive(archive, files, &checking, &error);
    });
    QEventLoop wait;
    connect(worker, &QThread::finished, &wait, &QEventLoop::quit);
    QTimer poll;
    poll.setInterval(50);
    connect(&poll, &QTimer::timeout, this,
            [&] { showProgress(writing.done.load() * 2.0 / 3.0 + checking.done.load() / 3.0, n); });
    poll.start();
    worker->start();
    // The nested loop keeps handling events, the poll timer included, until the finished signal
    // quits it. worker->wait then makes sure the thread has stopped before it is deleted.
    wait.exec();
    worker->wait();
    delete worker;
    poll.stop();
    if (written)
        showProgress(1.0, n);

    if (written && CheckBox1->isChecked())
        QApplication::beep();
    // This stops the blink timer, so backupRunning is false before the result message shows.
    setBackingUp(false);
    if (!written) {
        m_services.prompts->message(MessageKind::Error, QStringLiteral("The backup failed: ") + error, Button::Ok);
    } else if (!verified) {
        m_services.prompts->message(
            MessageKind::Error,
            QStringLiteral("The backup was written but does not hold the files it should: ") + error, Button::Ok);
    } else {
        m_services.prompts->message(MessageKind::Information,
                                    QStringLiteral("Backup verified: %1 files").arg(files.size()), Button::Ok);
    }
}

// --- Restoring ------------------------------------------------------------------------------------------

void TForm16::Button12Click()
{
    // A restore while a backup is written could change the very files being archived.
    if (backupRunning())
        return;
    const QString folder = Edit2->text();
    // The restore target is the folder shown here, which setCollectionFolder can set apart from
    // the main window's.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        m_services.prompts->message(
            MessageKind::Error,
            QStringLiteral("The collection folder \"%1\" cannot be found; there is nowhere to restore to.").arg(folder),
            Button::Ok);
        return;
    }
    FileDialogRequest request;
    request.title = QStringLiteral("Restore from a backup");
    request.filter = QStringLiteral("ZIP archive (*.zip)|*.zip");
    request.defaultExtension = QStringLiteral("zip");
    request.initialFolder = Edit5->text();
    QString chosen;
    // A cancelled file choice returns without a message.
    if (!m_services.prompts->openFile(request, &chosen))
        return;

    ZipReader archive;
    QString error;
    if (!archive.open(chosen, &error)) {
        m_services.prompts->message(MessageKind::Error, error, Button::Ok);
        return;
    }
    const auto& listed = archive.entries();
    // all_of also holds for an archive with no entries, so an empty archive gets this message too.
    if (std::all_of(listed.cbegin(), listed.cend(), [](const ZipListedEntry& entry) { return entry.folder; })) {
        m_services.prompts->message(MessageKind::Information,
                                    QStringLiteral("The archive \"%1\" holds no files to restore.").arg(chosen),
                                    Button::Ok);
        return;
    }

    RestoreArchive dialog(chosen, listed, this);
    // When actOnRestoreDialog is set, it takes the place of the modal exec; the result is read
    // from the dialog either way.
    if (actOnRestoreDialog)
        actOnRestoreDialog(dialog);
    else
        dialog.exec();
    if (dialog.result() != QDialog::Accepted)
        return;
    // Entries the dialog already refused are passed on and reported with the rest.
    restoreEntries(archive, dialog.checkedEntries(), dialog.refusedEntries());
}

void TForm16::restoreEntries(const ZipReader& archive, const QList<qsizetype>& entries,
                             const QList<QPair<qsizetype, QString>>& refusedEntries)
{
    const QString folder = Edit2->text();
    const QList<ZipListedEntry>& listed = archive.entries();
    // Refused entries are reported in the archive's order, whenever they were found out.
    QMap<qsizetype, QString> refused;
    for (const auto& [entry, reason] : refusedEntries)
        refused.insert(entry, reason);

    // Every ticked entry is checked again, and the limits taken over all of them, before anything
    // is written: by the names and sizes the archive declares.
    struct Planned
    {
        qsizetype entry;
        QString fileName;
    };
    QList<Planned> planned;
    QList<quint64> sizes;
    for (const qsizetype entry : entries) {
        const ZipListedEntry& file = listed.at(entry);
        // The verdict judges the declared name and sizes, and gives the file name to write, a
        // folder, or a reason for refusal.
        const RestoreVerdict verdict = restoreVerdict(file.name, file.size, file.compressedSize);
        if (verdict.kind == RestoreVerdict::Folder)
            continue;
        if (verdict.kind == RestoreVerdict::Refused) {
            refused.insert(entry, verdict.reason);
            continue;
        }
        planned.append({entry, verdict.fileName});
        sizes.append(file.size);
    }
    // The total is checked over the declared sizes of all planned files; any problem text stops
    // the restore before a single write.
    const QString tooMuch = restoreTotalProblem(sizes);
    if (!tooMuch.isEmpty()) {
        m_services.prompts->message(MessageKind::Error, QStringLiteral("Nothing was restored: ") + tooMuch, Button::Ok);
        return;
    }

    // One entry after the other: its data read and checked whole, then written in one go, so a
    // damaged entry or a failed write leaves nothing of it. The names taken are those of the folder
    // and those restored so far, without regard to case, as the collection matches them.
    RestoreReport report;
    // Hidden and system names count as taken as well.
    CaseBlindNames names(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    ConflictPolicy conflicts;
    for (const Planned& file : planned) {
        const QString taken = names.match(file.fileName);
        ConflictAction action = ConflictAction::Skip;
        // Nothing to read for a file that is skipped anyway.
        if (!taken.isEmpty() && conflicts.decided(&action) && action == ConflictAction::Skip) {
            ++report.skipped;
            continue;
        }
        QByteArray data;
        QString reason;
        // A failed read records the archive's reason and moves on to the next file.
        if (!archive.read(file.entry, &data, &reason)) {
            refused.insert(file.entry, reason);
            continue;
        }
        QString target = file.fileName;
        bool replace = false;
        if (!taken.isEmpty()) {
            // Without a decision held by conflicts, the user is asked, and the choice is turned
            // into an action by conflicts.answer.
            if (!conflicts.decided(&action))
                action = conflicts.answer(m_services.prompts->choice(
                    MessageKind::Warning, conflictQuestion(file.fileName), conflictAnswerOptions()));
            if (action == ConflictAction::Skip) {
                ++report.skipped;
                continue;
            }
            replace = action == ConflictAction::Replace;
            // The file replaced is the one there, whatever the case of its name.
            target = replace ? taken : names.keepBothName(file.fileName);
        }
        const QString path = collectionPath(folder, target);
        const bool written =
            replace ? writeFileAtomically(path, data, &reason) : writeNewFileAtomically(path, data, &reason);
        if (!written) {
            refused.insert(file.entry, reason);
            continue;
        }
        // The new name is added so that later entries of the same archive see it as taken.
        names.add(target);
        // The archive's time is applied only after a successful write.
        keepArchiveTime(path, listed.at(file.entry).modified);
        // Each written file counts once: as replaced, as restored with no clash, or as kept both
        // under a new name.
        if (replace)
            ++report.replaced;
        else if (taken.isEmpty())
            ++report.restored;
        else
            ++report.keptBoth;
    }

    for (auto it = refused.cbegin(); it != refused.cend(); ++it)
        report.refused << listed.at(it.key()).name + QStringLiteral(": ") + it.value();
    m_services.prompts->message(MessageKind::Information, restoreReportText(report), Button::Ok);
    // The main window's Button17Click runs first; then this list is read again from the folder.
    m_forms.Form1->Button17Click();
    Button1Click();
}

void TForm16::tempoTimer()
{
    // The label flips every half second while a backup runs; setBackingUp sets its final
    // visibility when the run ends.
    Label13->setVisible(!Label13->isVisible());
}

void TForm16::Button9Click()
{
    close();
}

void TForm16::closeEvent(QCloseEvent* event)
{
    // The window hides and the backup goes on; the user is told twice, as the close is asked for and
    // as the window goes.
    if (backupRunning()) {
        for (int i = 0; i < 2; ++i)
            m_services.prompts->message(MessageKind::Warning, kBackupInProgress, Button::Abort);
    }
    FormBase::closeEvent(event);
}

} // namespace Cinvara
