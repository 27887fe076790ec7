/*
 * Qt Test suite that drives the main window and its sibling windows, with a fresh TestEnvironment
 * for each test. init builds the environment. Each test may write a settings file, then calls
 * start() to create every window, and cleanup fails the test if any scripted prompt answer went
 * unused. Prompts are answered by queueing answers on env->prompts before the action that raises
 * them, and the recorded calls are then compared for kind, buttons and text. Settings files are
 * checked as exact bytes through readIni, with "APP/" in expected text replaced by the application
 * folder via withApp or QString::replace.
 */
#include "BackgroundPage.h"
#include "BackupRestore.h"
#include "ExportInfoTxtToCSV.h"
#include "Fakes.h"
#include "HTML_Page_Creator.h"
#include "HintBar.h"
#include "Main.h"
#include "MakePortableDlg.h"
#include "TestEnvironment.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEnterEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

using namespace Cinvara;
using namespace Cinvara::Test;

// Registers Button with Qt's meta-type system so it can be a QTest data column type and be read
// back with QFETCH in the data-driven tests below.
Q_DECLARE_METATYPE(Cinvara::Button)

namespace {

// The exact error text expected when saving the options fails. It is compared whole, so any
// wording change in the program must be copied here character for character.
const QString kSaveError = QStringLiteral(
    "Cannot save option to disk or media. Cinvara save its options in an ini file inside the software (Cinvara.exe) "
    "folder. Please, verify if your media is not read only (CD, DVD, Locked USB Thumdrive, etc...), or full.");

// Ticks of the start-up switches, in this order: CheckBox4, CheckBox2, CheckBox1, CheckBox6, CheckBox7,
// CheckBox8, CheckBox3, CheckBox5.
QString ticks(const TForm1& w)
{
    // Builds one character per box, '1' for ticked and '0' for not, so "01111111" means every box
    // but CheckBox4 is ticked. The data rows of startUpAppliesSettings and damagedSettingsFile are
    // written in this order.
    QString out;
    for (const QCheckBox* box :
         {w.CheckBox4, w.CheckBox2, w.CheckBox1, w.CheckBox6, w.CheckBox7, w.CheckBox8, w.CheckBox3, w.CheckBox5})
        out += box->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}

// Replaces every "APP/" in an expected settings text with the application folder, so expected
// bytes can be written once while the folder differs per run. appFolder() is joined directly to
// file names elsewhere in this file, so it carries its own trailing separator and
// "SavingPath=APP/" becomes a full folder path.
QByteArray withApp(QByteArray text, const QString& appFolder)
{
    return text.replace("APP/", appFolder.toUtf8());
}

void hover(QWidget* widget)
{
    // The enter event is placed at a point just inside the widget's top-left corner. sendEvent
    // delivers it synchronously, so the hint bar's text can be checked on the very next line
    // without spinning the event loop.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(widget, &enter);
}

} // namespace

// QTest runs each private slot as a test, calling init before it and cleanup after it, so every
// test starts from a new environment and new windows.
class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void createsEveryWindowInOrder();
    void startUpAppliesSettings_data();
    void startUpAppliesSettings();
    void connectionAtStart_data();
    void connectionAtStart();
    void damagedSettingsFile_data();
    void damagedSettingsFile();
    void saveWritesEveryKeyInOrder();
    void saveKeepsWhatItDoesNotKnow();
    void saveToReadOnlyFolder();
    void portableSwitchOffBeforeSave_data();
    void portableSwitchOffBeforeSave();
    void portableIndicatorsFollowTheFlag_data();
    void portableIndicatorsFollowTheFlag();
    void folderButtons_data();
    void folderButtons();
    void backgroundPictureAtStart_data();
    void backgroundPictureAtStart();
    void hintsGoToTheActiveWindow();
    void screenshot_data();
    void screenshot();
    void closingWhileBackupRuns();
    void keepsItsMinimumSize();
    void optionsToolsInSightAtStart();
    void desktopShortcutOnce();
    void onlineHelp_data();
    void onlineHelp();

private:
    // Owned per test and reset in cleanup, so windows, prompts and files from one test never carry
    // into the next.
    std::unique_ptr<TestEnvironment> env;
};

void TestMainWindow::init()
{
    // If the environment cannot be set up, isValid fails here and the test stops before any window
    // exists.
    env = std::make_unique<TestEnvironment>();
    QVERIFY(env->isValid());
}

void TestMainWindow::cleanup()
{
    // Each queued answer must be taken by a prompt. Answers left over mean an expected prompt
    // never appeared, and this check runs before the reset so it still sees this test's queue.
    if (env)
        QVERIFY2(env->prompts.pending() == 0, "The test scripted answers to prompts that never came");
    // Destroys the windows and the environment only after the check, so the next init starts
    // clean.
    env.reset();
}

void TestMainWindow::createsEveryWindowInOrder()
{
    // start() creates all windows and returns them as Forms. Its owned list holds them in creation
    // order, with the main window at index 0.
    Forms& forms = env->start();
    const QList<QPair<QString, QString>> expected{
        {"Form1", "Cinvara"},
        {"AboutBox", "About"},
        {"Form2", "Contact the author of this software"},
        {"Form3", "Favourites"},
        {"Form4", "Manage Favourite"},
        {"Form5", "Manage Info Text"},
        {"Form6", "Cinvara Reader"},
        {"Form7", "Off Line Database to Local HTML Album"},
        {"Form8", "Cinvara Web Update"},
        {"Form9", "Make Cinvara Portable"},
        {"Form10", "Special Thank You"},
        {"Form12", "Info List Creator"},
        {"Form13", "Local HTML Album request"},
        {"Form15", "What's new in Cinvara"},
        {"Form16", "Backup Cinvara Off Line Data"},
        {"Form17", "Check Collection"},
    };
    // The count is compared first so the indexed loop below cannot read past the end of either
    // list.
    QCOMPARE(int(forms.owned.size()), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(forms.owned.at(i)->objectName(), expected.at(i).first);
        QCOMPARE(forms.owned.at(i)->windowTitle(), expected.at(i).second);
        QVERIFY(!forms.owned.at(i)->isVisible());
        // Screen readers present each as a window (the main one as a frame), named by its caption.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(forms.owned.at(i).get());
        QVERIFY(accessible);
        // Only index 0, the main window, reports the Window role. Every other form must report
        // Dialog.
        QCOMPARE(accessible->role(), i == 0 ? QAccessible::Window : QAccessible::Dialog);
        QCOMPARE(accessible->text(QAccessible::Name), expected.at(i).second);
    }
    // Four tabs in this order. Other tests rely on index 1 being the offline search tab and index
    // 3 the Options tab.
    const QTabWidget* tabs = forms.Form1->PageControl1;
    QCOMPARE(tabs->count(), 4);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Search Title On Line"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Search Title Off Line"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("Search Video On Line"));
    QCOMPARE(tabs->tabText(3), QStringLiteral("Options"));
    // The help button's caption holds a line break and leading spaces, and it is compared exactly.
    QCOMPARE(forms.Form1->Button46->text(), QStringLiteral("On Line\n   Help"));
    // isVisibleTo(Form1) checks the button's own hidden state, whether or not the window itself is
    // shown.
    QVERIFY(!forms.Form1->Button45->isVisibleTo(forms.Form1));
    // Panel2 is found as a QLabel by object name. The hint tests below use it as the hint bar.
    QVERIFY(forms.Form1->findChild<QLabel*>(QStringLiteral("Panel2")));
}

// Each row gives the settings bytes, the expected path boxes, the ticks string in the order of
// ticks(), and the theme index. A null array means no file at all and an empty array means an
// empty file. "APP/" in the paths means the application folder.
void TestMainWindow::startUpAppliesSettings_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("edit2");
    QTest::addColumn<QString>("edit6");
    QTest::addColumn<QString>("ticks");
    QTest::addColumn<int>("theme");

    // With no file, both paths default to the application folder, every switch but CheckBox4 is
    // ticked, and the theme index is 3.
    QTest::newRow("first run, no file") << QByteArray() << "APP/"
                                        << "APP/"
                                        << "01111111" << 3;
    QTest::newRow("empty file") << QByteArray("") << "APP/"
                                << "APP/"
                                << "01111111" << 3;
    // The six boolean keys set the first six positions of the ticks string in key order, so
    // Tab1_Save=1 followed by five zeros gives "100000". CheckBox3 and CheckBox5 are set by no key
    // and keep their default tick, which gives "10000011".
    QTest::newRow("everything set")
        << QByteArray("[Settings]\r\nSavingPath=/films\r\nSavingFavPath=/favs\r\nTab1_Save=1\r\nTab1_ReadOnly=0\r\n"
                      "Tab2_ReadOnly=0\r\nTab3_AutoPlay=0\r\nTab3_VideoOnly=0\r\nBackground Image=0\r\nTheme=5\r\n")
        << "/films"
        << "/favs"
        << "10000011" << 5;
    // The options tab's own read-only boxes always start ticked.
    QTest::newRow("saved read-only off") << QByteArray("[Settings]\r\nTab1_ReadOnly=0\r\n") << "APP/"
                                         << "APP/"
                                         << "00111111" << 3;
    // A theme value that is not a number falls back to the default index 3.
    QTest::newRow("theme not a number") << QByteArray("[Settings]\r\nTheme=dark\r\n") << "APP/"
                                        << "APP/"
                                        << "01111111" << 3;
    // A theme number beyond the combo's entries leaves the combo with no selection (index -1). It
    // is neither clamped nor reset to 3.
    QTest::newRow("theme out of range selects none") << QByteArray("[Settings]\r\nTheme=9\r\n") << "APP/"
                                                     << "APP/"
                                                     << "01111111" << -1;
    // A cut-off final line is ignored, while the complete lines before it still apply, so only the
    // collection path changes from the defaults.
    QTest::newRow("truncated file") << QByteArray("[Settings]\r\nSavingPath=/films\r\nTab1_Rea") << "/films"
                                    << "APP/"
                                    << "01111111" << 3;
    // Bare line feeds are accepted as line ends. A non-zero number reads as true, so 7 ticks
    // CheckBox4, while a non-number such as "abc" leaves the background switch at its default
    // tick.
    QTest::newRow("lf only, booleans by number")
        << QByteArray("[Settings]\nTab1_Save=7\nBackground Image=abc\n") << "APP/"
        << "APP/"
        << "11111111" << 3;
}

void TestMainWindow::startUpAppliesSettings()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, edit2);
    QFETCH(QString, edit6);
    QFETCH(QString, ticks);
    QFETCH(int, theme);

    // A null array skips writing the file. This is how "no file" differs from the empty-file row.
    if (!ini.isNull())
        env->writeIni(ini);
    TForm1& w = *env->start().Form1;
    // The placeholders are expanded only now, because the application folder is known only through
    // the environment.
    edit2.replace(QStringLiteral("APP/"), env->appFolder());
    edit6.replace(QStringLiteral("APP/"), env->appFolder());
    QCOMPARE(w.Edit2->text(), edit2);
    QCOMPARE(w.Edit6->text(), edit6);
    QCOMPARE(::ticks(w), ticks);
    QCOMPARE(w.ComboBox2->currentIndex(), theme);
    // The info boxes follow their tabs' read-only ticks from the start.
    QCOMPARE(w.Memo1->isReadOnly(), w.CheckBox2->isChecked());
    QCOMPARE(w.Memo2->isReadOnly(), w.CheckBox1->isChecked());
    // The background image on the first tab is shown exactly when CheckBox8 is ticked.
    QCOMPARE(w.Image3->isVisibleTo(w.TabSheet1), w.CheckBox8->isChecked());
    // Start-up asks nothing about settings and never creates the file.
    QVERIFY(env->prompts.calls.isEmpty());
    // Start-up reads but never writes: the file exists only if the test wrote one, and its bytes
    // are unchanged.
    QCOMPARE(QFile::exists(env->iniPath()), !ini.isNull());
    if (!ini.isNull())
        QCOMPARE(env->readIni(), ini);
}

void TestMainWindow::connectionAtStart_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("status");
    // The expected status texts are compared exactly, including their different spacing around the
    // colon.
    QTest::newRow("off line") << false << QStringLiteral("Internet Connection Status: OFF LINE.");
    QTest::newRow("on line") << true << QStringLiteral("Internet Connection Status : ON LINE.");
}

void TestMainWindow::connectionAtStart()
{
    QFETCH(bool, connected);
    QFETCH(QString, status);
    // The fake connectivity is set before start(), because the status message is settled while the
    // window is being built.
    env->connectivity.connected = connected;
    // Only an offline start raises a plain prompt. An answer queued when online would be left over
    // and fail cleanup.
    if (!connected)
        env->prompts.answer(PromptType::Plain);
    TForm1& w = *env->start().Form1;
    QCOMPARE(w.StatusBar1->currentMessage(), status);
    // What a screen reader reads of the bar.
    QCOMPARE(w.StatusBar1->accessibleName(), status);
    if (!connected)
        QCOMPARE(env->prompts.texts(), QStringList{"Please, Connect to the Internet before trying a Search"});
}

// Each row puts something at the settings path: a file with given bytes, a folder, a named pipe,
// or a symbolic link to /dev/zero. Each row also gives the answer to the question offering to
// recreate the file.
void TestMainWindow::damagedSettingsFile_data()
{
    static const char png[] = "\x89PNG\r\n\x1A\n\0\0\0\rIHDR[Settings]\r\nTheme=1";
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("junk");
    QTest::addColumn<Button>("answer");
    // Subtracting one drops only the string literal's terminating NUL. Giving the length
    // explicitly keeps the embedded zero bytes, which constructing from a plain C string would
    // stop at.
    const QByteArray binary(png, sizeof png - 1);
    QTest::newRow("binary file, Yes") << "file" << binary << Button::Yes;
    QTest::newRow("binary file, No") << "file" << binary << Button::No;
    // Larger than any settings file: moved aside whole, not cut at the reading limit.
    QByteArray large(50 * 1024 * 1024, 'x');
    large.prepend("[Settings]\r\nTheme=1\r\n");
    QTest::newRow("50 MiB file, Yes") << "file" << large << Button::Yes;
    QTest::newRow("a folder in its place, Yes") << "folder" << QByteArray() << Button::Yes;
    // Neither may stall or exhaust the start: a pipe nobody writes to, an endless device.
    QTest::newRow("a named pipe, Yes") << "pipe" << QByteArray() << Button::Yes;
    QTest::newRow("a link to /dev/zero, No") << "zero" << QByteArray() << Button::No;
    QTest::newRow("a link to /dev/zero, Yes") << "zero" << QByteArray() << Button::Yes;
}

void TestMainWindow::damagedSettingsFile()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, junk);
    QFETCH(Button, answer);
    // mkpath puts a directory where the file should be. mkfifo with mode 0600 makes a pipe that no
    // process writes to, so a blocking read on it would never return. QFile::link makes a symbolic
    // link to an endless device.
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(env->iniPath()));
    else if (kind == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(env->iniPath()).constData(), 0600), 0);
    else if (kind == QLatin1String("zero"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), env->iniPath()));
    else
        env->writeIni(junk);

    // Every row answers the one message prompt that start() raises while loading settings.
    env->prompts.answer(PromptType::Message, answer);
    TForm1& w = *env->start().Form1;
    // first() requires at least one recorded prompt; that the queued answer was taken is checked
    // again in cleanup.
    const PromptCall& asked = env->prompts.calls.first();
    QCOMPARE(asked.kind, MessageKind::Information);
    // Buttons is a flags type, so Yes | No is compared as one set of buttons.
    QCOMPARE(asked.buttons, Buttons(Button::Yes | Button::No));
    QCOMPARE(asked.text,
             QStringLiteral("Software settings ") + env->appFolder() +
                 QStringLiteral("Options.ini does not exist or corrupted. Options.ini will be recreated "
                                "with default settings values."));
    // Whatever the answer, the window starts with usable defaults.
    QCOMPARE(w.Edit2->text(), env->appFolder());
    QCOMPARE(w.Edit6->text(), env->appFolder());
    QCOMPARE(ticks(w), QStringLiteral("01111111"));
    QCOMPARE(w.ComboBox2->currentIndex(), 3);

    const QFileInfo settings(env->iniPath());
    // A directory is left as it is in both answers, and nothing else about it is checked.
    if (kind == QLatin1String("folder")) {
        QVERIFY(settings.isDir());
        return;
    }
    // No leaves the original in place: a link still points to /dev/zero and a file keeps its exact
    // bytes.
    if (answer == Button::No) {
        if (kind == QLatin1String("zero"))
            QCOMPARE(settings.symLinkTarget(), QStringLiteral("/dev/zero"));
        else
            QCOMPARE(env->readIni(), junk);
        return;
    }
    // Yes: what was there is kept aside as it was, and a new settings file takes its place.
    const QFileInfo backup(env->iniPath() + QStringLiteral(".bak"));
    // A pipe moved aside is still a special file. It exists, but it is neither a regular file nor
    // a link, so it is recognised by ruling those out.
    if (kind == QLatin1String("pipe")) {
        QVERIFY(!backup.isSymLink() && !backup.isFile() && backup.exists());
    } else if (kind == QLatin1String("zero")) {
        // The link itself is moved, not the device behind it, so the backup still targets
        // /dev/zero.
        QCOMPARE(backup.symLinkTarget(), QStringLiteral("/dev/zero"));
    } else {
        QFile saved(backup.filePath());
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The size is compared first, which gives a short, readable failure before the full byte
        // comparison of up to 50 MiB.
        QCOMPARE(saved.size(), junk.size());
        QVERIFY(saved.readAll() == junk);
    }
    // The recreated settings must be a plain file, even where a link stood before.
    QVERIFY(settings.isFile() && !settings.isSymLink());
    // The recreated file holds defaults in a fixed key order. Unlike the full save in
    // saveWritesEveryKeyInOrder, it has no SavingFavPath, no Portable Mode and no HTML or Services
    // sections.
    QCOMPARE(env->readIni(),
             withApp("[Settings]\r\nSavingPath=APP/\r\nTab1_Save=0\r\nTab1_ReadOnly=1\r\n"
                     "Tab2_ReadOnly=1\r\nTab3_AutoPlay=1\r\nTab3_VideoOnly=1\r\nBackground Image=1\r\n"
                     "Theme=3\r\nBckTab1=\r\nBckTab1P=\r\nBckTab2=\r\nBckTab2P=\r\nBckTab1Used=0\r\n"
                     "BckTab2Used=0\r\n",
                     env->appFolder()));
}

void TestMainWindow::saveWritesEveryKeyInOrder()
{
    TForm1& w = *env->start().Form1;
    // Four changes from the defaults, each traced in the expected file: CheckBox4 gives
    // Tab1_Save=1, unticking CheckBox5 gives Tab2_ReadOnly=0, index 4 gives Theme=4, and the key
    // box gives OMDbApiKey.
    w.CheckBox4->setChecked(true);
    w.CheckBox5->setChecked(false);
    w.ComboBox2->setCurrentIndex(4);
    // The spaces around the key are trimmed on save, so " k3y " is written as k3y.
    w.EditApiKey->setText(QStringLiteral(" k3y "));
    // A successful save reports itself in a single plain prompt, answered here.
    env->prompts.answer(PromptType::Plain);
    w.Button16->click();
    QCOMPARE(env->prompts.texts(), QStringList{"Options are saved."});
    // The full file after a save: every Settings key in this order, then the HTML and Services
    // sections. Unset paths default to the application folder.
    QCOMPARE(env->readIni(),
             withApp("[Settings]\r\nSavingPath=APP/\r\nSavingFavPath=APP/\r\nTab1_Save=1\r\nTab1_ReadOnly=1\r\n"
                     "Tab2_ReadOnly=0\r\nTab3_AutoPlay=1\r\nTab3_VideoOnly=1\r\nPortable Mode=0\r\n"
                     "Background Image=1\r\nTheme=4\r\nBckTab1=\r\nBckTab1P=\r\nBckTab2=\r\nBckTab2P=\r\n"
                     "BckTab1Used=0\r\nBckTab2Used=0\r\n[HTML]\r\nSavingPath=APP/\r\n[Services]\r\nOMDbApiKey=k3y\r\n",
                     env->appFolder()));
}

void TestMainWindow::saveKeepsWhatItDoesNotKnow()
{
    // A leading comment line, an unknown Settings key and an unknown Services key must survive a
    // save, while known keys are rewritten in place.
    env->writeIni("; kept\r\n[Settings]\r\nTab1_ReadOnly=0\r\nFuture=yes\r\n[Services]\r\nOMDb=http://127.0.0.1:9/\r\n"
                  "[HTML]\r\nSavingPath=/album\r\n");
    TForm1& w = *env->start().Form1;
    QVERIFY(!w.CheckBox2->isChecked());
    env->prompts.answer(PromptType::Plain);
    // Calls the save handler directly instead of clicking the button.
    w.Button16Click();
    const QByteArray ini = env->readIni();
    // Tab1_ReadOnly is written as 1 although CheckBox2 loaded unticked from the file's 0, so the
    // saved value does not follow CheckBox2.
    QVERIFY(ini.startsWith("; kept\r\n[Settings]\r\nTab1_ReadOnly=1\r\nFuture=yes\r\n"));
    // A known key missing from its section is appended after the kept ones, and is empty when the
    // key box is empty.
    QVERIFY(ini.contains("[Services]\r\nOMDb=http://127.0.0.1:9/\r\nOMDbApiKey=\r\n"));
    QVERIFY(ini.contains("[HTML]\r\nSavingPath=/album\r\n"));
}

void TestMainWindow::saveToReadOnlyFolder()
{
    // The file the save attempt must leave untouched.
    const QByteArray before = "[Settings]\r\nTheme=1\r\n";
    env->writeIni(before);
    TForm1& w = *env->start().Form1;
    // A change that a successful save would have written as Theme=5.
    w.ComboBox2->setCurrentIndex(5);
    {
        ReadOnlyFolder readOnly(env->appFolder());
        // When this process can still write into the folder, effective() is false and the error
        // cannot be provoked. The test is then skipped rather than failed.
        if (!readOnly.effective())
            QSKIP("This process can write into read-only folders");
        // The save runs inside this block, and its single error message is answered Ok.
        env->prompts.answer(PromptType::Message, Button::Ok);
        w.Button16Click();
    }
    // One prompt with the exact error text, of kind Error, and the original bytes still on disk.
    QCOMPARE(env->prompts.texts(), QStringList{kSaveError});
    QCOMPARE(env->prompts.calls.first().kind, MessageKind::Error);
    QCOMPARE(env->readIni(), before);
    // No other file, hidden ones included, is left in the application folder, so a failed save
    // leaves no temporary or partial file beside Options.ini.
    QCOMPARE(QDir(env->appFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"Options.ini"});
}

void TestMainWindow::portableSwitchOffBeforeSave_data()
{
    QTest::addColumn<Button>("answer");
    // On No, the save stops before writing and portable mode stays on. On Yes, portable mode is
    // switched off and the save then goes ahead.
    QTest::newRow("No keeps portable mode and writes nothing") << Button::No;
    QTest::newRow("Yes switches off, then saves") << Button::Yes;
}

void TestMainWindow::portableSwitchOffBeforeSave()
{
    QFETCH(Button, answer);
    // The saved fixed paths, which switching portable mode off must restore into the boxes.
    env->writeIni("[Settings]\r\nSavingPath=/fixed\r\nBckTab1=/pics/a.png\r\n");
    Forms& forms = env->start();
    TForm1& w = *forms.Form1;
    // Portable mode is turned on through the shared state after start, so the settings file itself
    // does not record it.
    forms.state.setPortable(true);
    // Portable-mode values in the boxes that differ from the saved ones, so the restore is
    // visible.
    w.Edit2->setText(env->appFolder() + QStringLiteral("Movie"));
    w.Edit7->setText(QStringLiteral("/portable/a.png"));

    // Answers are queued in the order they are asked: the switch-off question first, then, on Yes
    // only, the plain confirmation of the save.
    env->prompts.answer(PromptType::Message, answer);
    if (answer == Button::Yes)
        env->prompts.answer(PromptType::Plain);
    w.Button16Click();
    QCOMPARE(env->prompts.calls.first().text,
             QStringLiteral("This operation can only be performed when portable mode is off. You are in portable mode "
                            "(various portable path will be saved if needed). Do you want to switch off the portable "
                            "mode?"));
    // The portable picture path is taken from its box before the question, whatever the answer.
    QCOMPARE(w.BckTab1P, QStringLiteral("/portable/a.png"));
    // No writes nothing, keeps the indicator on and leaves the mode portable.
    if (answer == Button::No) {
        QCOMPARE(env->readIni(), QByteArray("[Settings]\r\nSavingPath=/fixed\r\nBckTab1=/pics/a.png\r\n"));
        QCOMPARE(w.Label23->text(), QStringLiteral("Portable mode on"));
        QVERIFY(forms.state.portable());
        return;
    }
    QVERIFY(!forms.state.portable());
    // All five indicators, across four windows, switch together.
    for (QLabel* indicator : {w.Label23, w.Label22, forms.Form7->Label6, forms.Form12->Label13, forms.Form16->Label7})
        QCOMPARE(indicator->text(), QStringLiteral("Portable mode off"));
    // Switching off puts the file's fixed values back into the boxes and discards the portable
    // edits shown in them.
    QCOMPARE(w.Edit2->text(), QStringLiteral("/fixed"));
    QCOMPARE(w.Edit7->text(), QStringLiteral("/pics/a.png"));
    const QByteArray ini = env->readIni();
    // The save then writes the restored fixed path together with the portable picture path that
    // was taken from its box earlier.
    QVERIFY(ini.contains("SavingPath=/fixed\r\n"));
    QVERIFY(ini.contains("BckTab1P=/portable/a.png\r\n"));
}

void TestMainWindow::portableIndicatorsFollowTheFlag_data()
{
    // Each row is a sequence of setPortable calls. After each call, the flag and all five labels
    // are checked.
    QTest::addColumn<QList<bool>>("steps");
    QTest::newRow("switched on") << QList<bool>{true};
    QTest::newRow("on, then off") << QList<bool>{true, false};
    // Setting the same value twice must not toggle anything.
    QTest::newRow("set twice on") << QList<bool>{true, true};
}

void TestMainWindow::portableIndicatorsFollowTheFlag()
{
    QFETCH(QList<bool>, steps);
    Forms& forms = env->start();
    // The five indicators, found by name in their windows.
    const QList<QPair<QWidget*, QString>> indicators{{forms.Form1, "Label23"},
                                                     {forms.Form1, "Label22"},
                                                     {forms.Form7, "Label6"},
                                                     {forms.Form12, "Label13"},
                                                     {forms.Form16, "Label7"}};
    // A label that is not found appears as "missing <name>" in the compared list, so a renamed
    // label fails the compare with a readable message instead of dereferencing null.
    auto texts = [&] {
        QStringList all;
        for (const auto& [window, name] : indicators) {
            auto* label = window->findChild<QLabel*>(name);
            all.append(label ? label->text() : QStringLiteral("missing ") + name);
        }
        return all;
    };
    // Every indicator reads off right after start, with no settings file.
    QCOMPARE(texts(), QStringList(5, QStringLiteral("Portable mode off")));
    for (bool on : steps) {
        forms.state.setPortable(on);
        QCOMPARE(forms.state.portable(), on);
        QCOMPARE(texts(),
                 QStringList(5, on ? QStringLiteral("Portable mode on") : QStringLiteral("Portable mode off")));
    }
}

void TestMainWindow::folderButtons_data()
{
    // Rows name the button and line edit by object name, give the dialog mode, the folder the
    // dialog returns, and the expected box text, with "APP/" for the application folder.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("dialog"); // 0 none, 1 choose, 2 cancel
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("expected");

    QTest::newRow("collection: select") << "Button14"
                                        << "Edit2" << 1 << "/media/films"
                                        << "/media/films";
    // Cancelling the dialog leaves the box at the saved path the test put there.
    QTest::newRow("collection: select cancelled") << "Button14"
                                                  << "Edit2" << 2 << ""
                                                  << "/saved/films";
    // An empty folder returned by the dialog leaves the old text in the box.
    QTest::newRow("collection: empty choice keeps the old") << "Button14"
                                                            << "Edit2" << 1 << ""
                                                            << "/saved/films";
    // Button15 and Button30 set their box to the application folder without opening a dialog.
    QTest::newRow("collection: application folder") << "Button15"
                                                    << "Edit2" << 0 << ""
                                                    << "APP/";
    // Button22 and Button31 reload their box from the settings file.
    QTest::newRow("collection: load saved path") << "Button22"
                                                 << "Edit2" << 0 << ""
                                                 << "/saved/films";
    QTest::newRow("favourites: select") << "Button29"
                                        << "Edit6" << 1 << "/media/favs"
                                        << "/media/favs";
    QTest::newRow("favourites: application folder") << "Button30"
                                                    << "Edit6" << 0 << ""
                                                    << "APP/";
    QTest::newRow("favourites: load saved path") << "Button31"
                                                 << "Edit6" << 0 << ""
                                                 << "/saved/favs";
}

void TestMainWindow::folderButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, box);
    QFETCH(int, dialog);
    QFETCH(QString, chosen);
    QFETCH(QString, expected);
    expected.replace(QStringLiteral("APP/"), env->appFolder());

    // Both saved paths differ from the application folder, so each button's effect shows in the
    // box.
    env->writeIni("[Settings]\r\nSavingPath=/saved/films\r\nSavingFavPath=/saved/favs\r\n");
    TForm1& w = *env->start().Form1;
    auto* edit = w.findChild<QLineEdit*>(box);
    // Start away from the saved value, so that "Load saved path" shows a change.
    edit->setText(QStringLiteral("/elsewhere"));
    // For rows other than the reload buttons, when the dialog does not supply a folder, the box is
    // reset to its saved value. The expected text is then measured from that starting point.
    if (button != QLatin1String("Button22") && button != QLatin1String("Button31") && dialog != 1)
        edit->setText(box == QLatin1String("Edit2") ? QStringLiteral("/saved/films") : QStringLiteral("/saved/favs"));
    // Mode 1 queues a chosen folder and mode 2 a cancel. Mode 0 queues nothing, since no dialog is
    // expected.
    if (dialog == 1)
        env->prompts.choose(PromptType::Folder, chosen);
    else if (dialog == 2)
        env->prompts.cancel(PromptType::Folder);
    // In the empty-choice row the box starts at /saved/films, which is the text it must keep.
    if (dialog == 1 && chosen.isEmpty())
        edit->setText(QStringLiteral("/saved/films"));

    w.findChild<QPushButton*>(button)->click();
    QCOMPARE(edit->text(), expected);
    // The buttons change only the box; the settings file keeps its original bytes.
    const QByteArray before = env->readIni();
    QCOMPARE(before, QByteArray("[Settings]\r\nSavingPath=/saved/films\r\nSavingFavPath=/saved/favs\r\n"));
}

void TestMainWindow::backgroundPictureAtStart_data()
{
    // pictureExists controls whether the image file is written at all. portable sets Portable
    // Mode=1 and moves the picture beside the program.
    QTest::addColumn<bool>("pictureExists");
    QTest::addColumn<bool>("portable");
    QTest::newRow("fixed picture loads") << true << false;
    QTest::newRow("fixed picture missing") << false << false;
    QTest::newRow("portable pair used") << true << true;
}

void TestMainWindow::backgroundPictureAtStart()
{
    QFETCH(bool, pictureExists);
    QFETCH(bool, portable);
    // A portable picture lies beside the program.
    const QString picture = (portable ? env->appFolder() : env->root() + QLatin1Char('/')) + QStringLiteral("back.png");
    if (pictureExists) {
        // A 37 by 23 image, so a loaded pixmap of exactly this size proves it came from this file.
        QImage image(37, 23, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QVERIFY(image.save(picture));
    }
    // In portable mode the fixed path BckTab1 names a file that is never written. The picture can
    // therefore only load through the portable path BckTab1P.
    const QByteArray paths = portable ? "BckTab1=/nowhere/fixed.png\r\nBckTab1P=" + picture.toUtf8() + "\r\n"
                                      : "BckTab1=" + picture.toUtf8() + "\r\n";
    const QByteArray ini = "[Settings]\r\nBckTab1Used=1\r\n" + paths + (portable ? "Portable Mode=1\r\n" : "");
    env->writeIni(ini);
    // A missing picture raises a single error message during start-up, answered with Ok.
    if (!pictureExists)
        env->prompts.answer(PromptType::Message, Button::Ok);
    TForm1& w = *env->start().Form1;

    if (pictureExists) {
        QVERIFY(env->prompts.calls.isEmpty());
        QCOMPARE(w.Edit7->text(), picture);
        // The pixmap size matching the written image shows it was loaded, and the built-in art is
        // not displayed.
        QCOMPARE(w.Image3->pixmap().size(), QSize(37, 23));
        QVERIFY(!w.Image3->showsBuiltInArt());
        QVERIFY(w.CheckBox9->isChecked());
    } else {
        QCOMPARE(env->prompts.texts(),
                 QStringList{QStringLiteral("Unable to load tab1 background picture. ") + picture +
                             QStringLiteral(" does not exist or is corrupted. Go to the options tab and browse for "
                                            "another background picture and/or save the options again to correct "
                                            "this error.")});
        QCOMPARE(env->prompts.calls.first().kind, MessageKind::Error);
        // On failure the path is cleared from both the box and the BckTab1 field, CheckBox9 is
        // unticked and disabled, and the built-in art is shown instead.
        QVERIFY(w.Edit7->text().isEmpty());
        QVERIFY(w.BckTab1.isEmpty());
        QVERIFY(!w.CheckBox9->isChecked());
        QVERIFY(!w.CheckBox9->isEnabled());
        QVERIFY(w.Image3->showsBuiltInArt());
    }
    // Nothing reaches the file before Save.
    QCOMPARE(env->readIni(), ini);
    // Label23 follows Portable Mode=1 as read at start-up.
    QCOMPARE(w.Label23->text(), portable ? QStringLiteral("Portable mode on") : QStringLiteral("Portable mode off"));
}

void TestMainWindow::hintsGoToTheActiveWindow()
{
    Forms& forms = env->start();
    TForm1& w = *forms.Form1;
    // The window must be active, since hints are shown on the active window's hint bar.
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));

    hover(w.Button10);
    // A button's hint also becomes its tooltip.
    QCOMPARE(w.Panel2->text(), QStringLiteral("Exit Cinvara"));
    QCOMPARE(w.Button10->toolTip(), QStringLiteral("Exit Cinvara"));

    hover(w.Button38);
    // Button38 has a hint but no tooltip.
    QCOMPARE(w.Panel2->text(), QStringLiteral("Apply the chosen theme to every window."));
    QVERIFY(w.Button38->toolTip().isEmpty());

    // A control without a hint shows the nearest enclosing one's: here the window's own.
    hover(w.Label12);
    // The window's own hint ends in a trailing space. Panel2's own hint adds the double-click
    // sentence after it.
    QCOMPARE(w.Panel2->text(),
             QStringLiteral("This is where appears hints. Hover over the form, a button to know more. "));
    hover(w.Panel2);
    QCOMPARE(w.Panel2->text(),
             QStringLiteral("This is where appears hints. Hover over the form, a button to know "
                            "more. Double-click to save a tab screenshot."));

    // With the list creator active, hints go to its own bar.
    TForm12& creator = *forms.Form12;
    creator.show();
    creator.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&creator));
    // The list creator has its own label, also named Panel2, found by name inside that window.
    auto* creatorBar = creator.findChild<QLabel*>(QStringLiteral("Panel2"));
    hover(creator.Edit1);
    QCOMPARE(creatorBar->text(),
             QStringLiteral("Current path of the Info Search Collection List in regard of the options"));
    // Hovering a main-window button while the creator is active writes its hint to the creator's
    // bar. The main bar keeps the last text it received.
    hover(w.Button10);
    QCOMPARE(creatorBar->text(), QStringLiteral("Exit Cinvara"));
    QCOMPARE(w.Panel2->text(),
             QStringLiteral("This is where appears hints. Hover over the form, a button to know "
                            "more. Double-click to save a tab screenshot."));
}

void TestMainWindow::screenshot_data()
{
    QTest::addColumn<Button>("answer");
    QTest::newRow("Yes saves") << Button::Yes;
    QTest::newRow("Cancel writes nothing") << Button::Cancel;
}

void TestMainWindow::screenshot()
{
    QFETCH(Button, answer);
    TForm1& w = *env->start().Form1;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // A titled Yes/Cancel question comes first, and on Yes a plain confirmation follows.
    env->prompts.answer(PromptType::Titled, answer);
    if (answer == Button::Yes)
        env->prompts.answer(PromptType::Plain);
    // Double-clicking the hint bar starts the screenshot.
    QTest::mouseDClick(w.Panel2, Qt::LeftButton);

    const PromptCall& asked = env->prompts.calls.first();
    QCOMPARE(asked.title, QStringLiteral("Save a screenshot of Cinvara current tab"));
    QCOMPARE(asked.text,
             QStringLiteral("Do you want to create a screenshot of this current tab into the application folder?"));
    QCOMPARE(asked.buttons, Buttons(Button::Yes | Button::Cancel));
    // Cancel must leave no file at the expected path; Yes must write a readable BMP there.
    const QString path = env->appFolder() + QStringLiteral("Screenshot_12-10-2026-163848.bmp");
    if (answer == Button::Cancel) {
        QVERIFY(!QFile::exists(path));
        return;
    }
    QCOMPARE(env->prompts.calls.last().text,
             QStringLiteral("Screenshot_12-10-2026-163848 saved to the application folder"));
    QImage saved;
    QVERIFY(saved.load(path, "BMP"));
    // The saved bitmap is at least as large as the window.
    QVERIFY(saved.width() >= w.width() && saved.height() >= w.height());
}

void TestMainWindow::closingWhileBackupRuns()
{
    Forms& forms = env->start();
    TForm1& w = *forms.Form1;
    // Counts emissions of closed, which tells a refused close apart from a real one.
    QSignalSpy closed(&w, &TForm1::closed);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    // While Form16's tempo timer runs, exit is refused with a warning whose only button is Abort.
    forms.Form16->tempo->start();
    env->prompts.answer(PromptType::Message, Button::Abort);
    w.Button10->click();
    QCOMPARE(env->prompts.calls.first().kind, MessageKind::Warning);
    QCOMPARE(env->prompts.calls.first().buttons, Buttons(Button::Abort));
    QCOMPARE(env->prompts.texts(),
             QStringList{"A backup of you file is in progress. Please do not interrupt the backup to avoid corruption "
                         "of the backup file or worse."});
    // After the refusal the window is still shown and closed has not been emitted.
    QVERIFY(w.isVisible());
    QCOMPARE(closed.count(), 0);

    // With the timer stopped, exit goes through: the window hides and closed is emitted exactly
    // once.
    forms.Form16->tempo->stop();
    w.Button10->click();
    QVERIFY(!w.isVisible());
    QCOMPARE(closed.count(), 1);
}

void TestMainWindow::keepsItsMinimumSize()
{
    TForm1& w = *env->start().Form1;
    const QSize start = w.size();
    // The starting size is at least 713 by 688, and the minimum size equals it, so the window
    // cannot shrink below where it starts.
    QVERIFY(start.width() >= 713 && start.height() >= 688);
    QCOMPARE(w.minimumSize(), start);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // A smaller resize is clamped straight back to the minimum, so the size can be compared at
    // once.
    w.resize(300, 200);
    QCOMPARE(w.size(), start);
    w.resize(start + QSize(100, 50));
    // Growing goes through the window system, so QTRY_COMPARE retries until the size matches or
    // the timeout runs out.
    QTRY_COMPARE(w.size(), start + QSize(100, 50));
}

void TestMainWindow::optionsToolsInSightAtStart()
{
    TForm1& w = *env->start().Form1;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Index 3 is the Options tab.
    w.PageControl1->setCurrentIndex(3);
    // At the starting size every tool, "Save" first, is in sight without scrolling.
    for (QPushButton* button : {w.Button16, w.Button21, w.Button35, w.Button46, w.Button11, w.Button34, w.Button36,
                                w.Button39, w.Button42, w.Button43, w.Button51, w.Button53, w.Button56}) {
        QVERIFY2(button->isVisible(), qPrintable(button->text()));
        // A visible region whose bounding rectangle equals the button's own rectangle means no
        // part is clipped by a scroll area or the window's edge.
        QCOMPARE(button->visibleRegion().boundingRect(), button->rect());
    }
}

void TestMainWindow::desktopShortcutOnce()
{
    TForm1& w = *env->start().Form1;
    // Creating the link reports success in one message, answered with Ok.
    env->prompts.answer(PromptType::Message, Button::Ok);
    w.Button35->click();
    QCOMPARE(env->prompts.texts(), QStringList{"Link has been created ..."});
    // The link is a .desktop file named after the running executable, in the fake shell's desktop
    // folder.
    const QString link = env->shell.desktop + QLatin1Char('/') +
        QFileInfo(QCoreApplication::applicationFilePath()).fileName() + QStringLiteral(".desktop");
    QVERIFY(QFile::exists(link));
    w.Button35->click(); // already there: nothing is shown
    // Still only the one prompt from the first click.
    QCOMPARE(env->prompts.calls.size(), 1);
}

void TestMainWindow::onlineHelp_data()
{
    QTest::addColumn<bool>("connected");
    QTest::newRow("off line") << false;
    QTest::newRow("on line") << true;
}

void TestMainWindow::onlineHelp()
{
    QFETCH(bool, connected);
    // The help document's location comes from the Services section of the settings.
    env->writeIni("[Services]\r\nHelpDocument=http://127.0.0.1:1/manual.pdf\r\n");
    TForm1& w = *env->start().Form1;
    // Connectivity is changed after start, so only the help button sees the new value.
    env->connectivity.connected = connected;
    if (!connected)
        env->prompts.answer(PromptType::Message, Button::Ok);
    w.Button46->click();
    if (connected) {
        // Online, the document is handed to the shell to open and no prompt appears.
        QCOMPARE(env->shell.opened, QStringList{"http://127.0.0.1:1/manual.pdf"});
        QVERIFY(env->prompts.calls.isEmpty());
    } else {
        // Offline, nothing is opened and a single message is shown instead.
        QVERIFY(env->shell.opened.isEmpty());
        QCOMPARE(env->prompts.texts(),
                 QStringList{"This PC is not connected to the Internet. Help is available on line only"});
    }
}

// QTEST_MAIN supplies main, which creates the application object and runs every private slot. The
// moc include provides the meta-object for the Q_OBJECT class defined in this .cpp file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
