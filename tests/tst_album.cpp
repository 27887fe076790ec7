// The album window and its name request, driven as a user drives them: the pages written, the log,
// the questions asked and what is handed to the desktop.

#include "AlbumPages.h"
#include "CheckableList.h"
#include "FilteredList.h"
#include "HTMLRequestName.h"
#include "HTML_Page_Creator.h"
#include "Main.h"
#include "PictureBox.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>

using namespace Cinvara;
using namespace Cinvara::Test;

namespace {

// Label2 shows one of these two titles, telling a filtered list from the whole collection.
const QString kFiltered = QStringLiteral("HTML Page creation - Movie list (Filtered list)");
const QString kWhole = QStringLiteral("HTML Page creation - Movie list");
// Prompt texts compared word for word against what the album window asks.
const QString kFinalQuestion = QStringLiteral("HTML Album successfully created, do you want to open the index?");
const QString kNoneTicked =
    QStringLiteral("No movie/serie is selected. Please, Select at least one item on the Movie List.");
const QString kAlbumPortableQuestion =
    QStringLiteral("This operation can only be performed when portable mode is off. You are in portable mode. Do you "
                   "want to switch off the portable mode?");

// An info text as the collection stores it, with CRLF line ends: the title, a blank line, then
// TYPE, PLOT and ANY each followed by its value and a blank line. For Heat that gives the ten
// lines the Heat page check in threeOfFive lists, with ANY's value empty.
QByteArray record(const QString& title, const QString& plot)
{
    return (title + "\r\n\r\nTYPE\r\nmovie\r\n\r\nPLOT\r\n" + plot + "\r\n\r\nANY\r\n\r\n").toUtf8();
}

// Splits a written page on CRLF. The page must end with a line end; that final CRLF is chopped
// first so no empty last entry appears, and a page without it yields a marker line that no
// expected list matches.
QStringList pageLines(const QString& path)
{
    QString text = QString::fromUtf8(fileBytes(path));
    if (!text.endsWith(QLatin1String("\r\n")))
        return {QStringLiteral("<no final line end>")};
    text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

// The log memo's lines; the memo's plain text separates lines with a bare newline, not CRLF.
QStringList logLines(const TForm7* w)
{
    return w->Memo3->toPlainText().split(QLatin1Char('\n'));
}

// Answers the name request once the creation waits for it, as a user would: boxes filled, then "OK"
// or the frame's close button. It watches for the request rather than guessing a delay: a slow
// machine may still be making the index when a fixed delay runs out.
void answerNameRequest(TForm7* album, TForm13* request, const QString& name, const QString& folder, bool byFrame)
{
    // The timer is parented to the request, so it goes with the request even if it never gets to
    // answer.
    auto* watch = new QTimer(request);
    watch->setInterval(10);
    // The request is also the lambda's context, so the lambda cannot run once the request is
    // destroyed.
    QObject::connect(watch, &QTimer::timeout, request, [=] {
        // Nothing is done until the album waits for a name and the request is on screen; otherwise
        // the check repeats 10 ms later.
        if (!album->waitingForName() || !request->isVisible())
            return;
        // Stopped and scheduled for deletion before answering, so the answer is given once even if
        // the event loop turns again while the buttons are clicked.
        watch->stop();
        watch->deleteLater();
        // A null folder leaves the request's folder box as it was filled; an empty name is given
        // by Button1 instead of by typing.
        if (!folder.isNull())
            request->Edit2->setText(folder);
        if (name.isEmpty())
            request->Button1->click();
        else
            request->Edit1->setText(name);
        if (byFrame)
            request->close();
        else
            request->Button2->click();
    });
    watch->start();
}

} // namespace

// Each test builds five info texts in films(), two of them with posters, while album() is where
// pages are written. w points at the album window of the running environment.
class TestAlbum : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void albumPathAtStart_data();
    void albumPathAtStart();
    void threeOfFive_data();
    void threeOfFive();
    void filteredAlbum_data();
    void filteredAlbum();
    void nothingTicked();
    void launchAndShortcut_data();
    void launchAndShortcut();
    void refreshAndLoadedList();
    void previewAndSingleTicks();
    void portableCheck_data();
    void portableCheck();
    void applicationFolderIsSavedWithItsSeparator();
    void creationFailures_data();
    void creationFailures();
    void oddTitlesAndTextsMakeWorkingPages();

private:
    // Both folders lie in the environment's scratch folder, so they vanish with it.
    QString films() const { return env->root() + QStringLiteral("/films"); }
    QString album() const { return env->root() + QStringLiteral("/album"); }
    TForm7* start(const QByteArray& extraIni = QByteArray());
    QString dateTime() const;

    std::unique_ptr<TestEnvironment> env;
    TForm7* w = nullptr;
};

void TestAlbum::init()
{
    env = std::make_unique<TestEnvironment>();
    // The films folder is the collection; Alien and Heat get JPEG posters, the other three none,
    // which the preview and index checks rely on.
    QVERIFY(QDir().mkpath(films()));
    QVERIFY(QDir().mkpath(album()));
    for (const char* title : {"Alien", "Braveheart", "Chicago", "Heat", "Unforgiven"})
        writeBytes(films() + QLatin1Char('/') + QLatin1String(title) + QStringLiteral(".txt"),
                   record(QLatin1String(title), QStringLiteral("The plot of ") + QLatin1String(title)));
    writeBytes(films() + QStringLiteral("/Heat.jpg"), pictureBytes("JPEG"));
    writeBytes(films() + QStringLiteral("/Alien.jpg"), pictureBytes("JPEG"));
}

void TestAlbum::cleanup()
{
    if (env)
        QVERIFY2(env->prompts.pending() == 0, "The test scripted answers to prompts that never came");
    // w points into the environment's windows, so it is cleared together with env.
    w = nullptr;
    env.reset();
}

TForm7* TestAlbum::start(const QByteArray& extraIni)
{
    // SavingPath under [Settings] points the program at the films folder as its collection;
    // extraIni adds further sections, mostly [HTML] with the album path.
    env->writeIni("[Settings]\r\nSavingPath=" + films().toUtf8() + "\r\n" + extraIni);
    w = env->start().Form7;
    return w;
}

// The stamp the log writes: short date, " - ", long time, all from the fixed clock, so the start
// and finish lines carry the same value.
QString TestAlbum::dateTime() const
{
    const QLocale locale;
    return locale.toString(env->now.date(), QLocale::ShortFormat) + QStringLiteral(" - ") +
        locale.toString(env->now.time(), QLocale::LongFormat);
}

// With no [HTML] path the album path is the application folder, final slash included; a saved path
// is shown as written.
void TestAlbum::albumPathAtStart_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("path"); // "<app>" stands for the application folder, which ends with "/"
    QTest::newRow("no saved path: the application folder") << QByteArray() << "<app>";
    QTest::newRow("saved path") << QByteArray("[HTML]\r\nSavingPath=/somewhere/album\r\n") << "/somewhere/album";
}

void TestAlbum::albumPathAtStart()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, path);
    path.replace(QStringLiteral("<app>"), env->appFolder());
    start(ini);
    QCOMPARE(w->Edit1->text(), path);
    // The whole collection is listed in name order and all ticked, and Label2 names the whole
    // list.
    QCOMPARE(w->MovieListEdit->entries(), (QStringList{"Alien", "Braveheart", "Chicago", "Heat", "Unforgiven"}));
    QCOMPARE(w->MovieListEdit->checkedCount(), 5);
    QCOMPARE(w->Label2->text(), kWhole);
    // With nothing selected both tick buttons are off and the progress bar is hidden.
    QVERIFY(!w->Button6->isEnabled() && !w->Button7->isEnabled());
    QVERIFY(w->ProgressBar1->isHidden());

    // "Launch index.html" looks for the index just as the path is written, separator and all.
    env->prompts.answer(PromptType::Plain);
    w->Button12Click();
    // With the application folder as path the text holds two slashes before index.html, because
    // the path already ends with one.
    QCOMPARE(env->prompts.texts(), QStringList{path + QStringLiteral("/index.html does not exist")});

    // Shown in portable mode, the album goes to the Album folder beside the program.
    env->forms->state.setPortable(true);
    w->show();
    // appFolder ends with a slash, so Album follows it directly.
    QCOMPARE(w->Edit1->text(), env->appFolder() + QStringLiteral("Album"));
    QCOMPARE(w->Label6->text(), QStringLiteral("Portable mode on"));
}

void TestAlbum::threeOfFive_data()
{
    QTest::addColumn<Button>("answer");
    QTest::newRow("Yes opens the index") << Button::Yes;
    QTest::newRow("No opens nothing") << Button::No;
}

void TestAlbum::threeOfFive()
{
    QFETCH(Button, answer);
    start("[HTML]\r\nSavingPath=" + album().toUtf8() + "\r\n");
    // A page of an earlier album is replaced without a question.
    writeBytes(album() + QStringLiteral("/Heat.html"), "an earlier page");
    w->show();
    // Button5Click unticks every title, and then three are ticked by row.
    w->Button5Click();
    for (int row : {0, 2, 3}) // Alien, Chicago, Heat
        w->MovieListEdit->setChecked(row, true);
    env->prompts.answer(PromptType::Message, answer);
    // A zero-interval timer samples the progress bar while Button8's click runs; samples can only
    // be taken if the creation lets the event loop turn while it works.
    int progressMaximum = 0;
    bool progressShown = false;
    QTimer probe;
    connect(&probe, &QTimer::timeout, this, [&] {
        progressShown = progressShown || w->ProgressBar1->isVisible();
        progressMaximum = w->ProgressBar1->maximum();
    });
    probe.start(0);
    w->Button8->click();
    probe.stop();

    const QStringList index = pageLines(album() + QStringLiteral("/index.html"));
    // Fourteen head lines, four for each of the three entries and one closing line: 14 + 12 + 1 =
    // 27.
    QCOMPARE(index.size(), 14 + 12 + 1);
    // Each entry points at the title's poster in the films folder, Chicago's too, although that
    // file does not exist.
    QStringList expected = indexPageHead();
    for (const char* title : {"Alien", "Chicago", "Heat"})
        expected +=
            indexPageEntry(QLatin1String(title),
                           fileAddress(films() + QLatin1Char('/') + QLatin1String(title) + QStringLiteral(".jpg")));
    expected << indexPageClosing();
    QCOMPARE(index, expected);

    // Only the ticked titles get pages, Heat.html was overwritten, and no other file, hidden ones
    // included, is left in the folder.
    QCOMPARE(QDir(album()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{"Alien.html", "Chicago.html", "Heat.html", "index.html"}));
    const QStringList heat = pageLines(album() + QStringLiteral("/Heat.html"));
    // The Heat page links its poster and index.html and lists the info text line by line: the ten
    // lines record() wrote.
    QCOMPARE(heat,
             titlePage(QStringLiteral("Heat"), fileAddress(films() + QStringLiteral("/Heat.jpg")),
                       fileAddress(album() + QStringLiteral("/index.html")),
                       {"Heat", "", "TYPE", "movie", "", "PLOT", "The plot of Heat", "", "ANY", ""}));

    // One Creating and Done pair per ticked title while the index is made, then one created line
    // per page, between start and finish stamps.
    QCOMPARE(logLines(w),
             (QStringList{
                 "*** Starting Date-Time: " + dateTime() + " ***",
                 "Creating Index...",
                 "Creating Alien entry...",
                 "...Done.",
                 "Creating Chicago entry...",
                 "...Done.",
                 "Creating Heat entry...",
                 "...Done.",
                 "Creating pages...",
                 "Alien.html created.",
                 "Chicago.html created.",
                 "Heat.html created.",
                 "*** Finished Date-Time: " + dateTime() + " ***",
             }));
    QVERIFY(progressShown);
    // The maximum the bar reached during a three-title creation.
    QCOMPARE(progressMaximum, 8);
    QVERIFY(w->ProgressBar1->isHidden());
    QVERIFY(w->Button8->isVisible());
    QCOMPARE(env->prompts.texts(), QStringList{kFinalQuestion});
    // The final question offers Yes and No; Yes hands the shell the index as a file URL, No opens
    // nothing.
    QCOMPARE(env->prompts.calls.last().buttons, Button::Yes | Button::No);
    QCOMPARE(env->shell.opened,
             answer == Button::Yes ? QStringList{QUrl::fromLocalFile(album() + "/index.html").toString()}
                                   : QStringList());
}

// Rows vary the name typed, how the request is closed and the folder chosen; a name that climbs
// out of the folder falls back to index.html and adds one log line.
void TestAlbum::filteredAlbum_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("byFrame");
    QTest::addColumn<bool>("otherFolder");
    QTest::addColumn<QString>("indexFile");
    QTest::addColumn<QString>("extraLog");
    QTest::newRow("named Westerns") << "Westerns" << false << false << "Westerns.html"
                                    << "";
    QTest::newRow("name left at index") << "index" << false << false << "index.html"
                                        << "";
    QTest::newRow("name cleared") << "" << false << false << "index.html"
                                  << "";
    QTest::newRow("request closed by its frame") << "Westerns" << true << false << "Westerns.html"
                                                 << "";
    QTest::newRow("name leaving the folder") << "../Westerns" << false << false << "index.html"
                                             << "../Westerns is not a file name; the index is written as index.html.";
    QTest::newRow("another folder chosen in the request") << "Westerns" << false << true << "Westerns.html"
                                                          << "";
}

void TestAlbum::filteredAlbum()
{
    QFETCH(QString, name);
    QFETCH(bool, byFrame);
    QFETCH(bool, otherFolder);
    QFETCH(QString, indexFile);
    QFETCH(QString, extraLog);
    start("[HTML]\r\nSavingPath=" + album().toUtf8() + "\r\n");
    w->show();
    // Titles from a filtered list arrive unticked: nothing to make yet.
    w->receiveFilteredTitles({QStringLiteral("Braveheart"), QStringLiteral("Unforgiven")});
    QCOMPARE(w->Label2->text(), kFiltered);
    // The none-ticked warning is answered with Abort, and no index is written.
    env->prompts.answer(PromptType::Message, Button::Abort);
    w->Button8Click();
    QCOMPARE(env->prompts.texts(), QStringList{kNoneTicked});
    QVERIFY(!QFileInfo::exists(album() + QStringLiteral("/index.html")));

    env->prompts.clear();
    // Button4Click ticks both filtered titles, as the eight entry lines of the index below bear
    // out.
    w->Button4Click();
    const QString folder = otherFolder ? env->root() + QStringLiteral("/westerns") : QString();
    if (otherFolder)
        QVERIFY(QDir().mkpath(folder));
    const QString written = otherFolder ? folder : album();
    // Form13 is the name request; its folder box starts at the album path.
    TForm13* request = env->forms->Form13;
    QCOMPARE(request->Edit2->text(), album());
    // The answer is armed before Button8Click, which only returns after the request has been
    // answered.
    answerNameRequest(w, request, name, folder, byFrame);
    // Yes to the final question opens the index, which the shell check below records.
    env->prompts.answer(PromptType::Message, Button::Yes);
    w->Button8Click();

    QVERIFY(!request->isVisible());
    QVERIFY(!w->waitingForName());
    QVERIFY(QFileInfo::exists(written + QLatin1Char('/') + indexFile));
    // Fourteen head lines, four for each of the two titles and one closing line.
    QCOMPARE(pageLines(written + QLatin1Char('/') + indexFile).size(), 14 + 8 + 1);
    // A named index takes the place of index.html instead of sitting beside it.
    if (indexFile != QLatin1String("index.html"))
        QVERIFY(!QFileInfo::exists(written + QStringLiteral("/index.html")));
    // Title pages lie beside the index and lead back to index.html, whatever the index is called.
    const QStringList page = pageLines(written + QStringLiteral("/Unforgiven.html"));
    QVERIFY(page.size() > 3);
    // The third line from the end of a title page holds the back button form.
    QCOMPARE(page.at(page.size() - 3),
             "<center><form action=\"" + fileAddress(written + "/index.html") +
                 "\"> <button type=\"submit\">Back to Index</button></form><center>");
    QCOMPARE(env->shell.opened, QStringList{fileAddress(written + QLatin1Char('/') + indexFile)});
    const QStringList log = logLines(w);
    // Start stamp and Creating Index, a pair per title, the optional fallback line, Creating
    // pages, a created line per page and the finish stamp: 2 + 4 + 0 or 1 + 1 + 2 + 1.
    QCOMPARE(log.size(), 2 + 4 + (extraLog.isEmpty() ? 0 : 1) + 1 + 2 + 1);
    if (!extraLog.isEmpty())
        QVERIFY(log.contains(extraLog));
    // The request keeps its name for the next album.
    QCOMPARE(request->Edit1->text(), name);
}

// Button5 unticks everything, so creation stops at an Information box offering only Abort; the
// earlier log is still cleared, nothing is written and the bar stays hidden.
void TestAlbum::nothingTicked()
{
    start("[HTML]\r\nSavingPath=" + album().toUtf8() + "\r\n");
    w->Memo3->setPlainText(QStringLiteral("the last album's log"));
    w->Button5->click();
    env->prompts.answer(PromptType::Message, Button::Abort);
    w->Button8->click();
    QCOMPARE(env->prompts.texts(), QStringList{kNoneTicked});
    QCOMPARE(env->prompts.calls.first().kind, MessageKind::Information);
    QCOMPARE(env->prompts.calls.first().buttons, Buttons(Button::Abort));
    QVERIFY(w->Memo3->toPlainText().isEmpty());
    QVERIFY(w->ProgressBar1->isHidden());
    QVERIFY(QDir(album()).isEmpty());
}

void TestAlbum::launchAndShortcut_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("indexExists");
    QTest::addColumn<bool>("shortcutExists");
    QTest::newRow("launch, index present") << "launch" << true << false;
    QTest::newRow("launch, index absent") << "launch" << false << false;
    QTest::newRow("shortcut, index present") << "shortcut" << true << false;
    QTest::newRow("shortcut, index absent") << "shortcut" << false << false;
    QTest::newRow("shortcut already on the desktop") << "shortcut" << true << true;
}

// Only index.html counts for both buttons, so Westerns.html alone would not do.
void TestAlbum::launchAndShortcut()
{
    QFETCH(QString, button);
    QFETCH(bool, indexExists);
    QFETCH(bool, shortcutExists);
    start("[HTML]\r\nSavingPath=" + album().toUtf8() + "\r\n");
    const QString index = album() + QStringLiteral("/index.html");
    if (indexExists)
        writeBytes(index, "<!DOCTYPE html>\r\n");
    // A filtered album under another name does not count: these buttons look for index.html.
    writeBytes(album() + QStringLiteral("/Westerns.html"), "<!DOCTYPE html>\r\n");
    // The shortcut is named after the index file plus .desktop, in the shell's desktop folder.
    const QString shortcut = env->shell.desktop + QStringLiteral("/index.html.desktop");
    if (shortcutExists)
        writeBytes(shortcut, "someone else's launcher");

    // Only the cases that prompt get an answer: a missing index gives a plain notice from either
    // button, a new shortcut an Ok information box; an unused answer would fail cleanup.
    const bool launch = button == QLatin1String("launch");
    if (!indexExists)
        env->prompts.answer(PromptType::Plain);
    else if (!launch && !shortcutExists)
        env->prompts.answer(PromptType::Message, Button::Ok);
    launch ? w->Button12->click() : w->Button11->click();

    if (!indexExists) {
        QCOMPARE(env->prompts.texts(), QStringList{index + QStringLiteral(" does not exist")});
        QCOMPARE(env->prompts.calls.first().type, PromptType::Plain);
        QVERIFY(env->shell.opened.isEmpty());
        QVERIFY(!QFileInfo::exists(shortcut));
        return;
    }
    if (launch) {
        // Launch hands the shell the plain path, not a file URL as after creation.
        QCOMPARE(env->shell.opened, QStringList{index});
        QVERIFY(env->prompts.calls.isEmpty());
        return;
    }
    if (shortcutExists) {
        QVERIFY(env->prompts.calls.isEmpty());
        QCOMPARE(fileBytes(shortcut), QByteArray("someone else's launcher"));
        return;
    }
    QCOMPARE(env->prompts.texts(), QStringList{"Shortcut (index.html) created on the desktop successfully"});
    QCOMPARE(env->prompts.calls.first().kind, MessageKind::Information);
    // The new launcher's Path entry names the album folder.
    QVERIFY(QString::fromUtf8(fileBytes(shortcut)).contains(QStringLiteral("Path=") + album()));
}

void TestAlbum::refreshAndLoadedList()
{
    start("[HTML]\r\nSavingPath=" + album().toUtf8() + "\r\n");
    const QString list = env->root() + QStringLiteral("/westerns.list");
    // A filtered list holds file names; loaded, it shows titles without .txt, in the list's own
    // order and unticked.
    QVERIFY(writeFilteredList(list, {QStringLiteral("Unforgiven.txt"), QStringLiteral("Heat.txt")}));
    env->prompts.choose(PromptType::OpenFile, list);
    w->Button14->click();
    QCOMPARE(w->MovieListEdit->entries(), (QStringList{"Unforgiven", "Heat"}));
    QCOMPARE(w->MovieListEdit->checkedCount(), 0);
    QCOMPARE(w->Label2->text(), kFiltered);

    // A cancelled load keeps the list.
    env->prompts.cancel(PromptType::OpenFile);
    w->Button14->click();
    QCOMPARE(w->MovieListEdit->count(), 2);

    // Refresh brings back the whole collection, newest files too, all ticked.
    writeBytes(films() + QStringLiteral("/Zodiac.txt"), record(QStringLiteral("Zodiac"), QStringLiteral("SF")));
    // Notes.TXT is listed as a title, so the extension is matched regardless of case.
    writeBytes(films() + QStringLiteral("/Notes.TXT"), "notes");
    writeBytes(films() + QStringLiteral("/Zodiac.jpg"), pictureBytes("JPEG"));
    // A row is selected first so the refresh can be seen turning both tick buttons off again.
    w->MovieListEdit->selectRow(0);
    w->MovieListEditClick();
    QVERIFY(w->Button6->isEnabled());
    w->Button3->click();
    QCOMPARE(w->MovieListEdit->entries(),
             (QStringList{"Alien", "Braveheart", "Chicago", "Heat", "Notes", "Unforgiven", "Zodiac"}));
    QCOMPARE(w->MovieListEdit->checkedCount(), 7);
    QCOMPARE(w->Label2->text(), kWhole);
    QVERIFY(!w->Button6->isEnabled() && !w->Button7->isEnabled());

    // A changed album path lists the collection anew as well.
    w->receiveFilteredTitles({QStringLiteral("Heat")});
    // Button9 sets the album path to the application folder and drops the one-title filter.
    w->Button9->click();
    QCOMPARE(w->Edit1->text(), env->appFolder());
    QCOMPARE(w->MovieListEdit->count(), 7);
    QCOMPARE(w->Label2->text(), kWhole);
}

void TestAlbum::previewAndSingleTicks()
{
    start("[HTML]\r\nSavingPath=" + album().toUtf8() + "\r\n");
    w->show();
    w->Button5Click();
    // Heat has its poster; Chicago has none.
    w->MovieListEdit->selectRow(3);
    w->MovieListEditClick();
    QVERIFY(w->Image1->hasPicture());
    QVERIFY(w->Memo1->toPlainText().contains(QStringLiteral("The plot of Heat")));
    QVERIFY(w->Button6->isEnabled() && w->Button7->isEnabled());
    QCOMPARE(w->MovieListEdit->checkedCount(), 0); // previewing ticks nothing
    // Button6 ticks the selected row and Button7 unticks it: Chicago is ticked then unticked,
    // leaving only Heat, row 3.
    w->Button6->click();
    QVERIFY(w->MovieListEdit->isChecked(3));
    w->MovieListEdit->selectRow(2);
    w->MovieListEditClick();
    QVERIFY(!w->Image1->hasPicture());
    QVERIFY(w->Memo1->toPlainText().contains(QStringLiteral("The plot of Chicago")));
    w->Button6->click();
    w->Button7->click();
    QCOMPARE(w->MovieListEdit->checkedRows(), QList<int>{3});
    // A record gone since the list was made clears the preview.
    QFile::remove(films() + QStringLiteral("/Alien.txt"));
    QFile::remove(films() + QStringLiteral("/Alien.jpg"));
    w->MovieListEdit->selectRow(0);
    w->MovieListEditClick();
    QVERIFY(!w->Image1->hasPicture());
    QVERIFY(w->Memo1->toPlainText().isEmpty());
    // With no selection, clicking the list turns both tick buttons off; nothing in this test
    // raises a prompt.
    w->MovieListEdit->clearSelection();
    w->MovieListEditClick();
    QVERIFY(!w->Button6->isEnabled() && !w->Button7->isEnabled());
    QVERIFY(env->prompts.calls.isEmpty());
}

// Each of the three path buttons is tried with each answer to the portable-mode question.
void TestAlbum::portableCheck_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<Button>("answer");
    for (const char* button : {"Select Folder", "Load saved path", "Save Path"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, No").arg(QLatin1String(button))))
            << QString::fromLatin1(button) << Button::No;
        QTest::newRow(qPrintable(QStringLiteral("%1, Yes").arg(QLatin1String(button))))
            << QString::fromLatin1(button) << Button::Yes;
    }
}

void TestAlbum::portableCheck()
{
    QFETCH(QString, button);
    QFETCH(Button, answer);
    start("[HTML]\r\nSavingPath=" + album().toUtf8() + "\r\n");
    env->forms->state.setPortable(true);
    w->show();
    // In portable mode the path shows the Album folder beside the program instead of the saved
    // path.
    const QString portablePath = env->appFolder() + QStringLiteral("Album");
    QCOMPARE(w->Edit1->text(), portablePath);
    // The ini is kept to prove that No writes nothing.
    const QByteArray iniBefore = env->readIni();
    const QString picked = env->root() + QStringLiteral("/picked");

    // Yes leads to one more prompt for two buttons: the folder picker for Select Folder and the
    // saved notice for Save Path; Load saved path asks nothing more.
    env->prompts.answer(PromptType::Message, answer);
    if (answer == Button::Yes) {
        if (button == QLatin1String("Select Folder"))
            env->prompts.choose(PromptType::Folder, picked);
        else if (button == QLatin1String("Save Path"))
            env->prompts.answer(PromptType::Plain, Button::Ok);
    }
    if (button == QLatin1String("Select Folder"))
        w->Button2->click();
    else if (button == QLatin1String("Load saved path"))
        w->Button10->click();
    else
        w->Button1->click();

    QCOMPARE(env->prompts.calls.first().text, kAlbumPortableQuestion);
    QCOMPARE(env->prompts.calls.first().buttons, Button::Yes | Button::No);
    // No leaves portable mode on, the path and the ini untouched, and asks nothing else.
    if (answer == Button::No) {
        QCOMPARE(env->prompts.calls.size(), 1);
        QVERIFY(env->forms->state.portable());
        QCOMPARE(w->Edit1->text(), portablePath);
        QCOMPARE(env->readIni(), iniBefore);
        return;
    }
    QVERIFY(!env->forms->state.portable());
    QCOMPARE(w->Label6->text(), QStringLiteral("Portable mode off"));
    if (button == QLatin1String("Select Folder")) {
        // Portable mode goes off first (the saved path comes back), then the picker starts there.
        QCOMPARE(env->prompts.calls.at(1).type, PromptType::Folder);
        QCOMPARE(w->Edit1->text(), picked);
    } else {
        // Turning portable mode off brings back the saved [HTML] path, the album folder.
        QCOMPARE(w->Edit1->text(), album());
    }
    if (button == QLatin1String("Save Path")) {
        QCOMPARE(env->prompts.texts().last(), QStringLiteral("Local HTML page folder path is saved."));
        // Save Path writes the restored album path under [HTML].
        QVERIFY(env->readIni().contains("[HTML]\r\nSavingPath=" + album().toUtf8() + "\r\n"));
    }
}

void TestAlbum::applicationFolderIsSavedWithItsSeparator()
{
    start("[HTML]\r\nSavingPath=" + album().toUtf8() + "\r\n");
    // Button9 puts the application folder in the path and Button1 saves it; the ini must keep the
    // final slash.
    w->Button9->click();
    env->prompts.answer(PromptType::Plain, Button::Ok);
    w->Button1->click();
    QVERIFY(env->readIni().contains("[HTML]\r\nSavingPath=" + env->appFolder().toUtf8() + "\r\n"));
    QVERIFY(env->appFolder().endsWith(QLatin1Char('/')));

    // "Open Folder" shows the folder as it is written; "Load saved path" brings it back.
    w->Button13->click();
    // The folder handed to the file manager keeps its final slash too.
    QCOMPARE(env->shell.explored, QStringList{env->appFolder()});
    w->Edit1->setText(album());
    w->Button10->click();
    QCOMPARE(w->Edit1->text(), env->appFolder());
}

// Each row breaks the creation one way and names a fragment the error text must contain.
void TestAlbum::creationFailures_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("reason");
    QTest::newRow("album folder missing") << "missing album"
                                          << "No such file or directory";
    QTest::newRow("album folder read-only") << "read-only album"
                                            << "Permission denied";
    QTest::newRow("an info text gone") << "text gone"
                                       << "No such file or directory";
    QTest::newRow("an info text is a folder") << "text is a folder"
                                              << "it is a folder";
}

void TestAlbum::creationFailures()
{
    QFETCH(QString, failure);
    QFETCH(QString, reason);
    start("[HTML]\r\nSavingPath=" + album().toUtf8() + "\r\n");
    w->show();
    // Held only across the click, then reset before the checks.
    std::unique_ptr<ReadOnlyFolder> readOnly;
    if (failure == QLatin1String("missing album")) {
        QVERIFY(QDir(album()).removeRecursively());
    } else if (failure == QLatin1String("read-only album")) {
        readOnly = std::make_unique<ReadOnlyFolder>(album());
        // Where the folder cannot be made read-only the row is skipped instead of failing.
        if (!readOnly->effective())
            QSKIP("The folder cannot be made read-only here");
    } else {
        // Chicago, the third title, cannot be read when its page is due.
        QVERIFY(QFile::remove(films() + QStringLiteral("/Chicago.txt")));
        // A folder under Chicago.txt's name makes the read fail because it is a folder, not
        // because it is missing.
        if (failure == QLatin1String("text is a folder"))
            QVERIFY(QDir().mkpath(films() + QStringLiteral("/Chicago.txt")));
    }
    // The single Ok answers the error box; no final question follows.
    env->prompts.answer(PromptType::Message, Button::Ok);
    w->Button8->click();
    readOnly.reset();

    QCOMPARE(env->prompts.calls.size(), 1); // the failure, and no final question
    QCOMPARE(env->prompts.calls.first().kind, MessageKind::Error);
    QVERIFY2(env->prompts.calls.first().text.contains(reason), qPrintable(env->prompts.calls.first().text));
    QVERIFY(w->ProgressBar1->isHidden());
    QVERIFY(w->Button8->isVisible());
    const QStringList log = logLines(w);
    // Both album rows fail when the index is written: the entries were logged, the last line is
    // ...Done., the error names the album path and the folder is gone or empty.
    if (failure.endsWith(QLatin1String("album"))) {
        QVERIFY2(env->prompts.calls.first().text.contains(album()), qPrintable(env->prompts.calls.first().text));
        QCOMPARE(log.last(), QStringLiteral("...Done."));
        QVERIFY(!QFileInfo::exists(album()) || QDir(album()).isEmpty());
        return;
    }
    // The index and the pages before the unreadable text stay; the log ends with the last one.
    QCOMPARE(QDir(album()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{"Alien.html", "Braveheart.html", "index.html"}));
    QCOMPARE(log.last(), QStringLiteral("Braveheart.html created."));
    QVERIFY(env->prompts.calls.first().text.contains(QStringLiteral("Chicago.txt")));
}

// Titles with the characters that break naive pages, texts that are binary, empty or large, a poster
// missing: every page parses as HTML and every link leads to its file.
void TestAlbum::oddTitlesAndTextsMakeWorkingPages()
{
    // xmllint parses the pages as HTML and answers XPath queries, so the pages are checked by a
    // parser independent of the program.
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    QVERIFY2(!xmllint.isEmpty(), "xmllint (libxml2-utils) is needed; the test command installs it");
    // The five standard records are removed so only the odd titles are listed.
    QVERIFY(QDir(films()).removeRecursively());
    QVERIFY(QDir().mkpath(films()));
    // Titles carry &, #, %, <, quotes, an accent, leading dots and ?, each of which must be
    // escaped in HTML or encoded in a link.
    const QStringList titles{
        QStringLiteral("Tom & Jerry"),     QStringLiteral("#9"),
        QStringLiteral("100% Wolf"),       QStringLiteral("<Blink>"),
        QStringLiteral("\"Quoted\" it's"), QStringLiteral("Amélie Poulain"),
        QStringLiteral("..Dots"),          QStringLiteral("Why? Because"),
        QStringLiteral("Binary"),          QStringLiteral("Empty"),
        QStringLiteral("Large"),
    };
    for (const QString& title : titles) {
        QByteArray text = record(title, QStringLiteral("<i>plot</i> & more"));
        if (title == QLatin1String("Binary")) {
            text.clear();
            // 4096 bytes cycling through all byte values: 37 shares no factor with 256, so each
            // value appears 16 times.
            for (int i = 0; i < 4096; ++i)
                text += char(i * 37 % 256);
        } else if (title == QLatin1String("Empty")) {
            text.clear();
        } else if (title == QLatin1String("Large")) {
            // Over 5 MiB of x followed by one short line, to check a large text is written whole.
            text = QByteArray(5 * 1024 * 1024, 'x') + "\r\nlast line\r\n";
        }
        writeBytes(films() + QLatin1Char('/') + title + QStringLiteral(".txt"), text);
        if (title != QLatin1String("#9")) // one poster missing
            writeBytes(films() + QLatin1Char('/') + title + QStringLiteral(".jpg"), pictureBytes("JPEG"));
    }
    // An album folder whose path itself needs encoding.
    const QString folder = env->root() + QStringLiteral("/my #1 album?");
    QVERIFY(QDir().mkpath(folder));
    start("[HTML]\r\nSavingPath=" + folder.toUtf8() + "\r\n");
    QCOMPARE(w->MovieListEdit->count(), titles.size());
    env->prompts.answer(PromptType::Message, Button::No);
    w->Button8->click();
    QCOMPARE(env->prompts.texts(), QStringList{kFinalQuestion});

    // Runs xmllint with --html --xpath on one page and returns its standard output, waiting up to
    // 60 seconds.
    auto query = [&](const QString& page, const QString& xpath) {
        QProcess lint;
        lint.start(xmllint, {QStringLiteral("--html"), QStringLiteral("--xpath"), xpath, page});
        lint.waitForFinished(60000);
        return QString::fromUtf8(lint.readAllStandardOutput());
    };
    // xmllint prints each matched attribute as name="value"; the values are collected and their
    // character references undone.
    auto attributes = [&](const QString& page, const QString& xpath) {
        const QString out = query(page, xpath);
        QStringList values;
        // &amp; is undone last, so a value holding &amp;lt; becomes &lt; and not <.
        static const QRegularExpression attribute(QStringLiteral("\\w+=\"([^\"]*)\""));
        // The values come serialized again: references stand for the characters that need them.
        for (auto it = attribute.globalMatch(out); it.hasNext();)
            values << it.next()
                          .captured(1)
                          .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                          .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                          .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                          .replace(QStringLiteral("&#39;"), QStringLiteral("'"))
                          .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        return values;
    };
    const QString index = folder + QStringLiteral("/index.html");
    // One link per title, and each must resolve against the album folder to an existing page.
    const QStringList links = attributes(index, QStringLiteral("//a/@href"));
    QCOMPARE(links.size(), titles.size());
    for (const QString& link : links) {
        // The parser gives the link as written: a relative, percent-encoded file name.
        const QUrl resolved = QUrl::fromLocalFile(folder + QLatin1Char('/')).resolved(QUrl(link));
        QVERIFY2(QFileInfo(resolved.toLocalFile()).isFile(), qPrintable(link));
    }
    QStringList linked;
    // Decoding each link and dropping .html, five characters, gives back the titles in list order.
    for (const QString& link : links)
        linked << QUrl::fromPercentEncoding(link.toUtf8()).chopped(5);
    QCOMPARE(linked, w->MovieListEdit->entries());

    const QStringList posters = attributes(index, QStringLiteral("//img/@src"));
    QCOMPARE(posters.size(), titles.size());
    // Poster addresses point into the films folder; for #9 the address is written although the
    // file does not exist.
    for (int i = 0; i < posters.size(); ++i) {
        const QString poster = QUrl(posters.at(i).trimmed()).toLocalFile();
        QCOMPARE(poster, films() + QLatin1Char('/') + linked.at(i) + QStringLiteral(".jpg"));
        QCOMPARE(QFileInfo(poster).isFile(), linked.at(i) != QLatin1String("#9"));
    }
    for (const QString& title : titles) {
        // Page files keep the title as their name; the h1 check drops the single newline xmllint
        // prints after a string result.
        const QString page = folder + QLatin1Char('/') + title + QStringLiteral(".html");
        QVERIFY2(QFileInfo(page).isFile(), qPrintable(page));
        const QStringList back = attributes(page, QStringLiteral("//form/@action"));
        QCOMPARE(back.size(), 1);
        // Each page has exactly one back form and it leads to index.html.
        QCOMPARE(QUrl(back.first()).toLocalFile(), index);
        // The parser reads the escaped title back as the title itself.
        QCOMPARE(query(page, QStringLiteral("string(//h1)")).chopped(1), title);
    }
    // The escaped text reads back as written.
    QVERIFY(QString::fromUtf8(fileBytes(folder + QStringLiteral("/Tom & Jerry.html")))
                .contains(QStringLiteral("<p>&lt;i&gt;plot&lt;/i&gt; &amp; more</p>")));
    // The large text is copied whole, more than 5 MiB, down to its final line.
    QVERIFY(fileBytes(folder + QStringLiteral("/Large.html")).size() > 5 * 1024 * 1024);
    QVERIFY(fileBytes(folder + QStringLiteral("/Large.html")).contains("<p>last line</p>"));
    // An empty info text still makes a page, of 16 lines.
    QCOMPARE(pageLines(folder + QStringLiteral("/Empty.html")).size(), 16);
}

QTEST_MAIN(TestAlbum)
#include "tst_album.moc"
