// Portable mode: switching on and off, the roll-back, the background pictures taken beside the
// program, and the start in portable mode.
#include "BackgroundPage.h"
#include "BackupRestore.h"
#include "CheckableList.h"
#include "ExportInfoTxtToCSV.h"
#include "HTML_Page_Creator.h"
#include "Main.h"
#include "MakePortableDlg.h"
#include "ReadOnlyFolder.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Cinvara;
using namespace Cinvara::Test;

// Exercises portable mode end to end through a test environment that writes the settings file,
// starts every form and answers their prompts from a scripted queue. Each data row gets a fresh
// environment from init(), with a fixed collection folder holding one record; the row then writes
// its settings, starts the forms and queues the answers before the action that asks. The action is
// always on the portable dialog or a window button. Checks cover the five indicator labels, the
// folder each window uses, the list counts, the dialog boxes and the settings file. cleanup()
// fails any row that leaves a queued answer unused. The macro registers Button with Qt's meta-type
// system so data columns can carry Button values.
Q_DECLARE_METATYPE(Cinvara::Button)

namespace {

// Expected start of the error shown when a portable folder cannot be made; the roll-back test
// requires a blank line and a reason after it.
const QString kCannotCreate = QStringLiteral(
    "Cannot create the portable folder (Movie). Please verify if the media is not full or write/password protected. "
    "Unable to switch to portable mode. Portable mode turned off");
const QString kPictureQuestion1 = QStringLiteral(
    "Background pictures for Search On Line Title is not in the portable path. Do you want to copy and use this path "
    "instead? ");
// The only picture question any row expects: a tab 1 picture that already lies beside the program
// is taken without a question.
const QString kPictureQuestion2 = QStringLiteral(
    "Background pictures for Search Off Line Title is not in the portable path. Do you want to copy and use this path "
    "instead? ");
// Shown as an error after a Yes to the tab 2 question when the picture to copy does not exist.
const QString kPictureCopyFailed =
    QStringLiteral("Unable to copy the backgound picture(s) to media. Operation aborted");

// One record in CRLF text: the title, then TYPE and GENRE headings, each followed by its value.
// Every list in these tests counts it as one entry.
const QByteArray kRecord = "Heat\r\n\r\nTYPE\r\nmovie\r\n\r\nGENRE\r\nCrime\r\n\r\n";

// The texts of the five portable indicators, in the order main window (twice), album, list creator,
// backup.
QStringList indicators(const Forms& forms)
{
    // Filled in the same order as the table below, so a comparison against allReading() checks all
    // five labels at once.
    QStringList out;
    const QList<QPair<QWidget*, QString>> where{{forms.Form1, "Label23"},
                                                {forms.Form1, "Label22"},
                                                {forms.Form7, "Label6"},
                                                {forms.Form12, "Label13"},
                                                {forms.Form16, "Label7"}};
    for (const auto& [window, name] : where) {
        const auto* label = window->findChild<QLabel*>(name);
        // A missing label adds "(missing)" instead of dereferencing null, so the comparison fails
        // with a readable list rather than a crash.
        out << (label ? label->text() : QStringLiteral("(missing)"));
    }
    return out;
}

QStringList allReading(const QString& text)
{
    // Five copies, matching the five labels read by indicators().
    return QStringList(5, text);
}

// The folders each window works on now: collection (main, list creator, backup), favourites, album.
struct Folders
{
    // Read at one moment by foldersOf(); tests take one before and one after an action and compare
    // them field by field.
    QString collection, listCreator, backup, favourites, album;
};

Folders foldersOf(const Forms& forms)
{
    // Main window for collection and favourites, Form12's Edit1 for the list creator, Form16's
    // Edit2 for backup and Form7 for the album.
    return {forms.Form1->collectionFolder(), forms.Form12->Edit1->text(), forms.Form16->Edit2->text(),
            forms.Form1->favouritesFolder(), forms.Form7->albumPath()};
}

} // namespace

class TestPortable : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void switchingOn_data();
    void switchingOn();
    void rollBackWhenAFolderCannotBeMade_data();
    void rollBackWhenAFolderCannotBeMade();
    void backgroundPicturesTaken_data();
    void backgroundPicturesTaken();
    void switchingOffReloadsTheSavedFolders_data();
    void switchingOffReloadsTheSavedFolders();
    void startUpMovesPortablePictures_data();
    void startUpMovesPortablePictures();
    void startsInPortableMode_data();
    void startsInPortableMode();

private:
    // Created in init() and destroyed in cleanup(), so every data row starts from empty folders
    // and a new settings file.
    std::unique_ptr<TestEnvironment> env;
    // Holds Heat.txt from init(); it is the SavingPath of savedFolders().
    QString fixedFolder() const { return env->root() + QStringLiteral("/films"); }
    // The folder name is appended to appFolder() with no slash, so these paths rely on appFolder()
    // ending in a separator.
    QString movie() const { return env->appFolder() + QStringLiteral("Movie"); }
    QString album() const { return env->appFolder() + QStringLiteral("Album"); }
    // The settings of a user whose folders are all saved: collection, favourites and album.
    // extra: more lines of the [Settings] section.
    QByteArray savedFolders(const QByteArray& extra = QByteArray()) const
    {
        // Produces the [Settings] section with SavingPath and SavingFavPath, then extra, which
        // stays inside [Settings], then [HTML] with the album path. For example, extra "Portable
        // Mode=1\r\n" lands just before "[HTML]".
        return "[Settings]\r\nSavingPath=" + fixedFolder().toUtf8() + "\r\nSavingFavPath=" + env->root().toUtf8() +
            "/favs\r\n" + extra + "[HTML]\r\nSavingPath=" + env->root().toUtf8() + "/web\r\n";
    }
};

void TestPortable::init()
{
    // Runs before every data row, not just once per test function.
    env = std::make_unique<TestEnvironment>();
    QVERIFY(env->isValid());
    QVERIFY(QDir().mkpath(fixedFolder()));
    // The single record in the fixed folder lets tests tell that folder's lists from the Movie
    // folder's.
    writeBytes(fixedFolder() + QStringLiteral("/Heat.txt"), kRecord);
}

void TestPortable::cleanup()
{
    // Every queued answer must have been used, so a row that expects a prompt that never appears
    // fails here.
    if (env)
        QVERIFY2(env->prompts.pending() == 0, "The test scripted answers to prompts that never came");
    env.reset();
}

void TestPortable::switchingOn_data()
{
    QTest::addColumn<bool>("movieThere");
    QTest::addColumn<bool>("albumThere");
    // Each row says which of Movie and Album already exist beside the program before the switch.
    QTest::newRow("neither folder: both made") << false << false;
    QTest::newRow("Movie only") << true << false;
    QTest::newRow("Album only") << false << true;
    QTest::newRow("both there: nothing made") << true << true;
}

void TestPortable::switchingOn()
{
    QFETCH(bool, movieThere);
    QFETCH(bool, albumThere);
    // A pre-made Movie folder gets one record and its poster, so its listings differ from the
    // fixed folder's.
    if (movieThere) {
        QVERIFY(QDir().mkdir(movie()));
        writeBytes(movie() + QStringLiteral("/Ronin.txt"), kRecord);
        writeBytes(movie() + QStringLiteral("/Ronin.jpg"), pictureBytes("JPEG"));
    }
    if (albumThere)
        QVERIFY(QDir().mkdir(album()));
    env->writeIni(savedFolders());
    // Captured after writing, so the last check proves the switch itself writes nothing to the
    // settings file.
    const QByteArray settings = env->readIni();
    Forms& forms = env->start();
    TForm9& dialog = *forms.Form9;
    // Before the switch the boxes show placeholder texts for missing folders, and CheckBox1 is
    // enabled only when both folders exist.
    QCOMPARE(dialog.Edit1->text(), env->appFolder());
    QCOMPARE(dialog.Edit2->text(), movieThere ? movie() : QStringLiteral("Movie Folder does not exist"));
    QCOMPARE(dialog.Edit3->text(), albumThere ? album() : QStringLiteral("HTML Album Folder does not exist"));
    QCOMPARE(dialog.CheckBox1->isEnabled(), movieThere && albumThere);
    // One entry, Heat, from the fixed folder before switching.
    QCOMPARE(forms.Form12->MovieListExport->count(), 1);

    // Shown so that isVisible() after the click says something about the dialog staying open.
    dialog.show();
    dialog.Button1->click();
    QVERIFY(dialog.isVisible()); // the switch does not close the dialog
    QVERIFY(env->prompts.calls.isEmpty());
    QVERIFY(forms.state.portable());
    QCOMPARE(indicators(forms), allReading(QStringLiteral("Portable mode on")));
    QVERIFY(QFileInfo(movie()).isDir());
    QVERIFY(QFileInfo(album()).isDir());
    QCOMPARE(dialog.Edit2->text(), movie());
    QCOMPARE(dialog.Edit3->text(), album());
    QVERIFY(dialog.CheckBox1->isEnabled());
    const Folders now = foldersOf(forms);
    QCOMPARE(now.collection, movie());
    QCOMPARE(now.listCreator, movie());
    QCOMPARE(now.backup, movie());
    // Favourites move to the application folder itself, not to a subfolder.
    QCOMPARE(now.favourites, env->appFolder());
    QCOMPARE(now.album, album());
    // Every list shows the Movie folder now.
    const int records = movieThere ? 1 : 0;
    // Two files, Ronin.txt and Ronin.jpg, when Movie already existed; a newly made Movie is empty.
    QCOMPARE(forms.Form1->collectionListing().size(), movieThere ? 2 : 0);
    QCOMPARE(forms.Form12->MovieListExport->count(), records);
    // The backup list counts texts and posters, so 1 record with its poster gives 2.
    QCOMPARE(forms.Form16->MovieListBackup->count(), 2 * records); // texts and posters
    // The previous folders are kept for a roll-back.
    QCOMPARE(dialog.Label3->text(), fixedFolder());
    QCOMPARE(dialog.Label4->text(), env->root() + QStringLiteral("/favs"));
    QCOMPARE(dialog.Label6->text(), env->root() + QStringLiteral("/web"));
    QCOMPARE(env->readIni(), settings);
}

void TestPortable::rollBackWhenAFolderCannotBeMade_data()
{
    // One of the three texts in the comment; the body compares it to choose what to put in the
    // way.
    QTest::addColumn<QString>("obstacle"); // "Movie is a file", "Album is a file", "read-only"
    QTest::addColumn<QString>("movieBox");
    QTest::addColumn<QString>("albumBox");
    // A file named Movie stops everything, so both boxes keep their not-found texts.
    QTest::newRow("a file named Movie") << "Movie is a file"
                                        << "Movie Folder does not exist"
                                        << "HTML Album Folder does not exist";
    // "MOVIE" marks that the Movie folder was made; the body replaces it with movie(), which the
    // data function cannot build without an environment. The album box here reads "Album Folder
    // does not exist", not the HTML text.
    QTest::newRow("a file named Album") << "Album is a file"
                                        << "MOVIE"
                                        << "Album Folder does not exist";
    QTest::newRow("read-only application folder") << "read-only"
                                                  << "Movie Folder does not exist"
                                                  << "HTML Album Folder does not exist";
}

void TestPortable::rollBackWhenAFolderCannotBeMade()
{
    QFETCH(QString, obstacle);
    QFETCH(QString, movieBox);
    QFETCH(QString, albumBox);
    // A plain file where a folder should go is enough to make the folder creation fail.
    if (obstacle == QLatin1String("Movie is a file"))
        writeBytes(movie(), "not a folder");
    if (obstacle == QLatin1String("Album is a file"))
        writeBytes(album(), "not a folder");
    env->writeIni(savedFolders());
    const QByteArray settings = env->readIni();
    Forms& forms = env->start();
    TForm9& dialog = *forms.Form9;
    // Captured after start so the roll-back can be compared against what the windows used before.
    const Folders before = foldersOf(forms);
    const int listed = forms.Form1->collectionListing().size();

    // Queued before the call because the error box is answered while Button1Click() runs.
    env->prompts.answer(PromptType::Message, Button::Ok);
    {
        // The block ends the ReadOnlyFolder's lifetime right after the switch attempt, before the
        // checks run.
        std::unique_ptr<ReadOnlyFolder> readOnly;
        if (obstacle == QLatin1String("read-only")) {
            readOnly = std::make_unique<ReadOnlyFolder>(env->appFolder());
            // When the folder cannot be made read-only, the queued answer is dropped first so
            // cleanup() does not fail a skipped row.
            if (!readOnly->effective()) {
                env->prompts.clear();
                QSKIP("The application folder cannot be made read-only here");
            }
        }
        dialog.Button1Click();
    }
    // The usual text, then why: a file in the way, or the system's reason.
    QCOMPARE(env->prompts.texts().size(), 1);
    const QString told = env->prompts.texts().first();
    // The message is kCannotCreate, a blank line, then a reason that names either a file in the
    // way or the system's error text.
    QVERIFY2(told.startsWith(kCannotCreate + QStringLiteral("\n\n")), qPrintable(told));
    QVERIFY2(told.endsWith(obstacle == QLatin1String("read-only")
                               ? QStringLiteral("cannot be made: Permission denied.")
                               : QStringLiteral("is in the way: it is not a folder.")),
             qPrintable(told));
    QCOMPARE(env->prompts.calls.first().kind, MessageKind::Error);
    QCOMPARE(env->prompts.calls.first().buttons, Buttons(Button::Ok));
    // The roll-back leaves portable mode off, so all five indicators read off again.
    QVERIFY(!forms.state.portable());
    QCOMPARE(indicators(forms), allReading(QStringLiteral("Portable mode off")));
    QCOMPARE(dialog.Edit2->text(), movieBox == QLatin1String("MOVIE") ? movie() : movieBox);
    QCOMPARE(dialog.Edit3->text(), albumBox);
    // Stays disabled because at least one portable folder is still missing.
    QVERIFY(!dialog.CheckBox1->isEnabled());
    const Folders after = foldersOf(forms);
    QCOMPARE(after.collection, before.collection);
    QCOMPARE(after.listCreator, before.listCreator);
    QCOMPARE(after.backup, before.backup);
    QCOMPARE(after.favourites, before.favourites);
    QCOMPARE(after.album, before.album);
    QCOMPARE(forms.Form1->collectionListing().size(), listed);
    // The file in the way is left as it was.
    if (obstacle != QLatin1String("read-only"))
        QCOMPARE(fileBytes(obstacle.startsWith(QLatin1String("Movie")) ? movie() : album()),
                 QByteArray("not a folder"));
    // Even a failed switch leaves the settings file as it was.
    QCOMPARE(env->readIni(), settings);
}

void TestPortable::backgroundPicturesTaken_data()
{
    QTest::addColumn<bool>("tab1Beside"); // tab 1's picture already lies beside the program
    QTest::addColumn<bool>("tab2Set"); // tab 2 has a picture at all
    QTest::addColumn<QList<Button>>("answers"); // to the question for tab 2
    QTest::addColumn<bool>("tab2Source"); // tab 2's picture is there to copy
    QTest::addColumn<QString>("tab2Box"); // "copy", "fixed"

    // A Yes copies tab 2's picture beside the program.
    QTest::newRow("tab 1 taken without asking, tab 2 copied")
        << true << true << QList<Button>{Button::Yes} << true << "copy";
    QTest::newRow("tab 2 declined") << true << true << QList<Button>{Button::No} << true << "fixed";
    // Yes with no source file to copy brings a second, error box, answered by Ok.
    QTest::newRow("tab 2's picture gone: copy fails")
        << true << true << QList<Button>{Button::Yes, Button::Ok} << false << "fixed";
    // An empty tab2Box means Edit8 is expected to be empty.
    QTest::newRow("no pictures set: nothing asked") << false << false << QList<Button>() << false << "";
}

void TestPortable::backgroundPicturesTaken()
{
    QFETCH(bool, tab1Beside);
    QFETCH(bool, tab2Set);
    QFETCH(QList<Button>, answers);
    QFETCH(bool, tab2Source);
    QFETCH(QString, tab2Box);

    const QString pictures = env->root() + QStringLiteral("/pictures");
    QVERIFY(QDir().mkpath(pictures));
    const QByteArray tab1Bytes = pictureBytes("PNG", QSize(20, 20), Qt::red);
    const QByteArray tab2Bytes = pictureBytes("PNG", QSize(30, 20), Qt::blue);
    const QString tab1Fixed = pictures + QStringLiteral("/dusk.png");
    const QString tab2Fixed = pictures + QStringLiteral("/dawn.png");
    QByteArray extra;
    // Tab 1's picture gets a fixed copy and an identical copy beside the program, and BckTab1
    // points at the fixed one.
    if (tab1Beside) {
        writeBytes(tab1Fixed, tab1Bytes);
        writeBytes(env->appFolder() + QStringLiteral("dusk.png"), tab1Bytes);
        extra += "BckTab1=" + tab1Fixed.toUtf8() + "\r\n";
    }
    if (tab2Set) {
        // Without a source, BckTab2 names a file that does not exist.
        if (tab2Source)
            writeBytes(tab2Fixed, tab2Bytes);
        extra += "BckTab2=" + tab2Fixed.toUtf8() + "\r\n";
    }
    env->writeIni(savedFolders(extra));
    const QByteArray settings = env->readIni();
    Forms& forms = env->start();
    TForm1& w = *forms.Form1;
    // All answers are queued before the switch; they are used in order.
    for (Button answer : answers)
        env->prompts.answer(PromptType::Message, answer);
    forms.Form9->Button1Click();

    QStringList expected;
    if (tab2Set)
        expected << kPictureQuestion2;
    // Two answers happen only in the failed-copy row, which adds the error text.
    if (answers.size() > 1)
        expected << kPictureCopyFailed;
    QCOMPARE(env->prompts.texts(), expected);
    if (!expected.isEmpty()) {
        // The question is a Yes/No warning; the failure, when present, is an Ok-only error.
        QCOMPARE(env->prompts.calls.first().kind, MessageKind::Warning);
        QCOMPARE(env->prompts.calls.first().buttons, Button::Yes | Button::No);
    }
    if (answers.size() > 1) {
        QCOMPARE(env->prompts.calls.last().kind, MessageKind::Error);
        QCOMPARE(env->prompts.calls.last().buttons, Buttons(Button::Ok));
    }
    QVERIFY(forms.state.portable());
    QCOMPARE(w.Edit7->text(), tab1Beside ? env->appFolder() + QStringLiteral("dusk.png") : QString());
    const QString copy = env->appFolder() + QStringLiteral("dawn.png");
    // Maps the row's tag to a path: "copy" is the file beside the program, "fixed" the original,
    // and an empty tag an empty path.
    const QString box2 = tab2Box == QLatin1String("copy") ? copy : tab2Box == QLatin1String("fixed") ? tab2Fixed : "";
    QCOMPARE(w.Edit8->text(), box2);
    // The boxes' paths are the portable ones now; the fixed ones stay.
    QCOMPARE(w.backgroundPath(1, true), w.Edit7->text());
    QCOMPARE(w.backgroundPath(2, true), box2);
    QCOMPARE(w.backgroundPath(1, false), tab1Beside ? tab1Fixed : QString());
    QCOMPARE(w.backgroundPath(2, false), tab2Set ? tab2Fixed : QString());
    // The copy exists only when the question was accepted and the source was there.
    if (tab2Box == QLatin1String("copy"))
        QCOMPARE(fileBytes(copy), tab2Bytes);
    else
        QVERIFY(!QFileInfo::exists(copy));
    QCOMPARE(fileBytes(env->appFolder() + QStringLiteral("dusk.png")), tab1Beside ? tab1Bytes : QByteArray());
    QCOMPARE(env->readIni(), settings);

    // Switching off puts the fixed paths back in the boxes.
    forms.Form9->Button2Click();
    QCOMPARE(w.Edit7->text(), tab1Beside ? tab1Fixed : QString());
    QCOMPARE(w.Edit8->text(), tab2Set ? tab2Fixed : QString());
    QCOMPARE(w.backgroundPath(2, true), box2);
    QCOMPARE(env->readIni(), settings);
}

void TestPortable::switchingOffReloadsTheSavedFolders_data()
{
    QTest::addColumn<bool>("saved");
    QTest::newRow("folders saved") << true;
    QTest::newRow("never saved: defaults") << false;
}

void TestPortable::switchingOffReloadsTheSavedFolders()
{
    QFETCH(bool, saved);
    // The never-saved row has only a theme, so switching off must fall back to the default
    // folders.
    env->writeIni(saved ? savedFolders() : QByteArray("[Settings]\r\nTheme=3\r\n"));
    const QByteArray settings = env->readIni();
    Forms& forms = env->start();
    forms.Form9->Button1Click();
    QVERIFY(forms.state.portable());
    // Ronin is written after the switch, so Button1Click() must reread the Movie folder for the
    // count to become 1.
    writeBytes(movie() + QStringLiteral("/Ronin.txt"), kRecord);
    forms.Form12->Button1Click();
    QCOMPARE(forms.Form12->MovieListExport->count(), 1);

    forms.Form9->Button2Click();
    QVERIFY(env->prompts.calls.isEmpty());
    QVERIFY(!forms.state.portable());
    QCOMPARE(indicators(forms), allReading(QStringLiteral("Portable mode off")));
    const Folders now = foldersOf(forms);
    // Without saved folders the collection falls back to the application folder, not to Movie.
    const QString collection = saved ? fixedFolder() : env->appFolder();
    QCOMPARE(now.collection, collection);
    QCOMPARE(now.listCreator, collection);
    QCOMPARE(now.backup, collection);
    QCOMPARE(now.favourites, saved ? env->root() + QStringLiteral("/favs") : env->appFolder());
    // An album path never saved has no saved value to come back to: the current one stays.
    QCOMPARE(now.album, saved ? env->root() + QStringLiteral("/web") : album());
    // The lists follow: Heat in the saved folder, nothing in the application folder.
    QCOMPARE(forms.Form12->MovieListExport->count(), saved ? 1 : 0);
    // Heat.txt alone, with no poster, gives one backup entry.
    QCOMPARE(forms.Form16->MovieListBackup->count(), saved ? 1 : 0);
    QCOMPARE(env->readIni(), settings);
}

void TestPortable::startUpMovesPortablePictures_data()
{
    // The portable picture paths as saved when the program ran from somewhere else.
    QTest::addColumn<QByteArray>("saved1");
    QTest::addColumn<QByteArray>("saved2");
    QTest::addColumn<bool>("portableAtStart");
    QTest::newRow("another drive letter, fixed start")
        << QByteArray("E:\\Pictures\\dusk.png") << QByteArray("E:\\dawn.png") << false;
    QTest::newRow("another mount point, portable start")
        << QByteArray("/media/old/Cinvara/dusk.png") << QByteArray("/media/old/Cinvara/dawn.png") << true;
    // An empty portable path stays empty; nothing is made up for it.
    QTest::newRow("one empty, portable start") << QByteArray("D:/Cinvara/dusk.png") << QByteArray() << true;
}

void TestPortable::startUpMovesPortablePictures()
{
    QFETCH(QByteArray, saved1);
    QFETCH(QByteArray, saved2);
    QFETCH(bool, portableAtStart);
    // Both pictures lie beside the program, which now runs from another place; tab 1 shows its own.
    writeBytes(env->appFolder() + QStringLiteral("dusk.png"), pictureBytes("PNG", QSize(21, 13)));
    writeBytes(env->appFolder() + QStringLiteral("dawn.png"), pictureBytes("PNG", QSize(22, 14)));
    QVERIFY(QDir().mkdir(movie()));
    QVERIFY(QDir().mkdir(album()));
    // Never written, so loading tab 1's fixed picture fails at a fixed start.
    const QByteArray fixed1 = env->root().toUtf8() + "/fixed1.png";
    const QByteArray ini = "[Settings]\r\nBckTab1=" + fixed1 + "\r\nBckTab1P=" + saved1 + "\r\nBckTab2P=" + saved2 +
        "\r\nBckTab1Used=1\r\nPortable Mode=" + (portableAtStart ? "1" : "0") + "\r\n";
    env->writeIni(ini);
    // Answers the "Unable to load tab1 background picture." message that a fixed start shows.
    if (!portableAtStart) // the fixed picture of tab 1 is not there
        env->prompts.answer(PromptType::Message, Button::Ok);
    Forms& forms = env->start();
    TForm1& w = *forms.Form1;

    const QString moved1 = env->appFolder() + QStringLiteral("dusk.png");
    const QString moved2 = saved2.isEmpty() ? QString() : env->appFolder() + QStringLiteral("dawn.png");
    QByteArray expected = ini;
    // Start-up rewrites each portable path to the application folder plus the file name, keeping
    // the rest of the file; "E:\\Pictures\\dusk.png" becomes appFolder() + "dusk.png".
    expected.replace("BckTab1P=" + saved1, "BckTab1P=" + moved1.toUtf8());
    if (!saved2.isEmpty())
        expected.replace("BckTab2P=" + saved2, "BckTab2P=" + moved2.toUtf8());
    QCOMPARE(env->readIni(), expected);
    QCOMPARE(w.backgroundPath(1, true), moved1);
    QCOMPARE(w.backgroundPath(2, true), moved2);
    QCOMPARE(forms.state.portable(), portableAtStart);
    if (portableAtStart) {
        // The picture beside the program is shown at once, without a message.
        QVERIFY(env->prompts.calls.isEmpty());
        QCOMPARE(w.Edit7->text(), moved1);
        QCOMPARE(w.Edit8->text(), moved2);
        // 21 by 13 is dusk.png beside the program, not the missing fixed picture.
        QCOMPARE(w.Image3->pixmap().size(), QSize(21, 13));
        QCOMPARE(w.backgroundPath(1, false), QString::fromUtf8(fixed1));
    } else {
        // value(0) gives an empty string when no prompt came, so the check fails instead of
        // reading past the list.
        QVERIFY(env->prompts.texts().value(0).startsWith(QStringLiteral("Unable to load tab1 background picture. ")));
        QVERIFY(w.Edit7->text().isEmpty());
        QVERIFY(w.Edit8->text().isEmpty());
    }
}

void TestPortable::startsInPortableMode_data()
{
    QTest::addColumn<bool>("foldersThere");
    QTest::newRow("folders there") << true;
    QTest::newRow("folders made at start") << false;
}

void TestPortable::startsInPortableMode()
{
    QFETCH(bool, foldersThere);
    if (foldersThere) {
        // The pre-made Movie gets one record, so its list count tells pre-made folders from ones
        // made at start.
        QVERIFY(QDir().mkdir(movie()));
        QVERIFY(QDir().mkdir(album()));
        writeBytes(movie() + QStringLiteral("/Ronin.txt"), kRecord);
    }
    const QByteArray ini = savedFolders("Portable Mode=1\r\n");
    env->writeIni(ini);
    Forms& forms = env->start();
    QVERIFY(forms.state.portable());
    // Starting in portable mode sets and enables the dialog's checkbox as well as the state.
    QVERIFY(forms.Form9->CheckBox1->isChecked());
    QVERIFY(forms.Form9->CheckBox1->isEnabled());
    QCOMPARE(forms.Form9->Edit3->text(), album());
    QCOMPARE(indicators(forms), allReading(QStringLiteral("Portable mode on")));
    const Folders now = foldersOf(forms);
    QCOMPARE(now.collection, movie());
    QCOMPARE(now.listCreator, movie());
    QCOMPARE(now.backup, movie());
    QCOMPARE(now.favourites, env->appFolder());
    QCOMPARE(now.album, album());
    QCOMPARE(forms.Form12->MovieListExport->count(), foldersThere ? 1 : 0);
    // Starting portable does not rewrite the settings file.
    QCOMPARE(env->readIni(), ini);

    // Save asks to leave portable mode first; the file then holds the fixed folders and the option.
    env->prompts.answer(PromptType::Message, Button::Yes).answer(PromptType::Plain);
    forms.Form1->Button16Click();
    QVERIFY(!forms.state.portable());
    const QByteArray saved = env->readIni();
    // The save writes the fixed folders while keeping the portable option on, and no Movie path
    // reaches the file.
    QVERIFY(saved.contains("SavingPath=" + fixedFolder().toUtf8()));
    QVERIFY(saved.contains("Portable Mode=1"));
    QVERIFY(!saved.contains("Movie"));
}

// Creates the application object and runs each slot, calling init() and cleanup() around every
// data row.
QTEST_MAIN(TestPortable)
#include "tst_portable.moc"
