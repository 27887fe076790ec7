// The backup window driven as a user drives it: the list, its filter and search, the archive's name,
// the backup itself (the archive opened again and compared file by file), its failures and the close
// warnings while it runs.

#include "BackupRestore.h"
#include "CheckableList.h"
#include "FilteredList.h"
#include "Main.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

using namespace Cinvara;
using namespace Cinvara::Test;

namespace {

// The exact warning text expected when a close is asked for during a backup;
// closeWarningsWhileRunning expects it three times.
const QString kInProgress = QStringLiteral("A backup of you file is in progress. Please do not interrupt the backup "
                                           "to avoid corruption of the backup file or worse.");

// The files of an archive, extracted by the system's unzip, by name.
QMap<QString, QByteArray> extracted(const QString& archive, const QString& into)
{
    // An empty map stands for failure. If unzip cannot run, takes longer than 60 seconds or exits
    // nonzero, nothing is read, so comparisons against expected contents fail instead of passing.
    QMap<QString, QByteArray> files;
    QDir().mkpath(into);
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"),
                {QStringLiteral("-o"), QStringLiteral("-q"), archive, QStringLiteral("-d"), into});
    if (!unzip.waitForFinished(60000) || unzip.exitCode() != 0)
        return files;
    // Only plain files at the top of the target folder are read, hidden ones included, so an entry
    // unpacked into a sub-folder would not appear in the map.
    for (const QString& name : QDir(into).entryList(QDir::Files | QDir::Hidden))
        files.insert(name, fileBytes(into + QLatin1Char('/') + name));
    return files;
}

// Random bytes differ on every run, so an archive that truncated, mixed up or reused contents
// could not match the expected files by chance.
QByteArray noise(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& c : bytes)
        c = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

} // namespace

class TestBackup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listingAndFilter_data();
    void listingAndFilter();
    void search_data();
    void search();
    void archiveName();
    void generatedName();
    void nothingTicked();
    void overwriteQuestion_data();
    void overwriteQuestion();
    void backupOpensAgainFileByFile_data();
    void backupOpensAgainFileByFile();
    void failedBackup_data();
    void failedBackup();
    void filteredListBackup();
    void closeWarningsWhileRunning();

private:
    QString films() const { return env->root() + QStringLiteral("/films"); }
    QString outFolder() const { return env->root() + QStringLiteral("/out"); }
    TForm16* start();

    // A new environment is made in init and reset in cleanup, so files, settings and queued prompt
    // answers never carry over between test functions.
    std::unique_ptr<TestEnvironment> env;
    // Set only by start and cleared in cleanup; every test calls start before using it.
    TForm16* w = nullptr;
};

void TestBackup::initTestCase()
{
    // The archive checks unpack with the system's unzip, so the whole test case stops at once if
    // unzip cannot be found.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty(),
             "unzip is needed; the test command installs it");
    // Fixes the default locale for every test function before any window is created.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
}

void TestBackup::init()
{
    env = std::make_unique<TestEnvironment>();
    QVERIFY(QDir().mkpath(films()));
    QVERIFY(QDir().mkpath(outFolder()));
    // Five files: three texts (one with an upper-case extension), one poster, and a .doc that the
    // list must leave out. The listing and count checks rely on exactly these.
    writeBytes(films() + QStringLiteral("/Alien.txt"), "Alien\r\n\r\nTYPE\r\nmovie\r\n");
    writeBytes(films() + QStringLiteral("/Alien.jpg"), pictureBytes("JPEG"));
    writeBytes(films() + QStringLiteral("/Heat.txt"), "Heat\r\n\r\nTYPE\r\nmovie\r\n");
    writeBytes(films() + QStringLiteral("/Old.TXT"), "Old\r\n");
    writeBytes(films() + QStringLiteral("/notes.doc"), "not listed");
}

void TestBackup::cleanup()
{
    // Every queued answer must be used up; a leftover one means a prompt the test relied on never
    // appeared.
    if (env)
        QVERIFY2(env->prompts.pending() == 0, "The test scripted answers to prompts that never came");
    w = nullptr;
    env.reset();
}

TForm16* TestBackup::start()
{
    // The saving path is written before the windows start, because the backup window fills both
    // its source and destination boxes from it, as listingAndFilter checks.
    env->writeIni("[Settings]\r\nSavingPath=" + films().toUtf8() + "\r\n");
    w = env->start().Form16;
    return w;
}

void TestBackup::listingAndFilter_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("count");
    // Filter 0 lists texts and posters, 1 posters, 2 texts. notes.doc never appears, and the count
    // text follows the entries shown.
    QTest::newRow("text an poster") << 0 << QStringList{"Alien.jpg", "Alien.txt", "Heat.txt", "Old.TXT"}
                                    << "Collection count: 3 Text Info and 1 Poster";
    QTest::newRow("poster only keeps Old.TXT")
        << 1 << QStringList{"Alien.jpg", "Old.TXT"} << "Collection count: 1 Text Info and 1 Poster";
    QTest::newRow("text only") << 2 << QStringList{"Alien.txt", "Heat.txt", "Old.TXT"}
                               << "Collection count: 3 Text Info and 0 Poster";
}

void TestBackup::listingAndFilter()
{
    QFETCH(int, filter);
    QFETCH(QStringList, entries);
    QFETCH(QString, count);
    start();
    QCOMPARE(w->Edit2->text(), films());
    QCOMPARE(w->Edit5->text(), films());
    QCOMPARE(w->MovieListBackup->checkedCount(), 0);
    w->ComboBox1->setCurrentIndex(filter);
    // The change handler is called directly after setting the index, so the list is rebuilt before
    // the checks.
    w->ComboBox1Change();
    QCOMPARE(w->MovieListBackup->entries(), entries);
    QCOMPARE(w->Label3->text(), count);
    // Refresh keeps the filter; a folder gone leaves an empty list.
    w->Button1->click();
    QCOMPARE(w->MovieListBackup->entries(), entries);
    // Once the folder is gone, both the list and the two counts drop to zero.
    QVERIFY(QDir(films()).removeRecursively());
    w->Button1->click();
    QCOMPARE(w->MovieListBackup->count(), 0);
    QCOMPARE(w->Label3->text(), QStringLiteral("Collection count: 0 Text Info and 0 Poster"));
}

void TestBackup::search_data()
{
    QTest::addColumn<QString>("text");
    // Each row gives the search text, the answers queued for partial-match questions, the entries
    // those questions must name, and the entry left current.
    QTest::addColumn<QList<Button>>("answers");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QString>("highlighted");
    // The lower-case text matches Alien without any question, and the text file is chosen over the
    // poster of the same name.
    QTest::newRow("whole match, text before poster") << "alien" << QList<Button>{} << QStringList{} << "Alien.txt";
    // Partial matches are offered in list order: No stops at the entry just named, while Yes moves
    // on to the next one.
    QTest::newRow("partial, stop at the first")
        << "lie" << QList<Button>{Button::No} << QStringList{"Alien.jpg"} << "Alien.jpg";
    QTest::newRow("partial, go on") << "lie" << QList<Button>{Button::Yes, Button::No}
                                    << QStringList{"Alien.jpg", "Alien.txt"} << "Alien.txt";
    // With no match nothing is asked and no entry is left current.
    QTest::newRow("no match") << "zzz" << QList<Button>{} << QStringList{} << "";
}

void TestBackup::search()
{
    QFETCH(QString, text);
    QFETCH(QList<Button>, answers);
    QFETCH(QStringList, asked);
    QFETCH(QString, highlighted);
    start();
    // Row 2 is ticked before searching, so the last check can show that a search moves the current
    // entry without changing any tick.
    w->MovieListBackup->setChecked(2, true);
    for (Button answer : answers)
        env->prompts.answer(PromptType::Message, answer);
    w->Edit1->setText(text);
    w->Button5->click();
    QStringList questions;
    for (const QString& entry : asked)
        questions << QStringLiteral("Found partial match: ") + entry + QStringLiteral(". Search the next one?");
    QCOMPARE(env->prompts.texts(), questions);
    QCOMPARE(w->MovieListBackup->currentEntry(), highlighted);
    QCOMPARE(w->MovieListBackup->checkedRows(), QList<int>{2}); // searching ticks nothing
}

void TestBackup::archiveName()
{
    start();
    w->show();
    w->Edit4->clear();
    QVERIFY(!w->Button10->isEnabled());
    w->Edit4->setFocus();
    // ? and : are replaced by underscores while being typed, and any non-empty name enables
    // Button10.
    QTest::keyClicks(w->Edit4, QStringLiteral("a?b:c"));
    QCOMPARE(w->Edit4->text(), QStringLiteral("a_b_c"));
    QVERIFY(w->Button10->isEnabled());
    w->Button8->click();
    QVERIFY(w->Edit4->text().isEmpty());

    // Pasted text stays in the box as it is, but the archive lands in its folder under a clean name.
    w->Edit4->setText(QStringLiteral("../escape/attempt"));
    w->Edit5->setText(outFolder());
    // Button2Click comes before each backup in these tests; nothingTicked shows that without it
    // nothing is archived.
    w->Button2Click();
    env->prompts.answer(PromptType::Message, Button::Ok);
    w->Button10Click();
    // Four files: the three texts and the poster, since notes.doc is not listed.
    QCOMPARE(env->prompts.texts(), QStringList{"Backup verified: 4 files"});
    // The slashes of the pasted name become underscores only in the archive's file name, so the
    // archive stays in outFolder and no .zip appears in the environment root.
    QVERIFY(QFileInfo::exists(outFolder() + QStringLiteral("/.._escape_attempt.zip")));
    QCOMPARE(QDir(env->root()).entryList({QStringLiteral("*.zip")}), QStringList());
}

void TestBackup::generatedName()
{
    // env->now sets the generated name as day-month-year then hour-minute-second, each
    // zero-padded: 2 January 2027 at 3:04:05 gives 02-01-2027_03-04-05.
    env->now = QDateTime(QDate(2026, 12, 10), QTime(16, 23, 8));
    start();
    QCOMPARE(w->Edit4->text(), QStringLiteral("CVR_Backup_10-12-2026_16-23-08"));
    w->Button8Click();
    env->now = QDateTime(QDate(2027, 1, 2), QTime(3, 4, 5));
    // After Button8 clears the box, Button11 makes a new name from the current env->now.
    w->Button11->click();
    QCOMPARE(w->Edit4->text(), QStringLiteral("CVR_Backup_02-01-2027_03-04-05"));
}

void TestBackup::nothingTicked()
{
    start();
    // Abort answers the warning; only its text and its warning kind are checked.
    env->prompts.answer(PromptType::Message, Button::Abort);
    w->Button10->click();
    QCOMPARE(env->prompts.texts(),
             QStringList{"Nothing to archive. Please, select at least one item on the Info Search Collection list."});
    QCOMPARE(env->prompts.calls.first().kind, MessageKind::Warning);
    QVERIFY(QDir(films()).entryList({QStringLiteral("*.zip")}).isEmpty());
}

void TestBackup::overwriteQuestion_data()
{
    QTest::addColumn<Button>("answer");
    QTest::newRow("No leaves everything as it was") << Button::No;
    QTest::newRow("Yes replaces the archive") << Button::Yes;
}

void TestBackup::overwriteQuestion()
{
    QFETCH(Button, answer);
    start();
    w->show();
    w->Edit4->setText(QStringLiteral("Weekly"));
    const QString archive = films() + QStringLiteral("/Weekly.zip");
    // An older archive under the chosen name forces the overwrite question before anything is
    // written.
    writeBytes(archive, "an older archive");
    w->Button2Click();
    env->prompts.answer(PromptType::Message, answer);
    // Yes leads to a second prompt, the success message, so a second answer has to be queued.
    if (answer == Button::Yes)
        env->prompts.answer(PromptType::Message, Button::Ok);
    w->Button10Click();
    QCOMPARE(env->prompts.calls.first().text, QStringLiteral("Weeklyexists, do you want to overwrite the file?"));
    QCOMPARE(env->prompts.calls.first().buttons, Button::Yes | Button::No);
    // Whatever the answer, the window ends idle: progress widgets hidden, controls enabled and no
    // backup running.
    QVERIFY(w->pbProgress->isHidden() && w->Label13->isHidden() && w->Label16->isHidden());
    QVERIFY(w->Panel1->isEnabled() && w->Button10->isEnabled() && w->Button2->isEnabled() && w->Button9->isVisible());
    QVERIFY(!w->backupRunning());
    if (answer == Button::No) {
        // With No only the question was shown, and the old bytes remain.
        QCOMPARE(env->prompts.calls.size(), 1);
        QCOMPARE(fileBytes(archive), QByteArray("an older archive"));
        return;
    }
    // With Yes the archive is replaced by one that holds the four listed files.
    QCOMPARE(extracted(archive, env->root() + QStringLiteral("/x")).size(), 4);
}

void TestBackup::backupOpensAgainFileByFile_data()
{
    QTest::addColumn<QStringList>("names"); // the collection's files
    QTest::addColumn<QString>("percent"); // the last percentage shown
    // Pictures share one content and texts get 3000 random bytes each. This name-to-bytes map is
    // what the unpacked archive must equal exactly.
    QTest::newRow("ten entries") << QStringList{"A.txt", "A.jpg", "B.txt", "B.jpg", "C.txt",
                                                "C.jpg", "D.txt", "D.jpg", "E.txt", "E.jpg"}
                                 << "100% done ";
    QTest::newRow("one entry") << QStringList{"Only.txt"} << "100% done ";
    QTest::newRow("odd names") << QStringList{QStringLiteral("Amélie.txt"), "Tom & Jerry.txt", "#9.jpg",
                                              "Two  blanks.txt"}
                               << "100% done ";
}

void TestBackup::backupOpensAgainFileByFile()
{
    QFETCH(QStringList, names);
    QFETCH(QString, percent);
    // The folder is emptied first, so only this row's files are listed and archived.
    QVERIFY(QDir(films()).removeRecursively());
    QVERIFY(QDir().mkpath(films()));
    QMap<QString, QByteArray> expected;
    for (const QString& name : names) {
        expected.insert(name, name.endsWith(QLatin1String(".jpg")) ? pictureBytes("JPEG") : noise(3000));
        writeBytes(films() + QLatin1Char('/') + name, expected.value(name));
    }
    start();
    w->show();
    w->CheckBox1->setChecked(true); // the beep must not get in the way
    w->Button2->click();
    env->prompts.answer(PromptType::Message, Button::Ok);
    w->Button10->click();
    // Exactly one prompt, the success message, and its count equals the number of files in the
    // row.
    QCOMPARE(env->prompts.texts(), QStringList{QStringLiteral("Backup verified: %1 files").arg(names.size())});
    QCOMPARE(w->Label16->text(), percent);
    QVERIFY(w->pbProgress->isHidden() && !w->backupRunning() && w->Panel1->isEnabled());
    // The destination defaults to the films folder, so the archive is found there under the
    // generated name plus .zip.
    const QString archive = films() + QLatin1Char('/') + w->Edit4->text() + QStringLiteral(".zip");
    QCOMPARE(extracted(archive, env->root() + QStringLiteral("/x")), expected);
    // The archive in the collection folder is no entry of it.
    w->Button1->click();
    // The refresh lists as many entries as before, so the new .zip is not among them.
    QCOMPARE(w->MovieListBackup->count(), names.size());
}

void TestBackup::failedBackup_data()
{
    // Each row names a way to make the backup fail after the entries are ticked, and the part of
    // the error text that must appear. The read-only row asks for no particular name.
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("named"); // a part of the message
    QTest::newRow("a ticked file vanished") << "vanished"
                                            << "Heat.txt";
    QTest::newRow("a ticked file is a pipe") << "pipe"
                                             << "Heat.txt";
    QTest::newRow("read-only destination") << "read-only"
                                           << "";
}

void TestBackup::failedBackup()
{
    QFETCH(QString, failure);
    QFETCH(QString, named);
    start();
    w->Edit4->setText(QStringLiteral("Nightly"));
    w->Edit5->setText(outFolder());
    const QString archive = outFolder() + QStringLiteral("/Nightly.zip");
    writeBytes(archive, "an older archive");
    w->Button2Click();
    // readOnly is reset right after the backup, before the folder is inspected.
    std::unique_ptr<ReadOnlyFolder> readOnly;
    if (failure == QLatin1String("vanished")) {
        QVERIFY(QFile::remove(films() + QStringLiteral("/Heat.txt")));
    } else if (failure == QLatin1String("pipe")) {
        QVERIFY(QFile::remove(films() + QStringLiteral("/Heat.txt")));
        // mkfifo puts a named pipe where the ticked text file was; the error is still expected to
        // name Heat.txt.
        QCOMPARE(QProcess::execute(QStringLiteral("mkfifo"), {films() + QStringLiteral("/Heat.txt")}), 0);
    } else {
        readOnly = std::make_unique<ReadOnlyFolder>(outFolder());
        // Where the folder cannot actually be made read-only, the row is skipped instead of being
        // counted as a pass.
        if (!readOnly->effective())
            QSKIP("The destination cannot be made read-only here");
    }
    // The answers are used in order: first the overwrite question, then the error message.
    env->prompts.answer(PromptType::Message, Button::Yes); // overwrite
    env->prompts.answer(PromptType::Message, Button::Ok); // the failure
    w->Button10Click();
    readOnly.reset();
    // Exactly two prompts means that no success message came after the failure.
    QCOMPARE(env->prompts.calls.size(), 2);
    const PromptCall& told = env->prompts.calls.last();
    QCOMPARE(told.kind, MessageKind::Error);
    QVERIFY2(told.text.startsWith(QLatin1String("The backup failed: ")), qPrintable(told.text));
    QVERIFY2(told.text.contains(named), qPrintable(told.text));
    // No partial archive, and the older one untouched.
    QCOMPARE(QDir(outFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"Nightly.zip"});
    QCOMPARE(fileBytes(archive), QByteArray("an older archive"));
    QVERIFY(!w->backupRunning() && w->Panel1->isEnabled() && w->pbProgress->isHidden());
}

void TestBackup::filteredListBackup()
{
    start();
    const QString list = env->root() + QStringLiteral("/two.list");
    // A list file with two names is offered to the OpenFile prompt that Button6 opens.
    QVERIFY(writeFilteredList(list, {QStringLiteral("Alien.txt"), QStringLiteral("Heat.txt")}));
    env->prompts.choose(PromptType::OpenFile, list);
    w->Button6->click();
    QCOMPARE(w->MovieListBackup->entries(), (QStringList{"Alien.txt", "Heat.txt"}));
    // A filtered list changes the count text and counts texts only.
    QCOMPARE(w->Label3->text(), QStringLiteral("Collection count: 2 Text (Filtered list)"));
    // While a filtered list is shown, both Button2 and Button6 are disabled.
    QVERIFY(!w->Button2->isEnabled() && !w->Button6->isEnabled());
    // Another window performs the click even though the button is off.
    w->Button2Click();
    env->prompts.answer(PromptType::Message, Button::Ok);
    w->Button10Click();
    QCOMPARE(env->prompts.texts().last(), QStringLiteral("Backup verified: 2 files"));
    const QString archive = films() + QLatin1Char('/') + w->Edit4->text() + QStringLiteral(".zip");
    QCOMPARE(extracted(archive, env->root() + QStringLiteral("/x")).keys(), (QStringList{"Alien.txt", "Heat.txt"}));
    // After the backup both buttons are enabled again.
    QVERIFY(w->Button2->isEnabled() && w->Button6->isEnabled());
}

// Closing this window during a backup warns twice and hides it; the backup goes on. The main window
// refuses to close meanwhile.
void TestBackup::closeWarningsWhileRunning()
{
    // Enough data for the backup to outlast the closes asked for below.
    for (int i = 0; i < 40; ++i)
        writeBytes(films() + QStringLiteral("/Big %1.txt").arg(i), noise(512 * 1024));
    // Forty texts of 512 KiB each, plus the four files from init.
    start();
    w->show();
    w->Button2Click();
    bool sawRunning = false;
    // The zero-delay timer fires once the backup started below lets events run, so the lambda sees
    // the window mid-backup. A failing QVERIFY returns only from the lambda, and sawRunning shows
    // that the lambda ran at all.
    QTimer::singleShot(0, w, [&] {
        sawRunning = w->backupRunning();
        // During the backup the start button and the panel are off, while Button7, Button11, Edit4
        // and CheckBox1 stay usable.
        QVERIFY(!w->Button10->isEnabled() && !w->Panel1->isEnabled() && w->Button7->isEnabled() &&
                w->Button11->isEnabled() && w->Edit4->isEnabled() && w->CheckBox1->isEnabled());
        QVERIFY(w->pbProgress->isVisible() && w->Label16->isVisible());
        // The main window is asked to close first, then this one; the four answers below are
        // queued in that order.
        env->forms->Form1->close();
        w->close();
    });
    env->forms->Form1->show();
    env->prompts.answer(PromptType::Message, Button::Abort); // the main window's refusal
    env->prompts.answer(PromptType::Message, Button::Abort); // this window, as the close is asked
    env->prompts.answer(PromptType::Message, Button::Abort); // and as it goes
    env->prompts.answer(PromptType::Message, Button::Ok); // the end
    w->Button10Click();
    QVERIFY(sawRunning);
    QCOMPARE(env->prompts.texts(),
             (QStringList{kInProgress, kInProgress, kInProgress, QStringLiteral("Backup verified: 44 files")}));
    // This window ends hidden, while the main window stays open after refusing to close.
    QVERIFY(!w->isVisible());
    QVERIFY(env->forms->Form1->isVisible());
}

// A full application is created because these tests show and close real windows.
QTEST_MAIN(TestBackup)
#include "tst_backup.moc"
