#include "HTML_Page_Creator.h"

#include "AlbumPages.h"
#include "AtomicFile.h"
#include "BackgroundWriter.h"
#include "CheckableList.h"
#include "Collection.h"
#include "Controls.h"
#include "EventPump.h"
#include "Forms.h"
#include "HTMLRequestName.h"
#include "InfoText.h"
#include "IniFile.h"
#include "ListFileDialog.h"
#include "Main.h"
#include "PictureBox.h"
#include "PortablePaths.h"
#include "Services.h"
#include "Settings.h"
#include "Shell.h"
#include "TextBox.h"

#include <QDateTime>
#include <QEventLoop>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

namespace Cinvara {

namespace {

const QString kWholeCollection = QStringLiteral("HTML Page creation - Movie list");
const QString kFilteredList = QStringLiteral("HTML Page creation - Movie list (Filtered list)");
const QString kIndexFile = QStringLiteral("index.html");

// An info text is read whole into its page; past this a page would be no use to a browser anyway.
constexpr qint64 kPageTextLimitBytes = 64 * 1024 * 1024;
// The window repaints (log, progress) this often while an album is made: often enough to look live,
// seldom enough that laying out the log does not slow the album down.
constexpr int kRepaintMs = 100;
// Pages written aside before they are synced and put in place together: one disk flush per batch.
constexpr int kPagesPerBatch = 1000;

} // namespace

// What one creation works on, taken when it starts: the list and the folders cannot change under it
// while it waits for the album's name.
struct TForm7::Album
{
    QString folder; // where the pages go
    QString collection;
    RecordFiles files; // the collection folder, listed once
    QStringList titles; // ticked, in list order, each a plain file name
    QStringList posters; // the poster address of each title
};

TForm7::TForm7(Forms& forms, const Services& services)
    : FormBase(forms, services, QStringLiteral("Off Line Database to Local HTML Album"), QStringLiteral("Form7"))
{
    buildControls();
    resize(sizeHint().expandedTo(QSize(900, 640)));
    FormCreate();
}

void TForm7::buildControls()
{
    auto* layout = new QVBoxLayout(this);

    auto* pathRow = new QHBoxLayout;
    Edit1 = named(new QLineEdit, QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    setHint(Edit1,
            QStringLiteral("This is where all local HTML pages will be saved, 1 page for the index and 1 page per "
                           "title included"));
    auto* pathLabel = new QLabel(tr("Album &folder"));
    pathLabel->setBuddy(Edit1);
    Label6 = named(new QLabel, QStringLiteral("Label6"));
    followPortableMode(Label6);
    pathRow->addWidget(pathLabel);
    pathRow->addWidget(Edit1, 1);
    pathRow->addWidget(Label6);
    layout->addLayout(pathRow);
    auto* pathButtons = new QHBoxLayout;
    Button2 = makeButton(QStringLiteral("Button2"), QStringLiteral("Select Folder"),
                         QStringLiteral("|Choose the folder the album is written to."));
    Button9 = makeButton(QStringLiteral("Button9"), QStringLiteral("Application folder"),
                         QStringLiteral("|Write the album into the program's folder."));
    Button10 = makeButton(QStringLiteral("Button10"), QStringLiteral("Load saved path"),
                          QStringLiteral("|Go back to the album folder saved in the options."));
    Button1 = makeButton(QStringLiteral("Button1"), QStringLiteral("Save Path"),
                         QStringLiteral("|Save this album folder in the options."));
    Button13 = makeButton(QStringLiteral("Button13"), QStringLiteral("Open Folder"),
                          QStringLiteral("|Show the album folder in the file manager."));
    for (QPushButton* b : {Button2, Button9, Button10, Button1, Button13})
        pathButtons->addWidget(b);
    pathButtons->addStretch(1);
    layout->addLayout(pathButtons);

    // The list on the left, the preview on the right.
    auto* middle = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    Label2 = named(new QLabel(kWholeCollection), QStringLiteral("Label2"));
    left->addWidget(Label2);
    MovieListEdit = new CheckableList(QStringLiteral("MovieListEdit"));
    MovieListEdit->setAccessibleName(tr("Album titles"));
    left->addWidget(MovieListEdit, 1);
    auto* ticks = new QGridLayout;
    Button3 = makeButton(QStringLiteral("Button3"), QStringLiteral("Refresh"),
                         QStringLiteral("|List every title of the collection folder again, all ticked."));
    Button4 = makeButton(QStringLiteral("Button4"), QStringLiteral("Select All"), QString());
    Button5 = makeButton(QStringLiteral("Button5"), QStringLiteral("Deselect All"), QString());
    Button6 = makeButton(QStringLiteral("Button6"), QStringLiteral("Select"),
                         QStringLiteral("|Tick the highlighted title."), false);
    Button7 = makeButton(QStringLiteral("Button7"), QStringLiteral("Deselect"),
                         QStringLiteral("|Untick the highlighted title."), false);
    ticks->addWidget(Button3, 0, 0);
    ticks->addWidget(Button4, 0, 1);
    ticks->addWidget(Button5, 0, 2);
    ticks->addWidget(Button6, 1, 1);
    ticks->addWidget(Button7, 1, 2);
    left->addLayout(ticks);
    middle->addLayout(left, 2);

    auto* preview = new QVBoxLayout;
    Image1 = new PictureBox(QStringLiteral("Image1"));
    Image1->setAccessibleName(tr("Poster preview"));
    setHint(Image1,
            QStringLiteral("Preview of the poster used on the index (Thumbnail)/individual (large poster) pages of "
                           "the album"));
    Image1->setMinimumSize(160, 220);
    Memo1 = named(new QPlainTextEdit, QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setAccessibleName(tr("Info text preview"));
    setHint(Memo1, QStringLiteral("Movie Information added to individual page of the album"));
    auto* previewRow = new QHBoxLayout;
    previewRow->addWidget(Image1, 2);
    previewRow->addWidget(Memo1, 3);
    preview->addLayout(previewRow, 1);
    middle->addLayout(preview, 3);
    layout->addLayout(middle, 3);

    auto* logLabel = new QLabel(tr("Output Operation Message"));
    Memo3 = named(new QPlainTextEdit, QStringLiteral("Memo3"));
    Memo3->setReadOnly(true);
    Memo3->setUndoRedoEnabled(false);
    Memo3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo3->setAccessibleName(logLabel->text());
    logLabel->setBuddy(Memo3);
    layout->addWidget(logLabel);
    layout->addWidget(Memo3, 1);

    // While an album is made, its progress stands where the buttons that start things were.
    auto* bottom = new QGridLayout;
    m_actions = new QWidget;
    auto* actionsRow = new QHBoxLayout(m_actions);
    actionsRow->setContentsMargins(0, 0, 0, 0);
    Button8 = makeButton(QStringLiteral("Button8"), QStringLiteral("Create Local HTML Album"),
                         QStringLiteral("|Write the index page and one page per ticked title into the album folder."));
    Button14 = makeButton(QStringLiteral("Button14"), QStringLiteral("Load filtered list"),
                          QStringLiteral("|Load the titles of a saved list file."));
    Button12 = makeButton(QStringLiteral("Button12"), QStringLiteral("Launch index.html"),
                          QStringLiteral("|Open the album's index.html in the browser."));
    Button11 = makeButton(QStringLiteral("Button11"), QStringLiteral("Desktop Shortcut"),
                          QStringLiteral("|Put a shortcut to the album's index.html on the desktop."));
    for (QPushButton* b : {Button8, Button14, Button12, Button11})
        actionsRow->addWidget(b);
    actionsRow->addStretch(1);
    ProgressBar1 = named(new QProgressBar, QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();
    bottom->addWidget(m_actions, 0, 0);
    bottom->addWidget(ProgressBar1, 0, 0);
    layout->addLayout(bottom);
    addHintBar(layout);

    const QList<QPair<QPushButton*, void (TForm7::*)()>> handlers{
        {Button1, &TForm7::Button1Click},   {Button2, &TForm7::Button2Click},   {Button3, &TForm7::Button3Click},
        {Button4, &TForm7::Button4Click},   {Button5, &TForm7::Button5Click},   {Button6, &TForm7::Button6Click},
        {Button7, &TForm7::Button7Click},   {Button8, &TForm7::Button8Click},   {Button9, &TForm7::Button9Click},
        {Button10, &TForm7::Button10Click}, {Button11, &TForm7::Button11Click}, {Button12, &TForm7::Button12Click},
        {Button13, &TForm7::Button13Click}, {Button14, &TForm7::Button14Click},
    };
    for (const auto& [button, handler] : handlers)
        connect(button, &QPushButton::clicked, this, handler);
    connect(MovieListEdit, &CheckableList::entryActivated, this, &TForm7::MovieListEditClick);
}

void TForm7::FormCreate()
{
    // The path is set before its change starts a refresh: at start the main window has just listed
    // the collection, and that listing is this list.
    const QString path = m_forms.state.portable()
        ? portableAlbumFolder(m_services.programFolder)
        : m_forms.Form1->settings()->readString(Ini::Html, Ini::SavingPath, m_services.appFolder);
    Edit1->setText(path);
    QStringList titles;
    for (const QString& entry : entriesOfKinds(m_forms.Form1->collectionListing(), ListedKinds::InfoTextsOnly))
        titles.append(entryTitle(entry));
    MovieListEdit->setEntries(titles);
    MovieListEdit->setAllChecked(true);
    setSelectEnabled(false);
    Label2->setText(kWholeCollection);
    Memo1->clear();
    m_albumNamePending = false;
    connect(Edit1, &QLineEdit::textChanged, this, &TForm7::Edit1Change);
}

void TForm7::showEvent(QShowEvent* event)
{
    FormBase::showEvent(event);
    FormShow();
}

void TForm7::FormShow()
{
    if (m_forms.state.portable())
        setAlbumPath(portableAlbumFolder(m_services.programFolder));
}

void TForm7::Edit1Change()
{
    Button3Click();
}

void TForm7::setAlbumPath(const QString& path)
{
    Edit1->setText(path);
}

QString TForm7::albumPath() const
{
    return Edit1->text();
}

void TForm7::setSelectEnabled(bool enabled)
{
    Button6->setEnabled(enabled);
    Button7->setEnabled(enabled);
}

// --- The album folder --------------------------------------------------------------------------------

bool TForm7::portableCheck()
{
    return m_forms.Form1->portableSwitchOffPrompt(
        QStringLiteral("This operation can only be performed when portable mode is off. You are in portable mode. "
                       "Do you want to switch off the portable mode?"));
}

void TForm7::Button2Click()
{
    if (!portableCheck())
        return;
    QString chosen;
    if (m_services.prompts->pickFolder(QString(), Edit1->text(), &chosen))
        setAlbumPath(chosen);
}

void TForm7::Button9Click()
{
    setAlbumPath(m_services.appFolder);
}

void TForm7::Button10Click()
{
    if (!portableCheck())
        return;
    setAlbumPath(m_forms.Form1->settings()->readString(Ini::Html, Ini::SavingPath, Edit1->text()));
}

void TForm7::Button1Click()
{
    if (!portableCheck())
        return;
    if (m_forms.Form1->settings()->writeString(Ini::Html, Ini::SavingPath, Edit1->text())) {
        m_services.prompts->showMessage(QStringLiteral("Local HTML page folder path is saved."));
        return;
    }
    m_services.prompts->message(
        MessageKind::Error,
        QStringLiteral("Cannot save option to disk or media. Cinvara save its options in an ini file inside the "
                       "software (Cinvara.exe) folder. Please, verify if your media is not read only (CD, DVD, "
                       "Locked USB Thumdrive, etc...), or full."),
        Button::Ok);
}

void TForm7::Button13Click()
{
    m_services.shell->explore(Edit1->text());
}

// --- The list ------------------------------------------------------------------------------------------

void TForm7::Button3Click()
{
    MovieListEdit->setEntries(
        listCollection(m_forms.Form1->collectionFolder(), ListedKinds::InfoTextsOnly, EntryForm::Title));
    setSelectEnabled(false);
    Button4Click();
    Label2->setText(kWholeCollection);
}

void TForm7::Button4Click()
{
    MovieListEdit->setAllChecked(true);
}

void TForm7::Button5Click()
{
    MovieListEdit->setAllChecked(false);
}

void TForm7::Button6Click()
{
    MovieListEdit->setChecked(MovieListEdit->currentRow(), true);
}

void TForm7::Button7Click()
{
    MovieListEdit->setChecked(MovieListEdit->currentRow(), false);
}

void TForm7::receiveFilteredTitles(const QStringList& titles)
{
    MovieListEdit->setEntries(titles);
    setSelectEnabled(false);
    Label2->setText(kFilteredList);
}

void TForm7::Button14Click()
{
    QStringList lines;
    if (!openFilteredList(m_forms, m_services, &lines))
        return;
    QStringList titles;
    titles.reserve(lines.size());
    for (const QString& line : lines)
        titles.append(entryTitle(line));
    receiveFilteredTitles(titles);
}

void TForm7::MovieListEditClick()
{
    if (MovieListEdit->currentRow() < 0) {
        setSelectEnabled(false);
        return;
    }
    const QString title = MovieListEdit->currentEntry();
    const QString folder = m_forms.Form1->collectionFolder();
    const QString poster = recordFilePath(folder, title, QStringLiteral("jpg"));
    if (!isRegularFile(poster) || !Image1->loadFile(poster, nullptr))
        Image1->clear();
    const QString text = recordFilePath(folder, title, QStringLiteral("txt"));
    if (!isRegularFile(text) || !loadTextIntoBox(Memo1, text, nullptr, nullptr))
        Memo1->clear();
    setSelectEnabled(true);
}

// --- Opening the album ---------------------------------------------------------------------------------

void TForm7::Button12Click()
{
    const QString index = albumFilePath(Edit1->text(), kIndexFile);
    if (QFileInfo::exists(index))
        m_services.shell->openAddress(index);
    else
        m_services.prompts->showMessage(index + QStringLiteral(" does not exist"));
}

void TForm7::Button11Click()
{
    const QString index = albumFilePath(Edit1->text(), kIndexFile);
    if (!QFileInfo::exists(index)) {
        m_services.prompts->showMessage(index + QStringLiteral(" does not exist"));
        return;
    }
    if (createDesktopShortcut(*m_services.shell, index))
        m_services.prompts->message(MessageKind::Information,
                                    QStringLiteral("Shortcut (index.html) created on the desktop successfully"),
                                    Button::Ok);
}

// --- Creating the album ------------------------------------------------------------------------------

void TForm7::Button8Click()
{
    // The name request leaves this window usable; a second album does not start inside the first.
    if (m_creating)
        return;
    m_pageBuffer.clear();
    m_logPending.clear();
    Memo3->clear();
    const int ticked = MovieListEdit->checkedCount();
    if (ticked == 0) {
        m_services.prompts->message(
            MessageKind::Information,
            QStringLiteral("No movie/serie is selected. Please, Select at least one item on the Movie List."),
            Button::Abort);
        return;
    }
    ProgressBar1->setRange(1, 2 * (ticked + 1));
    ProgressBar1->reset(); // one below the minimum: nothing done yet
    showProgress(true);
    CreateIndexHtmlPage();
}

void TForm7::showProgress(bool shown)
{
    ProgressBar1->setVisible(shown);
    m_actions->setVisible(!shown);
}

void TForm7::step(int steps)
{
    m_stepsPending += steps;
}

// Shows the steps and log lines gathered since the last time, then lets the window repaint. The bar
// and the log change once per repaint, not once per title: each change may repaint at once.
void TForm7::keepLive(EventPump& pump)
{
    flushLog();
    if (m_stepsPending > 0) {
        ProgressBar1->setValue(qMax(ProgressBar1->value(), ProgressBar1->minimum() - 1) + m_stepsPending);
        m_stepsPending = 0;
    }
    pump.flush();
}

void TForm7::log(const QString& line)
{
    m_logPending.append(line);
}

void TForm7::flushLog()
{
    if (m_logPending.isEmpty())
        return;
    Memo3->appendPlainText(m_logPending.join(QLatin1Char('\n')));
    m_logPending.clear();
}

QString TForm7::dateTime() const
{
    const QDateTime now = m_services.clock();
    const QLocale locale;
    return locale.toString(now.date(), QLocale::ShortFormat) + QStringLiteral(" - ") +
        locale.toString(now.time(), QLocale::LongFormat);
}

void TForm7::reportFailure(const QString& error)
{
    flushLog();
    m_stepsPending = 0;
    showProgress(false);
    m_services.prompts->message(MessageKind::Error, error, Button::Ok);
}

void TForm7::endNameWait()
{
    m_albumNamePending = false;
}

// Shows the name request and waits for its answer, the program live: this is no modal dialog, every
// window stays usable meanwhile. False when the program is closing down.
bool TForm7::waitForName(QString* name, QString* folder)
{
    TForm13* request = m_forms.Form13;
    request->prepare(Edit1->text());
    request->show();
    request->raise();
    request->activateWindow();
    m_albumNamePending = true;
    while (m_albumNamePending) {
        QEventLoop pause;
        QTimer::singleShot(100, &pause, &QEventLoop::quit);
        // A loop that cannot run any more means the program is ending.
        if (pause.exec() < 0) {
            m_albumNamePending = false;
            return false;
        }
    }
    *name = request->albumName();
    *folder = request->albumFolder();
    return true;
}

bool TForm7::CreateIndexHtmlPage()
{
    m_creating = true;
    const auto done = qScopeGuard([this] { m_creating = false; });

    const QString collection = m_forms.Form1->collectionFolder();
    Album album{Edit1->text(), collection, RecordFiles(collection), {}, {}};
    log(QStringLiteral("*** Starting Date-Time: ") + dateTime() + QStringLiteral(" ***"));
    log(QStringLiteral("Creating Index..."));
    QStringList entries;
    EventPump pump(EventPump::UserInput::Deferred, kRepaintMs);
    m_stepsPending = 0;
    keepLive(pump);
    for (const QString& title : MovieListEdit->checkedEntries()) {
        if (pump.due())
            keepLive(pump);
        // A title from a list file may hold a separator; its page would land outside the album.
        if (!isAlbumPageTitle(title)) {
            log(title + QStringLiteral(" is not a file name; it is left out of the album."));
            step(1);
            continue;
        }
        album.titles.append(title);
        album.posters.append(fileAddress(album.files.path(title, QStringLiteral("jpg"))));
        log(QStringLiteral("Creating ") + title + QStringLiteral(" entry..."));
        entries += indexPageEntry(title, album.posters.constLast());
        log(QStringLiteral("...Done."));
        step(1);
    }
    keepLive(pump);

    QString indexName = kIndexFile;
    if (Label2->text() == kFilteredList) {
        QString name;
        QString folder;
        if (!waitForName(&name, &folder)) {
            showProgress(false);
            return false;
        }
        // The request's folder box says where this album goes; empty, it is the album folder.
        if (!folder.isEmpty())
            album.folder = folder;
        if (!name.isEmpty()) {
            if (isAlbumPageTitle(name)) {
                indexName = name + QStringLiteral(".html");
            } else {
                log(name + QStringLiteral(" is not a file name; the index is written as index.html."));
            }
        }
    }
    // The index is put together once it is known where it goes and under which name.
    m_pageBuffer = indexPageHead();
    m_pageBuffer += entries;
    m_pageBuffer.append(indexPageClosing());
    QString error;
    if (!writeFileAtomically(albumFilePath(album.folder, indexName), pageBytes(m_pageBuffer), &error)) {
        reportFailure(error);
        return false;
    }
    if (!CreateMovieListHtmlPage(album))
        return false;

    log(QStringLiteral("*** Finished Date-Time: ") + dateTime() + QStringLiteral(" ***"));
    flushLog();
    showProgress(false);
    if (m_services.prompts->message(MessageKind::Confirmation,
                                    QStringLiteral("HTML Album successfully created, do you want to open the index?"),
                                    Button::Yes | Button::No) == Button::Yes)
        m_services.shell->openAddress(fileAddress(albumFilePath(album.folder, indexName)));
    return true;
}

// Title pages are made here and written on a thread of their own, so the next page is read and made
// while the last one goes to the disk; they are put in place a batch at a time, so the disk is flushed
// once per batch rather than once per page. A page is logged as created once it is in place, while
// the progress display counts the pages made.
bool TForm7::CreateMovieListHtmlPage(const Album& album)
{
    m_pageBuffer.clear();
    log(QStringLiteral("Creating pages..."));
    QStringList created;
    int logged = 0;
    auto logPlaced = [&](int placed) {
        for (; logged < placed; ++logged)
            log(created.at(logged));
    };
    BackgroundWriter writer(kPagesPerBatch);
    // Waits for the pages handed over, logs those in place and reports the first failure, if any.
    auto finish = [&](QString failure) {
        QString error;
        const bool ok = writer.finish(&error);
        logPlaced(writer.placed());
        if (failure.isEmpty() && !ok)
            failure = error;
        if (!failure.isEmpty())
            reportFailure(failure);
        return failure.isEmpty();
    };

    // Every page leads back to index.html, also when the index went under another name.
    const QString indexAddress = fileAddress(albumFilePath(album.folder, kIndexFile));
    EventPump pump(EventPump::UserInput::Deferred, kRepaintMs);
    for (qsizetype i = 0; i < album.titles.size(); ++i) {
        if (pump.due()) {
            logPlaced(writer.placed());
            keepLive(pump);
        }
        const QString& title = album.titles.at(i);
        LoadedText info;
        QString error;
        if (!loadTextFile(album.files.path(title, QStringLiteral("txt")), &info, &error, kPageTextLimitBytes))
            return finish(error);
        m_pageBuffer = titlePage(title, album.posters.at(i), indexAddress, splitLines(info.text));
        // A refused page means a write failed: the writer stopped there and says why.
        if (!writer.write(albumFilePath(album.folder, title + QStringLiteral(".html")), pageBytes(m_pageBuffer)))
            return finish(QString());
        created.append(title + QStringLiteral(".html") + QStringLiteral(" created."));
        m_pageBuffer.clear();
        step(1);
    }
    if (!finish(QString()))
        return false;
    keepLive(pump);
    return true;
}

} // namespace Cinvara
