/*
 * Drives the record editor form end to end. Each test builds a fresh TestEnvironment with a Movies
 * folder of record text files and posters, a FakeHttpServer in place of the OMDb service, and an
 * ini file naming both, then starts the program and works the form's buttons and boxes. Prompts
 * are scripted ahead of the action that raises them, answered in order, and checked afterwards by
 * their texts, kinds and buttons; cleanup fails any test that left an answer unused. Saved files
 * are read back as lines, and updates are checked against the requests the server received.
 */
#include "CollectionList.h"
#include "FakeHttpServer.h"
#include "InfoText.h"
#include "Main.h"
#include "ManageInfoText.h"
#include "PictureBox.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using namespace Cinvara;
using namespace Cinvara::Test;

// Lets Button serve as a QTest data column and a QFETCH target, both alone and inside
// QList<Button>.
Q_DECLARE_METATYPE(Cinvara::Button)

namespace {

QStringList fileLines(const QString& path)
{
    // Reads the file as UTF-8 and splits it into lines, so line indexes below count from the title
    // at 0.
    return splitLines(QString::fromUtf8(fileBytes(path)));
}

// A record as the online search writes it: the given values, empty ANY block.
QByteArray searchRecord(const QString& title, const QHash<QString, QString>& values)
{
    // The record is the title and a blank line, then for each field its label, value and a blank
    // line. A field missing from values takes its serviceKey as its value.
    QStringList lines{title, QString()};
    for (const InfoField& field : infoFields())
        lines << field.label << values.value(field.label, field.serviceKey) << QString();
    // ANY closes the record with an empty line and no notes text, which a later save fills with
    // N/A.
    lines << InfoLabel::Any << QString();
    // Lines are joined and ended with CRLF, like the files the program reads.
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

} // namespace

class TestRecordEditor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void refreshListsInfoTextsOnly();
    void editThenSaveOfASearchRecord();
    void saveTrimsAndFillsNotAvailable();
    void saveWithoutTitle_data();
    void saveWithoutTitle();
    void unsafeTitlesStayInTheFolder();
    void saveKeepsTheExtensionCase();
    void newInfoForgetsTheEditedEncoding();
    void longValuesSurviveEditAndSave();
    void saveIntoReadOnlyFolder();
    void listSearch_data();
    void listSearch();
    void deleteRecords_data();
    void deleteRecords();
    void deleteWithoutTrash();
    void releaseDateStates();
    void editOfBrokenFiles_data();
    void editOfBrokenFiles();
    void filteredListAndSelection();
    void updateQuestions_data();
    void updateQuestions();
    void updateKeepsNotesAndSaves_data();
    void updateKeepsNotesAndSaves();
    void updateOfAnUnknownId();
    void updateWhenTheServiceFails();
    void updateOffLine();

private:
    void start(const QByteArray& services = QByteArray());
    void select(const QString& entry);
    QString folder() const { return env->root() + QStringLiteral("/Movies"); }

    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<FakeHttpServer> server;
    TForm5* w = nullptr;
};

void TestRecordEditor::initTestCase()
{
    // Dates are shown and parsed with English month names such as "25 May 1979", so the locale is
    // fixed to keep the expected texts the same on any machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestRecordEditor::init()
{
    // Everything is made afresh for each test, so no file, prompt or request carries over from the
    // previous one.
    env = std::make_unique<TestEnvironment>();
    server = std::make_unique<FakeHttpServer>();
    QVERIFY(server->start());
    QVERIFY(QDir().mkpath(folder()));
    // Alien has a real release date and a lower-case ID. Heat has N/A and an ID in capitals, which
    // the update rows rely on.
    writeBytes(folder() + QStringLiteral("/Alien.txt"),
               searchRecord(QStringLiteral("Alien"),
                            {{InfoLabel::Released, QStringLiteral("25 May 1979")},
                             {InfoLabel::ImdbId, QStringLiteral("tt0078748")},
                             {InfoLabel::Plot, QStringLiteral("In space.")}}));
    writeBytes(folder() + QStringLiteral("/Alien.jpg"), pictureBytes("JPEG"));
    writeBytes(
        folder() + QStringLiteral("/Heat.txt"),
        searchRecord(QStringLiteral("Heat"),
                     {{InfoLabel::Released, QStringLiteral("N/A")}, {InfoLabel::ImdbId, QStringLiteral("TT0113277")}}));
    writeBytes(folder() + QStringLiteral("/Heat.jpg"), pictureBytes("JPEG"));
    // A file that is not a record: the list must leave it out, and it brings the folder's file
    // count to five.
    writeBytes(folder() + QStringLiteral("/Notes.doc"), "x");
}

void TestRecordEditor::cleanup()
{
    // Checked before env is reset, because the scripted answers are kept in it.
    if (env)
        QVERIFY2(env->prompts.pending() == 0, "The test scripted answers to prompts that never came");
    w = nullptr;
    env.reset();
    server.reset();
}

void TestRecordEditor::start(const QByteArray& services)
{
    // SavingPath points the program at the Movies folder and the OMDb entry at the fake server.
    // Any extra services text is appended as raw ini lines, so it must bring its own line ends.
    env->writeIni("[Settings]\r\nSavingPath=" + folder().toUtf8() +
                  "\r\n[Services]\r\nOMDb=" + server->baseUrl().toUtf8() + "\r\n" + services);
    w = env->start().Form5;
}

void TestRecordEditor::select(const QString& entry)
{
    // The row is found by the entry's exact text, file extension included; a missing entry fails
    // the test with its name.
    const int row = int(w->MovieListEdit->entries().indexOf(entry));
    QVERIFY2(row >= 0, qPrintable(entry));
    w->MovieListEdit->selectRow(row);
    // The click handler is run after the row is selected, as a click on the list would run it.
    w->MovieListEditClick();
}

void TestRecordEditor::refreshListsInfoTextsOnly()
{
    start();
    // Only the .txt records are listed, not the posters or Notes.doc.
    QCOMPARE(w->MovieListEdit->entries(), (QStringList{"Alien.txt", "Heat.txt"}));
    QCOMPARE(w->Label3->text(), QStringLiteral("Collection count: 2 Text"));
    // Edit, delete and update stay disabled until a record is selected.
    QVERIFY(!w->Button2->isEnabled());
    QVERIFY(!w->Button6->isEnabled());
    QVERIFY(!w->Button9->isEnabled());
    QCOMPARE(w->Edit1->text(), QStringLiteral("New Title"));
    QVERIFY(w->releaseDateIsText());
    select(QStringLiteral("Heat.txt"));
    for (QPushButton* b : {w->Button2, w->Button6, w->Button9})
        QVERIFY(b->isEnabled());
    // Reloading the list drops the selection, which disables edit and delete but leaves update as
    // it was.
    w->Button1->click();
    QVERIFY(!w->Button2->isEnabled());
    QVERIFY(!w->Button6->isEnabled());
    QVERIFY(w->Button9->isEnabled()); // keeps its state
}

void TestRecordEditor::editThenSaveOfASearchRecord()
{
    // Alien is rewritten with a padded type and an empty awards value, to see what the save
    // changes.
    writeBytes(folder() + QStringLiteral("/Alien.txt"),
               searchRecord(QStringLiteral("Alien"),
                            {{InfoLabel::Released, QStringLiteral("25 May 1979")},
                             {InfoLabel::Type, QStringLiteral("  movie ")},
                             {InfoLabel::Awards, QString()},
                             {InfoLabel::ImdbId, QStringLiteral("tt0078748")},
                             {InfoLabel::Plot, QStringLiteral("In space.")}}));
    start();
    const QStringList before = fileLines(folder() + QStringLiteral("/Alien.txt"));
    QCOMPARE(before.size(), 55);
    select(QStringLiteral("Alien.txt"));
    w->Button2->click();
    QVERIFY(w->Image1->hasPicture());
    // The edit box shows the value as read, padding included; only the save trims it.
    QCOMPARE(w->Edit2->text(), QStringLiteral("  movie "));
    // An empty value already shows as N/A when the record is opened.
    QCOMPARE(w->Edit11->text(), QStringLiteral("N/A"));
    QVERIFY(!w->releaseDateIsText());
    QCOMPARE(w->DateTimePicker1->date(), QDate(1979, 5, 25));

    env->prompts.answer(PromptType::Message, Button::Ok);
    QVERIFY(w->Button4Click());
    // The message names the folder followed by "/.", so the expected text adds it.
    QCOMPARE(env->prompts.texts(),
             QStringList{QStringLiteral("Alien.txt successfully saved to ") + folder() + QStringLiteral("/.")});
    QStringList expected = before;
    // Index 3 is the TYPE value: title, blank line, label, value.
    expected[3] = QStringLiteral("movie"); // trimmed
    expected[36] = QStringLiteral("N/A"); // an empty value becomes N/A
    expected.insert(54, QStringLiteral("N/A")); // the notes
    QCOMPARE(fileLines(folder() + QStringLiteral("/Alien.txt")), expected);
}

void TestRecordEditor::saveTrimsAndFillsNotAvailable()
{
    start();
    // Button3 starts a new record, the same action as New Info.
    w->Button3->click();
    w->Edit1->setText(QStringLiteral("  Solaris\t"));
    w->Edit2->setText(QStringLiteral("  Movie"));
    w->Edit3->setText(QStringLiteral("   "));
    w->Memo1->setPlainText(QString());
    // Notes made only of spaces and line breaks count as empty.
    w->Memo3->setPlainText(QStringLiteral("   \n  \n"));
    env->prompts.answer(PromptType::Message, Button::Ok);
    QVERIFY(w->Button4Click());
    QCOMPARE(w->Edit1->text(), QStringLiteral("Solaris"));
    QCOMPARE(w->Edit2->text(), QStringLiteral("Movie"));
    QCOMPARE(w->Edit3->text(), QStringLiteral("N/A"));
    QCOMPARE(w->Memo3->toPlainText(), QStringLiteral("N/A"));
    const QStringList lines = fileLines(folder() + QStringLiteral("/Solaris.txt"));
    QCOMPARE(lines.size(), 55);
    // TYPE is the first field, so the saved record opens with the title, a blank line, TYPE and
    // its value.
    QCOMPARE(lines.mid(0, 5), (QStringList{"Solaris", "", "TYPE", "Movie", ""}));
    // RELEASED sits at index 14, after 2 header lines plus four fields of three lines. The new
    // record's date was never set, so it is written as N/A.
    QCOMPARE(lines.mid(14, 3), (QStringList{"RELEASED", "N/A", ""}));
    // The empty plot is written as an empty line, while the blank notes after ANY become N/A.
    QCOMPARE(lines.mid(50), (QStringList{"PLOT", "", "ANY", "N/A", ""}));
    // The raw bytes confirm CRLF line ends and a final blank line after the notes.
    QVERIFY(fileBytes(folder() + QStringLiteral("/Solaris.txt")).endsWith("PLOT\r\n\r\nANY\r\nN/A\r\n\r\n"));
    // Save does not refresh the list.
    QCOMPARE(w->MovieListEdit->count(), 2);
}

void TestRecordEditor::saveWithoutTitle_data()
{
    QTest::addColumn<Button>("answer");
    QTest::newRow("Yes writes No_Name") << Button::Yes;
    QTest::newRow("Abort writes nothing") << Button::Abort;
}

void TestRecordEditor::saveWithoutTitle()
{
    QFETCH(Button, answer);
    start();
    w->Edit1->setText(QStringLiteral("   "));
    env->prompts.answer(PromptType::Message, answer);
    // Yes leads to a second prompt, the success message, which also needs an answer.
    if (answer == Button::Yes)
        env->prompts.answer(PromptType::Message, Button::Ok);
    // The save reports success only when the default name was accepted.
    QCOMPARE(w->Button4Click(), answer == Button::Yes);
    const PromptCall& asked = env->prompts.calls.first();
    QCOMPARE(asked.text,
             QStringLiteral("There is no title for this Movie or Serie. Are you sure you want to save this "
                            "info using the default name (No_Name)?"));
    QCOMPARE(asked.kind, MessageKind::Warning);
    // Buttons wraps the Yes|Abort combination so it can be compared with the recorded set.
    QCOMPARE(asked.buttons, Buttons(Button::Yes | Button::Abort));
    QCOMPARE(QFile::exists(folder() + QStringLiteral("/No_Name.txt")), answer == Button::Yes);
    QCOMPARE(w->Edit1->text(), answer == Button::Yes ? QStringLiteral("No_Name") : QString());
    // The five files from init, plus No_Name.txt when it was written.
    QCOMPARE(QDir(folder()).entryList(QDir::Files).size(), answer == Button::Yes ? 6 : 5);
}

void TestRecordEditor::unsafeTitlesStayInTheFolder()
{
    start();
    // The title holds both a relative path and a colon.
    w->Edit1->setText(QStringLiteral("../../Escape: The Sequel"));
    env->prompts.answer(PromptType::Message, Button::Ok);
    QVERIFY(w->Button4Click());
    const QString written = folder() + QStringLiteral("/Escape The Sequel.txt");
    // The file name loses the path characters and the colon, but the record's first line keeps the
    // title as typed.
    QCOMPARE(fileLines(written).value(0), QStringLiteral("../../Escape: The Sequel"));
    // Nothing may be written outside the Movies folder under the unchanged name.
    QVERIFY(!QFile::exists(env->root() + QStringLiteral("/Escape: The Sequel.txt")));
    QCOMPARE(env->prompts.texts().first(),
             QStringLiteral("Escape The Sequel.txt successfully saved to ") + folder() + QStringLiteral("/."));
}

void TestRecordEditor::saveKeepsTheExtensionCase()
{
    // A folder made on a case-blind system: the record is saved back into its own file, so the
    // collection never shows the title twice.
    QVERIFY(QFile::rename(folder() + QStringLiteral("/Heat.txt"), folder() + QStringLiteral("/Heat.TXT")));
    start();
    // The list shows the upper-case extension as found on disk.
    select(QStringLiteral("Heat.TXT"));
    w->Button2->click();
    w->Edit2->setText(QStringLiteral("Crime"));
    env->prompts.answer(PromptType::Message, Button::Ok);
    QVERIFY(w->Button4Click());
    QCOMPARE(env->prompts.texts(),
             QStringList{QStringLiteral("Heat.TXT successfully saved to ") + folder() + QStringLiteral("/.")});
    // A lower-case twin would make the title appear twice after a reload.
    QVERIFY(!QFile::exists(folder() + QStringLiteral("/Heat.txt")));
    QCOMPARE(fileLines(folder() + QStringLiteral("/Heat.TXT")).value(3), QStringLiteral("Crime"));
    w->Button1->click();
    // After reloading, Heat appears once, with its own extension.
    QCOMPARE(w->MovieListEdit->entries(), (QStringList{"Alien.txt", "Heat.TXT"}));
}

void TestRecordEditor::newInfoForgetsTheEditedEncoding()
{
    // A UTF-16 record: once it has been opened for editing, its encoding must not carry over into
    // the next new record.
    writeBytes(folder() + QStringLiteral("/Wide.txt"),
               QByteArray("\xFF\xFE"
                          "W\0\r\0\n\0",
                          8));
    start();
    select(QStringLiteral("Wide.txt"));
    w->Button2->click();
    w->Button3->click(); // New Info
    w->Edit1->setText(QStringLiteral("Fresh"));
    env->prompts.answer(PromptType::Message, Button::Ok);
    QVERIFY(w->Button4Click());
    // The new file starts with single-byte characters and CRLF line ends, so it was not written in
    // the edited record's encoding.
    QVERIFY(fileBytes(folder() + QStringLiteral("/Fresh.txt")).startsWith("Fresh\r\n\r\nTYPE\r\n"));
}

void TestRecordEditor::longValuesSurviveEditAndSave()
{
    // Longer than a line box holds by default: nothing may be cut on the way back to the file.
    const QString actors = QStringLiteral("Actor Name, ").repeated(4000);
    // The 12-character phrase repeated 4000 times gives 48,000 characters, beyond QLineEdit's
    // default maxLength of 32767.
    writeBytes(folder() + QStringLiteral("/Crowd.txt"),
               searchRecord(QStringLiteral("Crowd"),
                            {{InfoLabel::Actors, actors}, {InfoLabel::Released, QStringLiteral("N/A")}}));
    start();
    select(QStringLiteral("Crowd.txt"));
    w->Button2->click();
    env->prompts.answer(PromptType::Message, Button::Ok);
    QVERIFY(w->Button4Click());
    // Index 27 is the ACTORS value. The save trims the trailing space, so the value now ends in a
    // comma.
    QCOMPARE(fileLines(folder() + QStringLiteral("/Crowd.txt")).value(27), actors.trimmed());
}

void TestRecordEditor::saveIntoReadOnlyFolder()
{
    start();
    select(QStringLiteral("Alien.txt"));
    w->Button2->click();
    w->Edit2->setText(QStringLiteral("changed"));
    const QByteArray before = fileBytes(folder() + QStringLiteral("/Alien.txt"));
    {
        // The folder is read-only only inside this block, so the file checks after it run with
        // write access back.
        ReadOnlyFolder readOnly(folder());
        if (!readOnly.effective())
            QSKIP("This process can write into read-only folders");
        // The answer is scripted only after the skip check, so a skipped run leaves no unused
        // answer for cleanup to report.
        env->prompts.answer(PromptType::Message, Button::Ok);
        // The save returns false when the file cannot be written.
        QVERIFY(!w->Button4Click());
    }
    QCOMPARE(env->prompts.texts(),
             QStringList{QStringLiteral("Cannot save ") + folder() + QStringLiteral("/Alien.txt")});
    QCOMPARE(env->prompts.calls.first().kind, MessageKind::Error);
    // The record on disk is byte for byte what it was before.
    QCOMPARE(fileBytes(folder() + QStringLiteral("/Alien.txt")), before);
}

void TestRecordEditor::listSearch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<Button>>("answers");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QString>("editedTitle");
    // The search ignores case and opens the exact record without asking.
    QTest::newRow("exact key") << "alien" << QList<Button>{} << QStringList{} << "Alien";
    // Text that already ends in .TXT matches Alien.txt without a second extension being added.
    QTest::newRow("no second extension") << "Alien.TXT" << QList<Button>{} << QStringList{} << "Alien";
    // A partial match asks whether to search on; No stops there and opens that record.
    QTest::newRow("partial, No edits it")
        << "ea" << QList<Button>{Button::No} << QStringList{"Found partial match: Heat.txt. Search the next one?"}
        << "Heat";
    // "Alien" has no t, so both partial matches come from the ".txt" extension. Answering Yes to
    // each runs out of records and ends with the not-found message, leaving the form unchanged.
    QTest::newRow("partial, Yes to all") << "t" << QList<Button>{Button::Yes, Button::Yes, Button::Ok}
                                         << QStringList{"Found partial match: Alien.txt. Search the next one?",
                                                        "Found partial match: Heat.txt. Search the next one?",
                                                        "No movie/serie found for t."}
                                         << "New Title";
    // An unknown title ends with the not-found message, and the form keeps New Title.
    QTest::newRow("nowhere, never the Internet")
        << "Zorro" << QList<Button>{Button::Ok} << QStringList{"No movie/serie found for Zorro."} << "New Title";
}

void TestRecordEditor::listSearch()
{
    QFETCH(QString, text);
    QFETCH(QList<Button>, answers);
    QFETCH(QStringList, asked);
    QFETCH(QString, editedTitle);
    start();
    for (Button b : answers)
        env->prompts.answer(PromptType::Message, b);
    w->Edit18->setText(text);
    w->Button7->click();
    QCOMPARE(env->prompts.texts(), asked);
    QCOMPARE(w->Edit1->text(), editedTitle);
    // Only a record opened by the search enables edit and delete.
    if (editedTitle == QLatin1String("Heat")) {
        QVERIFY(w->Button2->isEnabled());
        QVERIFY(w->Button6->isEnabled());
    }
}

void TestRecordEditor::deleteRecords_data()
{
    QTest::addColumn<bool>("warn");
    QTest::addColumn<bool>("poster");
    QTest::addColumn<Button>("answer");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("left");

    // The five files init writes, all of which remain when the delete is cancelled.
    const QStringList all{"Alien.jpg", "Alien.txt", "Heat.jpg", "Heat.txt", "Notes.doc"};
    // With neither the warning nor the poster, the text file goes to the trash with no message.
    QTest::newRow("no warning, text only: silent") << false << false << Button::None << QStringList{}
                                                   << QStringList{"Alien.jpg", "Alien.txt", "Heat.jpg", "Notes.doc"};
    QTest::newRow("no warning, with poster")
        << false << true << Button::None << QStringList{"Heat.txt and Heat.jpg are recycled."}
        << QStringList{"Alien.jpg", "Alien.txt", "Notes.doc"};
    // PATH is replaced below with the full path of Heat.txt.
    QTest::newRow("warning answered Cancel")
        << true << false << Button::Cancel << QStringList{"PATH exists. Are you sure you want to delete this file?"}
        << all;
    QTest::newRow("warning answered Yes, text only")
        << true << false << Button::Yes << QStringList{"PATH exists. Are you sure you want to delete this file?"}
        << QStringList{"Alien.jpg", "Alien.txt", "Heat.jpg", "Notes.doc"};
    QTest::newRow("warning with poster answered Yes")
        << true << true << Button::Yes
        << QStringList{"PATH exists. Are you sure you want to delete this file and its associated poster?",
                       "Heat.txt and Heat.jpg are recycled."}
        << QStringList{"Alien.jpg", "Alien.txt", "Notes.doc"};
}

void TestRecordEditor::deleteRecords()
{
    QFETCH(bool, warn);
    QFETCH(bool, poster);
    QFETCH(Button, answer);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, left);
    const QString trash = env->root() + QStringLiteral("/Trash");
    QDir().mkpath(trash);
    // Giving the fake shell a trash folder lets the move to the recycle bin succeed.
    env->shell.trashFolder = trash;
    start();
    select(QStringLiteral("Heat.txt"));
    w->CheckBox1->setChecked(warn);
    w->CheckBox2->setChecked(poster);
    if (answer != Button::None)
        env->prompts.answer(PromptType::Message, answer);
    // When a question is asked, it is messages[0] and takes the scripted Button. The remaining
    // messages are plain notices, each needing one plain answer.
    for (int i = answer == Button::None ? 0 : 1; i < messages.size(); ++i)
        env->prompts.answer(PromptType::Plain);
    w->Button6->click();

    for (QString& m : messages)
        m.replace(QStringLiteral("PATH"), folder() + QStringLiteral("/Heat.txt"));
    QCOMPARE(env->prompts.texts(), messages);
    // Listed by name so the order matches the expected lists.
    QCOMPARE(QDir(folder()).entryList(QDir::Files, QDir::Name), left);
    const bool deleted = !left.contains(QStringLiteral("Heat.txt"));
    QCOMPARE(QFile::exists(trash + QStringLiteral("/Heat.txt")), deleted);
    // A delete refreshes the list; a cancelled one leaves it.
    QCOMPARE(w->MovieListEdit->entries().contains(QStringLiteral("Heat.txt")), !deleted);
}

void TestRecordEditor::deleteWithoutTrash()
{
    start();
    select(QStringLiteral("Heat.txt"));
    // With the warning off and no trash folder on the shell, the only prompt is the failure
    // notice.
    w->CheckBox1->setChecked(false);
    // No trash available: nothing is deleted outright.
    env->prompts.answer(PromptType::Plain);
    w->Button6->click();
    QCOMPARE(env->prompts.texts(), QStringList{"Heat.txt could not be moved to the recycle bin."});
    QVERIFY(QFile::exists(folder() + QStringLiteral("/Heat.txt")));

    // A file that vanished: no question, the could-not-be-moved message with the poster named.
    QFile::remove(folder() + QStringLiteral("/Heat.txt"));
    w->CheckBox1->setChecked(true);
    // With the poster box checked, the notice also names Heat.jpg, and the poster stays in place.
    w->CheckBox2->setChecked(true);
    // Clears the earlier texts so the next comparison sees this delete alone.
    env->prompts.clear();
    env->prompts.answer(PromptType::Plain);
    w->Button6->click();
    QCOMPARE(env->prompts.texts(), QStringList{"Heat.txt and Heat.jpg could not be moved to the recycle bin."});
    QVERIFY(QFile::exists(folder() + QStringLiteral("/Heat.jpg")));
    QVERIFY(w->MovieListEdit->entries().contains(QStringLiteral("Heat.txt"))); // not refreshed
}

void TestRecordEditor::releaseDateStates()
{
    start();
    select(QStringLiteral("Alien.txt"));
    w->Button2->click();
    QVERIFY(!w->releaseDateIsText());
    QCOMPARE(w->DateTimePicker1->date(), QDate(1979, 5, 25));

    // Picking a date keeps the state and writes its text.
    w->DateTimePicker1->setDate(QDate(1979, 6, 1));
    // The day is written with two digits and the month as a short English name.
    QCOMPARE(w->Edit17->text(), QStringLiteral("01 Jun 1979"));
    QVERIFY(!w->releaseDateIsText());
    env->prompts.answer(PromptType::Message, Button::Ok);
    // The save's result is not checked here; reading the released block back is.
    w->Button4Click();
    // blockRead takes the value under the RELEASED label from the saved lines.
    QCOMPARE(blockRead(fileLines(folder() + QStringLiteral("/Alien.txt")), InfoLabel::Released),
             QStringLiteral("01 Jun 1979"));

    // New Info after a dated record: "N/A" again, and saved so.
    w->Button3->click();
    QVERIFY(w->releaseDateIsText());
    QCOMPARE(w->Edit17->text(), QStringLiteral("N/A"));
    w->Edit1->setText(QStringLiteral("Undated"));
    env->prompts.answer(PromptType::Message, Button::Ok);
    w->Button4Click();
    QCOMPARE(blockRead(fileLines(folder() + QStringLiteral("/Undated.txt")), InfoLabel::Released),
             QStringLiteral("N/A"));

    // Picking a date in the text state keeps the text state with the picked date.
    w->DateTimePicker1->setDate(QDate(2001, 2, 3));
    QVERIFY(w->releaseDateIsText());
    QCOMPARE(w->Edit17->text(), QStringLiteral("03 Feb 2001"));

    // An N/A record enters the text state.
    select(QStringLiteral("Heat.txt"));
    w->Button2->click();
    QVERIFY(w->releaseDateIsText());
    QCOMPARE(w->Edit17->text(), QStringLiteral("N/A"));
}

void TestRecordEditor::editOfBrokenFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error"); // empty: no error
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("type");
    // A release date that does not parse raises an error naming the text, while the title and type
    // are still read.
    QTest::newRow("not a date") << QByteArray("Odd\r\n\r\nTYPE\r\nMovie\r\n\r\nRELEASED\r\nsoon\r\n\r\n")
                                << "'soon' is not a valid date"
                                << "Odd"
                                << "Movie";
    // An empty file raises the same error with an empty text, and the boxes stay empty.
    QTest::newRow("completely empty") << QByteArray() << "'' is not a valid date"
                                      << ""
                                      << "";
    // With no labels, the first line becomes the title and the fields read N/A.
    QTest::newRow("no labels at all") << QByteArray("just some text\r\nmore\r\n") << ""
                                      << "just some text"
                                      << "N/A";
    // Two TYPE blocks are joined with nothing between them, so A and B give AB.
    QTest::newRow("repeated labels joined")
        << QByteArray("R\r\n\r\nTYPE\r\nA\r\n\r\nTYPE\r\nB\r\n\r\nRELEASED\r\nN/A\r\n") << ""
        << "R"
        << "AB";
    // A UTF-16 record gives the same title and type its plain text would.
    QTest::newRow("utf-16") << QByteArray("\xFF\xFE"
                                          "U\0\r\0\n\0\r\0\n\0T\0Y\0P\0E\0\r\0\n\0x\0\r\0\n\0",
                                          30)
                            << ""
                            << "U"
                            << "x";
    // Read as Windows-1252 text with the NUL as a blank: no label, so every field reads N/A.
    QTest::newRow("binary") << QByteArray("\x01\x02\0\xFF\xFE\r\n", 7) << ""
                            << "\x01\x02 \u00FF\u00FE"
                            << "N/A";
    // 72 KB of label lines: each would gather all after it, a plot of 288 million characters.
    QTest::newRow("12,000 plot labels") << QByteArray("Odd\r\n\r\n") + QByteArray("PLOT\r\n").repeated(12000) << ""
                                        << "Odd"
                                        << "N/A";
}

void TestRecordEditor::editOfBrokenFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QFETCH(QString, title);
    QFETCH(QString, type);
    writeBytes(folder() + QStringLiteral("/Broken.txt"), bytes);
    start();
    // Text put in the release box, to show below that a failed date leaves it as it was.
    w->Edit17->setText(QStringLiteral("kept"));
    select(QStringLiteral("Broken.txt"));
    if (!error.isEmpty())
        env->prompts.answer(PromptType::Message, Button::Ok);
    // The handler is called directly, as the edit button would call it.
    w->Button2Click();
    QCOMPARE(env->prompts.texts(), error.isEmpty() ? QStringList{} : QStringList{error});
    QCOMPARE(w->Edit1->text(), title);
    // The type is checked only where one is expected, or for the empty file, where it must stay
    // empty.
    if (!type.isEmpty() || bytes.isEmpty())
        QCOMPARE(w->Edit2->text(), type);
    // No value is longer than the text it came from.
    QVERIFY(w->Memo1->toPlainText().size() <= bytes.size() + 2);
    if (!error.isEmpty()) {
        // The release date keeps its previous state.
        QVERIFY(w->releaseDateIsText());
        QCOMPARE(w->Edit17->text(), QStringLiteral("kept"));
    }
}

void TestRecordEditor::filteredListAndSelection()
{
    start();
    const QString list = env->root() + QStringLiteral("/mine.list");
    // The list file names one existing record and one title that has no file.
    writeBytes(list, "Heat.txt\r\nCasablanca\r\n");
    // The open-file dialog is answered with the list's path before the button that asks for it is
    // clicked.
    env->prompts.choose(PromptType::OpenFile, list);
    w->Button8->click();
    QCOMPARE(w->MovieListEdit->entries(), (QStringList{"Heat.txt", "Casablanca"}));
    // The count covers both lines, including the one without a file.
    QCOMPARE(w->Label3->text(), QStringLiteral("Collection count: 2 Text (Filtered list)"));
    QVERIFY(!w->Button2->isEnabled());
    // Editing a line that names no file reports the file error and keeps the boxes.
    select(QStringLiteral("Casablanca"));
    env->prompts.answer(PromptType::Message, Button::Ok);
    w->Button2->click();
    // Two calls: the open-file dialog and the error.
    QCOMPARE(env->prompts.calls.size(), 2);
    QCOMPARE(env->prompts.calls.last().kind, MessageKind::Error);
    QCOMPARE(w->Edit1->text(), QStringLiteral("New Title"));
    // The double click drops such errors silently.
    w->MovieListEditDblClick();
    QCOMPARE(env->prompts.calls.size(), 2);
}

void TestRecordEditor::updateQuestions_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("shownId");
    QTest::addColumn<Button>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("target"); // the query sent, empty when none

    // Every query ends with the same parameters; the ID comes from the record file, not from the
    // ID box.
    const QByteArray tail = "&y=&plot=full&r=json";
    // The box shows the same ID as the file, so no unsaved edits are at stake.
    QTest::newRow("same record asks nothing") << "Alien.txt"
                                              << "tt0078748" << Button::None << ""
                                              << "/?i=tt0078748" + tail;
    // N/A in the ID box counts as no record being edited.
    QTest::newRow("new record asks nothing") << "Alien.txt"
                                             << "N/A" << Button::None << ""
                                             << "/?i=tt0078748" + tail;
    // A different ID in the box means another record is being edited. The question warns that its
    // edits will be lost, and Cancel sends nothing.
    QTest::newRow("other record, Cancel") << "Alien.txt"
                                          << "tt9999999" << Button::Cancel
                                          << "They are informations under edition. If you proceed with the update on "
                                             "line any modified/non saved information will be \r\nlost. Do you want to "
                                             "proceed with the on line update of Alien.txt"
                                          << QByteArray();
    // The ID is sent as written in the file, capitals included, and an empty ID box asks nothing.
    QTest::newRow("id in capitals queried so") << "Heat.txt"
                                               << "" << Button::None << ""
                                               << "/?i=TT0113277" + tail;
    // A record without an IMDB ID block cannot be updated, and the notice is answered with Cancel.
    QTest::newRow("no IMDB ID") << "NoId.txt"
                                << "" << Button::Cancel
                                << "This title cannot be update. It does not contain any IMDB ID." << QByteArray();
    // An ID of N/A counts as no ID.
    QTest::newRow("IMDB ID N/A") << "NaId.txt"
                                 << "" << Button::Cancel
                                 << "This title cannot be update. It does not contain any IMDB ID." << QByteArray();
    // Any other text, even "tt" alone, is sent as it is.
    QTest::newRow("IMDB ID tt alone") << "TtId.txt"
                                      << "" << Button::None << ""
                                      << "/?i=tt" + tail;
}

void TestRecordEditor::updateQuestions()
{
    QFETCH(QString, entry);
    QFETCH(QString, shownId);
    QFETCH(Button, answer);
    QFETCH(QString, message);
    QFETCH(QByteArray, target);
    // Three extra records cover the ID cases; they are written before start so the list includes
    // them.
    writeBytes(folder() + QStringLiteral("/NoId.txt"), "NoId\r\n\r\nTYPE\r\nmovie\r\n");
    writeBytes(folder() + QStringLiteral("/NaId.txt"), "NaId\r\n\r\nIMDB ID\r\nN/A\r\n");
    writeBytes(folder() + QStringLiteral("/TtId.txt"), "TtId\r\n\r\nIMDB ID\r\ntt\r\n");
    // Every request to the server gets this answer.
    server->route("/", FakeHttpServer::json(R"({"Response":"True","Title":"Fetched","Plot":"New plot."})"));
    start();
    w->Edit15->setText(shownId);
    select(entry);
    if (answer != Button::None)
        env->prompts.answer(PromptType::Message, answer);
    if (!target.isEmpty())
        env->prompts.answer(PromptType::Message, Button::Ok); // "... has been updated."
    w->Button9->click();
    if (!message.isEmpty())
        QCOMPARE(env->prompts.texts().first(), message);
    // Exactly one request when an update runs, and none when it is refused or cancelled.
    QCOMPARE(server->requests.size(), target.isEmpty() ? 0 : 1);
    if (!target.isEmpty()) {
        QCOMPARE(server->requests.first().target, target);
        QCOMPARE(env->prompts.texts().last(), entry + QStringLiteral(" has been updated."));
        QCOMPARE(w->Edit1->text(), QStringLiteral("Fetched"));
        // After success, the progress bar and the status label are hidden, with the label left
        // holding the completion text.
        QVERIFY(w->ProgressBar1->isHidden());
        QVERIFY(w->Label25->isHidden());
        QCOMPARE(w->Label25->text(), QStringLiteral("On Line update is complete"));
        QVERIFY(w->Button9->isEnabled());
    } else {
        // A refused update leaves the ID box as the test set it.
        QCOMPARE(w->Edit15->text(), shownId);
    }
}

void TestRecordEditor::updateKeepsNotesAndSaves_data()
{
    QTest::addColumn<bool>("autoSave");
    QTest::addColumn<QString>("shownId");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("savedNotes");
    // The IDs match, so the notes stay, and with auto save off nothing is written.
    QTest::newRow("same record keeps notes") << false << "tt0078748"
                                             << "my notes\n"
                                             << "";
    // The box holds N/A, so the typed notes belong to this record and are saved without the
    // trailing line break.
    QTest::newRow("new record's notes go in, auto save") << true << "N/A"
                                                         << "typed here\n"
                                                         << "typed here";
    // Another record's ID: the update asks first, the notes are not kept, and the saved notes are
    // N/A.
    QTest::newRow("other record: notes dropped, auto save") << true << "tt1"
                                                            << "other notes\n"
                                                            << "N/A";
}

void TestRecordEditor::updateKeepsNotesAndSaves()
{
    QFETCH(bool, autoSave);
    QFETCH(QString, shownId);
    QFETCH(QString, notes);
    QFETCH(QString, savedNotes);
    server->route("/", FakeHttpServer::json(R"({"Response":"True","Title":"Alien","Year":"1979","Type":"movie",
        "Released":"25 May 1979","Director":"Ridley Scott","Plot":"The crew of a ship.","imdbID":"tt0078748"})"));
    start();
    select(QStringLiteral("Alien.txt"));
    w->Button2->click();
    w->Edit15->setText(shownId);
    w->Memo3->setPlainText(notes);
    // CheckBox3 makes the update save the record straight afterwards.
    w->CheckBox3->setChecked(autoSave);
    // Only the other-record row asks the lost-edits question.
    if (shownId == QLatin1String("tt1"))
        env->prompts.answer(PromptType::Message, Button::Yes);
    // One Ok for each notice that follows: the save notice when auto save is on, then the updated
    // notice.
    env->prompts.answer(PromptType::Message, Button::Ok);
    if (autoSave)
        env->prompts.answer(PromptType::Message, Button::Ok);
    w->Button9->click();

    QCOMPARE(w->Edit6->text(), QStringLiteral("Ridley Scott"));
    // The ID box takes the fetched imdbID.
    QCOMPARE(w->Edit15->text(), QStringLiteral("tt0078748"));
    // Absent from the answer: empty, which a save writes (and shows) as N/A.
    QCOMPARE(w->Edit3->text(), autoSave ? QStringLiteral("N/A") : QString());
    // Compared by lines, so a trailing line break in the box does not matter.
    QCOMPARE(splitLines(w->Memo1->toPlainText()), QStringList{"The crew of a ship."});
    QCOMPARE(w->Edit17->text(), QStringLiteral("25 May 1979"));
    QVERIFY(w->Image1->hasPicture());
    if (!autoSave) {
        QCOMPARE(w->Memo3->toPlainText(), notes);
        QCOMPARE(env->prompts.texts().last(), QStringLiteral("Alien.txt has been updated."));
        return;
    }
    const QStringList texts = env->prompts.texts();
    // The save notice comes just before the final updated-and-saved notice.
    QCOMPARE(texts.at(texts.size() - 2),
             QStringLiteral("Alien.txt successfully saved to ") + folder() + QStringLiteral("/."));
    QCOMPARE(texts.last(), QStringLiteral("Alien.txt has been updated and saved."));
    const QStringList saved = fileLines(folder() + QStringLiteral("/Alien.txt"));
    QCOMPARE(blockRead(saved, InfoLabel::Any), savedNotes);
    // Genre is absent from the answer and is saved as N/A.
    QCOMPARE(blockRead(saved, InfoLabel::Genre), QStringLiteral("N/A"));
    QCOMPARE(blockRead(saved, InfoLabel::Director), QStringLiteral("Ridley Scott"));
}

void TestRecordEditor::updateOfAnUnknownId()
{
    // The service answers but reports no such ID.
    server->route("/", FakeHttpServer::json(R"({"Response":"False","Error":"Incorrect IMDb ID."})"));
    start();
    select(QStringLiteral("Alien.txt"));
    w->CheckBox3->setChecked(true);
    // Every field comes back empty; the automatic save asks the no-title question.
    env->prompts.answer(PromptType::Message, Button::Abort).answer(PromptType::Message, Button::Ok);
    w->Button9->click();
    QCOMPARE(w->Edit1->text(), QString());
    // The ID box keeps the queried ID even though the other fields are empty.
    QCOMPARE(w->Edit15->text(), QStringLiteral("tt0078748"));
    QCOMPARE(w->Memo1->toPlainText(), QStringLiteral("\n"));
    QCOMPARE(env->prompts.texts().last(), QStringLiteral("Alien.txt has been updated."));
    // Abort means no No_Name record is written.
    QVERIFY(!QFile::exists(folder() + QStringLiteral("/No_Name.txt")));
}

void TestRecordEditor::updateWhenTheServiceFails()
{
    FakeHttpServer::Response never;
    // The fake server holds the request open without replying, so the update runs into its time
    // limit.
    never.neverAnswer = true;
    server->route("/", never);
    start();
    select(QStringLiteral("Alien.txt"));
    w->Button2->click();
    // One Ok for each of the two error messages.
    env->prompts.answer(PromptType::Message, Button::Ok).answer(PromptType::Message, Button::Ok);
    w->Button9->click();
    QCOMPARE(env->prompts.texts(),
             (QStringList{"Caught an OS error with code: 5",
                          "The on line update of Alien.txt failed: No answer within 2 seconds."}));
    // The status label stays visible with the error text.
    QCOMPARE(w->Label25->text(), QStringLiteral("Error during update."));
    QVERIFY(!w->Label25->isHidden());
    // Nothing fetched, nothing changed, and the button works again.
    QCOMPARE(w->Edit1->text(), QStringLiteral("Alien"));
    QVERIFY(w->Button9->isEnabled());
}

void TestRecordEditor::updateOffLine()
{
    start();
    select(QStringLiteral("Alien.txt"));
    // The fake connectivity check reports no network before the update starts.
    env->connectivity.connected = false;
    env->prompts.answer(PromptType::Message, Button::Ok);
    w->Button9->click();
    QCOMPARE(env->prompts.texts(),
             QStringList{"No Internet connection found. On line update of Alien.txt is aborted."});
    // The missing connection stops the update before any request is sent.
    QVERIFY(server->requests.isEmpty());
}

QTEST_MAIN(TestRecordEditor)
#include "tst_recordeditor.moc"
