/*
 * Drives the list-creator window (TForm12) through a fresh TestEnvironment for each test. init
 * writes five film records and one poster into a films folder, start writes an ini whose
 * SavingPath points at that folder and opens the window, and each test then works the widgets and
 * compares entries, ticks, labels and the prompts that were raised. Prompts are answered from a
 * queue that must be filled before the action that raises them, and cleanup fails the test if any
 * queued answer was never used. The helpers record and ticks build the CRLF record layout and turn
 * check state into a short string, so expected ticks fit on one line.
 */
#include "CheckableList.h"
#include "Collection.h"
#include "CollectionList.h"
#include "ExportInfoTxtToCSV.h"
#include "HTML_Page_Creator.h"
#include "Main.h"
#include "ManageInfoText.h"
#include "PictureBox.h"
#include "ReaderViewer.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace Cinvara;
using namespace Cinvara::Test;

namespace {

// A record as the search writes it, with the genre and plot given.
QByteArray record(const QString& title, const QString& genre, const QString& plot = QStringLiteral("N/A"))
{
    // Lays out title, a blank line, then the labels TYPE, GENRE, PLOT and ANY, each followed by
    // its value line and a blank line, all with CRLF endings; for example record("Heat", "Drama")
    // starts "Heat\r\n\r\nTYPE\r\nmovie\r\n\r\nGENRE\r\nDrama". ANY has an empty value.
    return (title + "\r\n\r\nTYPE\r\nmovie\r\n\r\nGENRE\r\n" + genre + "\r\n\r\nPLOT\r\n" + plot +
            "\r\n\r\nANY\r\n\r\n")
        .toUtf8();
}

// Gives one character per entry in list order, x for ticked and a dot for unticked, so an empty
// list gives an empty string, which is what the "nothing matches" row expects.
QString ticks(const CheckableList* list)
{
    QString out;
    for (int i = 0; i < list->count(); ++i)
        out += list->isChecked(i) ? QLatin1Char('x') : QLatin1Char('.');
    return out;
}

} // namespace

// Each private slot is a Qt Test case; a slot ending in _data supplies the rows for the slot of
// the same name, and init and cleanup wrap every run, so each row starts from fresh files.
class TestListCreator : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listsInfoTextsOnly();
    void genrePass_data();
    void genrePass();
    void searchPass_data();
    void searchPass();
    void cumulativePassesAndAnyGenre();
    void emptyListHasNothingToFilter();
    void unreadableRecordsAskOnce();
    void oddRecordsAndLongLists();
    void previewAndReader();
    void saveAs_data();
    void saveAs();
    void saveLists_data();
    void saveLists();
    void loadSavedList();
    void printPageCount_data();
    void printPageCount();
    void sends_data();
    void sends();

private:
    // Lies under the environment root, so it is rebuilt for every test and row.
    QString folder() const { return env->root() + QStringLiteral("/films"); }
    // The window lists the folder when it opens, so files written before this call are listed and
    // later removals leave the listed names in place.
    void start();
    // Fails with the entry name as its message when the name is not listed, then selects the row
    // and calls the click handler so the preview loads as it does after a user click.
    void selectEntry(const QString& entry);
    // Picks a genre from the box's list, as a user does.
    void chooseGenre(const QString& genre) { w->ComboBox1->setCurrentIndex(w->ComboBox1->findText(genre)); }

    // Holds the files, the prompt queue and the forms; w points into those forms without owning
    // them, which is why cleanup clears w before resetting env.
    std::unique_ptr<TestEnvironment> env;
    TForm12* w = nullptr;
};

void TestListCreator::init()
{
    env = std::make_unique<TestEnvironment>();
    QVERIFY(QDir().mkpath(folder()));
    // Names become both entry names and, through entryTitle, the title line of each record. The
    // genres are chosen so that WAR against Western, MUSIC against Musical and the shared Crime
    // and Drama entries can be tested.
    const struct
    {
        const char* name;
        const char* genre;
        const char* plot;
    } films[] = {
        {"Braveheart.txt", "Biography, Drama, History, War", "Scotland, 1280."},
        {"Chicago.txt", "Comedy, Crime, Musical", "Chicago, 1920s."},
        {"Heat.txt", "Action, Crime, Drama", "Los Angeles, 1994."},
        {"Midnight in Paris.txt", "Comedy, Fantasy, Romance", "A writer in Paris."},
        {"Unforgiven.txt", "Drama, Western", "Wyoming, 1880."},
    };
    for (const auto& film : films)
        writeBytes(folder() + QLatin1Char('/') + QLatin1String(film.name),
                   record(entryTitle(QLatin1String(film.name)), QLatin1String(film.genre), QLatin1String(film.plot)));
    // Heat is the only film with a poster; previewAndReader and sends depend on that.
    writeBytes(folder() + QStringLiteral("/Heat.jpg"), pictureBytes("JPEG"));
}

void TestListCreator::cleanup()
{
    // Guards against queued answers that no prompt consumed, which would mean the action raised
    // fewer prompts than the test expected.
    if (env)
        QVERIFY2(env->prompts.pending() == 0, "The test scripted answers to prompts that never came");
    w = nullptr;
    env.reset();
}

void TestListCreator::start()
{
    // The window shows this path in Edit1 and reads the records from it.
    env->writeIni("[Settings]\r\nSavingPath=" + folder().toUtf8() + "\r\n");
    w = env->start().Form12;
}

void TestListCreator::selectEntry(const QString& entry)
{
    const int row = int(w->MovieListExport->entries().indexOf(entry));
    QVERIFY2(row >= 0, qPrintable(entry));
    w->MovieListExport->selectRow(row);
    w->MovieListExportClick();
}

void TestListCreator::listsInfoTextsOnly()
{
    // The expected list admits .txt in any case (a.TXT) and drops c.jpg and notes.text. It also
    // puts a.TXT and b.txt ahead of Braveheart.txt, which is not plain code-point order.
    for (const char* name : {"a.TXT", "b.txt", "c.jpg", "notes.text"})
        writeBytes(folder() + QLatin1Char('/') + QLatin1String(name), "x");
    start();
    QCOMPARE(w->Edit1->text(), folder());
    QCOMPARE(w->Label13->text(), QStringLiteral("Portable mode off"));
    QCOMPARE(w->MovieListExport->entries(),
             (QStringList{"a.TXT", "b.txt", "Braveheart.txt", "Chicago.txt", "Heat.txt", "Midnight in Paris.txt",
                          "Unforgiven.txt"}));
    // Seven entries: the two extra text files plus the five films.
    QCOMPARE(w->Label3->text(), QStringLiteral("  Collection count: 7 Text"));
    QCOMPARE(ticks(w->MovieListExport), QStringLiteral("......."));
    QCOMPARE(w->Label7->text(), QStringLiteral("  No Info selected"));
    QVERIFY(!w->Button16->isEnabled() && !w->Button10->isEnabled() && !w->Button11->isEnabled());
    QVERIFY(w->ProgressBar1->isHidden());
    QCOMPARE(w->ComboBox1->currentText(), QStringLiteral("ANY GENRE"));
    // Matches the 23 items that genreItems is tested to hold.
    QCOMPARE(w->ComboBox1->count(), 23);
    // By default auto select (CheckBox20) is on and spare ticked (CheckBox19) is off.
    QVERIFY(w->CheckBox20->isChecked() && !w->CheckBox19->isChecked());
}

void TestListCreator::genrePass_data()
{
    QTest::addColumn<QString>("genre");
    QTest::addColumn<bool>("spareTicked");
    QTest::addColumn<bool>("autoSelect");
    QTest::addColumn<QString>("ticksBefore"); // one mark per entry, x = ticked
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("ticksAfter");
    const QStringList all{"Braveheart.txt", "Chicago.txt", "Heat.txt", "Midnight in Paris.txt", "Unforgiven.txt"};
    // Genre matching is not an exact word match: MUSIC keeps Musical, while WAR still drops a
    // Western.
    QTest::newRow("WAR keeps War, drops Western")
        << "WAR" << false << true << "....." << QStringList{"Braveheart.txt"} << "x";
    QTest::newRow("MUSIC keeps Musical") << "MUSIC" << false << true << "....." << QStringList{"Chicago.txt"} << "x";
    // ticksBefore x.x.. ticks Braveheart and Heat; the three Drama films stay, and the ticks
    // follow their own entries, giving xx. because auto select is off and Unforgiven stays
    // unticked.
    QTest::newRow("DRAMA without auto select keeps ticks")
        << "DRAMA" << false << false << "x.x.." << QStringList{"Braveheart.txt", "Heat.txt", "Unforgiven.txt"} << "xx.";
    // A ticked entry that does not match stays; an unticked one that matches stays too.
    QTest::newRow("ticked spared") << "WESTERN" << true << false << ".x..."
                                   << QStringList{"Chicago.txt", "Unforgiven.txt"} << "x.";
    // With sparing off, ticked Chicago goes like any other non-Western entry.
    QTest::newRow("ticked not spared") << "WESTERN" << false << false << ".x..." << QStringList{"Unforgiven.txt"}
                                       << ".";
    // No entry stays, so the tick string is empty as well.
    QTest::newRow("nothing matches") << "HORROR" << false << true << "....." << QStringList{} << "";
    Q_UNUSED(all)
}

void TestListCreator::genrePass()
{
    QFETCH(QString, genre);
    QFETCH(bool, spareTicked);
    QFETCH(bool, autoSelect);
    QFETCH(QString, ticksBefore);
    QFETCH(QStringList, left);
    QFETCH(QString, ticksAfter);
    start();
    // The options are set before the pass, because the pass reads them when it runs.
    w->CheckBox19->setChecked(spareTicked);
    w->CheckBox20->setChecked(autoSelect);
    for (int i = 0; i < ticksBefore.size(); ++i)
        w->MovieListExport->setChecked(i, ticksBefore.at(i) == QLatin1Char('x'));
    // Heat is previewed first, so the checks below can show that the pass cleared the preview.
    selectEntry(QStringLiteral("Heat.txt"));
    // Changing the genre runs the pass; no button is clicked.
    chooseGenre(genre);
    QCOMPARE(w->MovieListExport->entries(), left);
    QCOMPARE(ticks(w->MovieListExport), ticksAfter);
    QCOMPARE(w->Label3->text(), QStringLiteral("  Filtered Collection count: %1 Text").arg(left.size()));
    // The pass empties the preview but leaves the selection label and the Reader button.
    QVERIFY(w->Memo1->toPlainText().isEmpty());
    QVERIFY(!w->Image1->hasPicture());
    QCOMPARE(w->Label7->text(), QStringLiteral("  Heat.txt"));
    QVERIFY(w->ProgressBar1->isHidden());
    // All records are readable here, so no prompt may appear.
    QVERIFY(env->prompts.calls.isEmpty());
}

void TestListCreator::searchPass_data()
{
    // The rows show that the query is trimmed (" 1994 "), that case is ignored, that label lines
    // are searched too (so "genre" keeps every film), and that a query of blanks only matches
    // nothing, leaving only spared ticked entries.
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("spareTicked");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("paris in any case") << "paris" << false << QStringList{"Midnight in Paris.txt"};
    QTest::newRow("a year in the plot") << " 1994 " << false << QStringList{"Heat.txt"};
    QTest::newRow("labels count too") << "genre" << false
                                      << QStringList{"Braveheart.txt", "Chicago.txt", "Heat.txt",
                                                     "Midnight in Paris.txt", "Unforgiven.txt"};
    QTest::newRow("blanks only remove all") << "   " << false << QStringList{};
    QTest::newRow("blanks only spare the ticked") << "   " << true << QStringList{"Chicago.txt"};
}

void TestListCreator::searchPass()
{
    QFETCH(QString, query);
    QFETCH(bool, spareTicked);
    QFETCH(QStringList, left);
    start();
    w->CheckBox19->setChecked(spareTicked);
    // Ticks Chicago (row 1) so the spare row can show it kept.
    w->MovieListExport->setChecked(1, true);
    w->Edit2->setText(query);
    // Both buttons become enabled as soon as the query box holds text.
    QVERIFY(w->Button10->isEnabled() && w->Button11->isEnabled());
    w->Button10->click();
    QCOMPARE(w->MovieListExport->entries(), left);
    QCOMPARE(w->Label3->text(), QStringLiteral("  Filtered Collection count: %1 Text").arg(left.size()));
    // Clear empties the query box only; what was removed stays removed.
    w->Button11->click();
    QVERIFY(w->Edit2->text().isEmpty());
    QVERIFY(!w->Button10->isEnabled() && !w->Button11->isEnabled());
    QCOMPARE(w->MovieListExport->entries(), left);
}

void TestListCreator::cumulativePassesAndAnyGenre()
{
    start();
    chooseGenre(QStringLiteral("DRAMA"));
    w->Edit2->setText(QStringLiteral("1994"));
    w->Button10->click();
    QCOMPARE(w->MovieListExport->entries(), QStringList{"Heat.txt"});
    w->CheckBox20->setChecked(true);
    // Index 0 is ANY GENRE. With auto select on, it brings back all five films, ticks them all,
    // and turns the label back from Filtered.
    w->ComboBox1->setCurrentIndex(0);
    QCOMPARE(w->MovieListExport->count(), 5);
    QCOMPARE(ticks(w->MovieListExport), QStringLiteral("xxxxx"));
    QCOMPARE(w->Label3->text(), QStringLiteral("  Collection count: 5 Text"));
    // Typed text that is no genre filters nothing.
    w->ComboBox1->setEditText(QStringLiteral("Noir-ish"));
    QCOMPARE(w->MovieListExport->count(), 5);
}

void TestListCreator::emptyListHasNothingToFilter()
{
    // With no folder the list is empty; the genre pass and the search pass each raise the same
    // plain message, hence the two queued answers.
    QDir(folder()).removeRecursively();
    start();
    env->prompts.answer(PromptType::Plain).answer(PromptType::Plain);
    chooseGenre(QStringLiteral("DRAMA"));
    w->Edit2->setText(QStringLiteral("x"));
    w->Button10->click();
    QCOMPARE(env->prompts.texts(), QStringList(2, QStringLiteral("Nothing to filter, the list is empty.")));
}

void TestListCreator::unreadableRecordsAskOnce()
{
    // After the listing, three records are removed and Unforgiven is rewritten so that its GENRE
    // label sits on the last line.
    start();
    // The records vanish after the listing, as with a folder on a drive that went away; one record is
    // a genre label on its last line.
    for (const char* name : {"Braveheart.txt", "Chicago.txt", "Heat.txt"})
        QFile::remove(folder() + QLatin1Char('/') + QLatin1String(name));
    writeBytes(folder() + QStringLiteral("/Unforgiven.txt"), "Unforgiven\r\n\r\nGENRE");
    // From the last entry to the first: Unforgiven's box, then the question, then no more boxes.
    env->prompts.answer(PromptType::Message, Button::Ok).answer(PromptType::Message, Button::No);
    chooseGenre(QStringLiteral("COMEDY"));
    QCOMPARE(env->prompts.texts(),
             (QStringList{"Unable to read Unforgiven.txt .",
                          "More info texts of this list cannot be read. Do you want a message for each of them?"}));
    QCOMPARE(env->prompts.calls.first().kind, MessageKind::Error);
    // Unreadable entries stay; the readable one that is no comedy goes.
    QCOMPARE(w->MovieListExport->entries(),
             (QStringList{"Braveheart.txt", "Chicago.txt", "Heat.txt", "Midnight in Paris.txt", "Unforgiven.txt"}));

    // Second pass: Ok for Unforgiven, Yes to the question, then one Ok each for Heat, Chicago and
    // Braveheart, which makes five prompts. Because the walk goes upward, Braveheart comes last.
    env->prompts.clear();
    env->prompts.answer(PromptType::Message, Button::Ok)
        .answer(PromptType::Message, Button::Yes)
        .answer(PromptType::Message, Button::Ok)
        .answer(PromptType::Message, Button::Ok)
        .answer(PromptType::Message, Button::Ok);
    chooseGenre(QStringLiteral("DRAMA"));
    QCOMPARE(env->prompts.texts().size(), 5);
    QCOMPARE(env->prompts.texts().last(), QStringLiteral("Unable to read Braveheart.txt ."));
}

void TestListCreator::oddRecordsAndLongLists()
{
    // An empty record, a binary one and one far larger than a text box takes: read, tested, no crash.
    writeBytes(folder() + QStringLiteral("/Empty.txt"), QByteArray());
    // The length of 16 is given so the embedded zero bytes are kept. The GENRE text follows other
    // bytes on the same line, so no line holds the bare label.
    writeBytes(folder() + QStringLiteral("/Binary.txt"), QByteArray("\x00\x01\xFF\xFEGENRE\r\nDrama\x00", 16));
    QByteArray huge = record(QStringLiteral("Huge"), QStringLiteral("Drama"));
    // Appends 6 MiB after a normal Drama record, so the label is found before the bulk.
    huge += QByteArray(6 * 1024 * 1024, 'x');
    writeBytes(folder() + QStringLiteral("/Huge.txt"), huge);
    start();
    chooseGenre(QStringLiteral("DRAMA"));
    // Empty and Binary fail the DRAMA pass, while Huge passes alongside the three Drama films.
    QCOMPARE(w->MovieListExport->entries(), (QStringList{"Braveheart.txt", "Heat.txt", "Huge.txt", "Unforgiven.txt"}));

    // A list of a million names, blank lines among them, most of them not in the folder.
    const QString list = env->root() + QStringLiteral("/million.list");
    QByteArray lines;
    // Reserved up front because the loop appends about a million short lines.
    lines.reserve(20 * 1000 * 1000);
    for (int i = 0; i < 1000000; ++i)
        lines += i % 1000 == 0 ? QByteArray("\r\n") : "Title " + QByteArray::number(i) + ".txt\r\n";
    writeBytes(list, lines);
    // Answers the next open-file dialog with this path; Button13 loads a saved list.
    env->prompts.choose(PromptType::OpenFile, list);
    w->Button13->click();
    QCOMPARE(w->MovieListExport->count(), 1000000);
    QCOMPARE(w->Label3->text(), QStringLiteral("  Filtered Collection count: 1000000 Text"));
    // Button7 ticks every entry, all million of them.
    w->Button7->click();
    QCOMPARE(w->MovieListExport->checkedCount(), 1000000);
}

void TestListCreator::previewAndReader()
{
    start();
    selectEntry(QStringLiteral("Heat.txt"));
    QCOMPARE(w->Label7->text(), QStringLiteral("  Heat.txt"));
    // The preview's first line is the record's title line.
    QCOMPARE(w->Memo1->toPlainText().split(QLatin1Char('\n')).first(), QStringLiteral("Heat"));
    QVERIFY(w->Image1->hasPicture());
    QVERIFY(w->Button16->isEnabled());

    w->Button16->click();
    // The reader window gets the same text and this window's poster.
    TForm6* reader = env->forms->Form6;
    QVERIFY(reader->isVisible());
    QCOMPARE(reader->Memo1->toPlainText(), w->Memo1->toPlainText());
    QVERIFY(reader->Image1->hasPicture()); // this window's poster, not the offline tab's (none)
    QVERIFY(!env->forms->state.readerFromListCreator);
    reader->hide();

    // No poster: the area empties.
    selectEntry(QStringLiteral("Unforgiven.txt"));
    QVERIFY(!w->Image1->hasPicture());

    // A record that went away.
    QFile::remove(folder() + QStringLiteral("/Chicago.txt"));
    // The error box offers Abort only. Afterwards the selection label resets and the Reader button
    // is disabled.
    env->prompts.answer(PromptType::Message, Button::Abort);
    selectEntry(QStringLiteral("Chicago.txt"));
    QCOMPARE(env->prompts.texts(),
             QStringList{QStringLiteral("Cannot open: ") + folder() +
                         QStringLiteral("/Chicago.txt. Operation is aborted.")});
    QCOMPARE(env->prompts.calls.first().buttons, Buttons(Button::Abort));
    QCOMPARE(w->Label7->text(), QStringLiteral("  No Info selected"));
    QVERIFY(!w->Button16->isEnabled());

    // After a pass the text is gone: Reader does nothing.
    selectEntry(QStringLiteral("Heat.txt"));
    env->prompts.clear();
    env->prompts.answer(PromptType::Message, Button::Ok); // Chicago is gone
    // The CRIME pass meets the missing Chicago record (one box), keeps Heat, and clears the
    // preview.
    chooseGenre(QStringLiteral("CRIME"));
    QCOMPARE(env->prompts.texts(), QStringList{"Unable to read Chicago.txt ."});
    // The handler is called directly, so the check holds whatever the button's enabled state is.
    w->Button16Click();
    QVERIFY(!reader->isVisible());
}

void TestListCreator::saveAs_data()
{
    // Button::None in the overwrite column means no overwrite question is expected, because the
    // file does not exist yet.
    QTest::addColumn<bool>("exists");
    QTest::addColumn<Button>("overwrite");
    QTest::addColumn<bool>("written");
    QTest::newRow("new file") << false << Button::None << true;
    QTest::newRow("exists, Yes") << true << Button::Yes << true;
    QTest::newRow("exists, No") << true << Button::No << false;
}

void TestListCreator::saveAs()
{
    QFETCH(bool, exists);
    QFETCH(Button, overwrite);
    QFETCH(bool, written);
    start();
    selectEntry(QStringLiteral("Heat.txt"));
    const QString out = env->root() + QStringLiteral("/copy.txt");
    if (exists)
        writeBytes(out, "previous");
    env->prompts.choose(PromptType::SaveFile, out);
    if (overwrite != Button::None)
        env->prompts.answer(PromptType::Message, overwrite);
    // Button9 saves the shown record; the dialog proposes the entry's name inside the saving
    // folder.
    w->Button9->click();
    const PromptCall& dialog = env->prompts.calls.first();
    QCOMPARE(dialog.dialog.title, QStringLiteral("Save Movie info as ..."));
    QCOMPARE(dialog.dialog.proposedName, QStringLiteral("Heat.txt"));
    QCOMPARE(dialog.dialog.initialFolder, folder());
    if (overwrite != Button::None) {
        QCOMPARE(env->prompts.calls.at(1).text, QStringLiteral("copy.txt exists. Do you want to overwritte it?"));
        QCOMPARE(env->prompts.calls.at(1).kind, MessageKind::Warning);
    }
    // When written, the copy is byte for byte the record file; answering No keeps the previous
    // contents.
    QCOMPARE(fileBytes(out), written ? fileBytes(folder() + QStringLiteral("/Heat.txt")) : QByteArray("previous"));

    // After a pass nothing is shown, and nothing is written over a file.
    chooseGenre(QStringLiteral("CRIME"));
    env->prompts.clear();
    env->prompts.answer(PromptType::Message, Button::Ok);
    w->Button9->click();
    QCOMPARE(env->prompts.texts(), QStringList{"No info text is shown, there is nothing to save."});
}

void TestListCreator::saveLists_data()
{
    // Button4 saves every entry whatever the ticks, and Button5 saves only ticked ones. Each name
    // ends with CRLF, and with nothing ticked the file is overwritten with zero bytes.
    QTest::addColumn<bool>("selectedOnly");
    QTest::addColumn<QString>("ticksBefore");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("all, whatever the ticks") << false << ".x..."
                                             << QByteArray("Braveheart.txt\r\nChicago.txt\r\nHeat.txt\r\nMidnight in "
                                                           "Paris.txt\r\nUnforgiven.txt\r\n");
    QTest::newRow("selected only") << true << ".x.x." << QByteArray("Chicago.txt\r\nMidnight in Paris.txt\r\n");
    QTest::newRow("nothing ticked, empty file") << true << "....." << QByteArray();
}

void TestListCreator::saveLists()
{
    QFETCH(bool, selectedOnly);
    QFETCH(QString, ticksBefore);
    QFETCH(QByteArray, bytes);
    start();
    for (int i = 0; i < ticksBefore.size(); ++i)
        w->MovieListExport->setChecked(i, ticksBefore.at(i) == QLatin1Char('x'));
    // The same bytes whichever name and type the user picks.
    for (const char* name : {"/mine.list", "/mine.txt"}) {
        const QString out = env->root() + QLatin1String(name);
        writeBytes(out, "old");
        env->prompts.clear();
        env->prompts.choose(PromptType::SaveFile, out).answer(PromptType::Message, Button::Yes);
        selectedOnly ? w->Button5->click() : w->Button4->click();
        QCOMPARE(env->prompts.calls.first().dialog.proposedName,
                 selectedOnly ? QStringLiteral("Movie Information List (Selection)")
                              : QStringLiteral("Movie Information List"));
        // The dialog proposes the list extension, yet the test requires the same bytes for a .txt
        // name.
        QCOMPARE(env->prompts.calls.first().dialog.defaultExtension, QStringLiteral("list"));
        QCOMPARE(env->prompts.calls.at(1).text, out + QStringLiteral(" exists. Do you want to overwrite it?"));
        QCOMPARE(env->prompts.calls.at(1).kind, MessageKind::Confirmation);
        QCOMPARE(fileBytes(out), bytes);
    }
}

void TestListCreator::loadSavedList()
{
    start();
    const QString list = env->root() + QStringLiteral("/mine.list");
    // A blank line and a name missing from the folder are both loaded as entries.
    writeBytes(list, "Heat.txt\r\n\r\nNot There.txt\r\n");
    w->CheckBox20->setChecked(true);
    env->prompts.choose(PromptType::OpenFile, list);
    w->Button13->click();
    QCOMPARE(w->MovieListExport->entries(), (QStringList{"Heat.txt", "", "Not There.txt"}));
    // Even with auto select on, a loaded list arrives with nothing ticked.
    QCOMPARE(ticks(w->MovieListExport), QStringLiteral("..."));
    QCOMPARE(w->Label3->text(), QStringLiteral("  Filtered Collection count: 3 Text"));
    // Cancelled, or an empty file: the list stays.
    writeBytes(list, QByteArray());
    // The first click meets a cancelled dialog and the second an empty file; in both cases the
    // three entries stay.
    env->prompts.cancel(PromptType::OpenFile).choose(PromptType::OpenFile, list);
    w->Button13->click();
    w->Button13->click();
    QCOMPARE(w->MovieListExport->count(), 3);
}

void TestListCreator::printPageCount_data()
{
    // At 80 titles per page the page count is rounded up: 80 gives 1, 81 gives 2 and 162 gives 3.
    QTest::addColumn<int>("ticked");
    QTest::addColumn<int>("pages");
    QTest::newRow("80") << 80 << 1;
    QTest::newRow("81") << 81 << 2;
    QTest::newRow("162") << 162 << 3;
}

void TestListCreator::printPageCount()
{
    QFETCH(int, ticked);
    QFETCH(int, pages);
    start();
    const QString list = env->root() + QStringLiteral("/many.list");
    QByteArray lines;
    for (int i = 0; i < ticked; ++i)
        lines += "Title " + QByteArray::number(i) + ".txt\r\n";
    writeBytes(list, lines);
    env->prompts.choose(PromptType::OpenFile, list);
    w->Button13->click();
    // Button2 is clicked after loading, and each row's count is taken as the number ticked at
    // print time.
    w->Button2->click();
    env->prompts.choose(PromptType::Print, QString());
    w->Button6->click();
    QCOMPARE(env->prompts.calls.last().type, PromptType::Print);
    QCOMPARE(env->prompts.calls.last().pageCount, pages);
    // Every ticked title printed, one a line.
    QVERIFY(QFileInfo(env->root() + QStringLiteral("/printed.pdf")).size() > 0);

    // After Button3 nothing is ticked, which the message below confirms.
    w->Button3->click();
    env->prompts.answer(PromptType::Message, Button::Abort);
    w->Button6->click();
    QCOMPARE(env->prompts.calls.last().text, QStringLiteral("Nothing selected in the list, nothing to print."));
    QCOMPARE(env->prompts.calls.last().buttons, Buttons(Button::Abort));
}

void TestListCreator::sends_data()
{
    // Each target has its own send button and its own message for an empty selection.
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("nothing");
    QTest::newRow("HTML Album") << "album"
                                << "Nothing is selected to export to the 'Local HTML Album' list. Please, select at "
                                   "least one title.";
    QTest::newRow("Search Off Line") << "offline"
                                     << "Nothing is selected to export to the 'Search Title Off Line' list. Please, "
                                        "select at least one title.";
    QTest::newRow("Manage Info Txt") << "editor"
                                     << "Nothing is selected to export to the 'Manage Info Text list' list. Please, "
                                        "select at least one title.";
}

void TestListCreator::sends()
{
    QFETCH(QString, target);
    QFETCH(QString, nothing);
    start();
    Forms& forms = *env->forms;
    // Button12 sends to the HTML album, Button14 to the offline search tab, and Button17 to the
    // info text manager.
    QPushButton* send = target == QLatin1String("album") ? w->Button12
        : target == QLatin1String("offline")             ? w->Button14
                                                         : w->Button17;
    env->prompts.answer(PromptType::Message, Button::Abort);
    send->click();
    QCOMPARE(env->prompts.texts(), QStringList{nothing});
    QCOMPARE(env->prompts.calls.first().kind, MessageKind::Information);
    QCOMPARE(env->prompts.calls.first().buttons, Buttons(Button::Abort));

    // Heat has a poster; Chicago's text is then deleted, so only what exists goes to the offline tab.
    w->show();
    // Ticks Chicago (1) and Heat (2), then deletes Chicago's record before sending.
    w->MovieListExport->setChecked(1, true);
    w->MovieListExport->setChecked(2, true);
    QFile::remove(folder() + QStringLiteral("/Chicago.txt"));
    env->prompts.clear();
    send->click();
    QVERIFY(env->prompts.calls.isEmpty());
    QVERIFY(!w->isVisible());
    if (target == QLatin1String("album")) {
        TForm7* album = forms.Form7;
        QVERIFY(album->isVisible());
        // The album gets titles without the .txt extension, including Chicago, with none ticked.
        QCOMPARE(album->MovieListEdit->entries(), (QStringList{"Chicago", "Heat"}));
        QCOMPARE(album->MovieListEdit->checkedCount(), 0);
        QCOMPARE(album->Label2->text(), QStringLiteral("HTML Page creation - Movie list (Filtered list)"));
    } else if (target == QLatin1String("offline")) {
        TForm1* main = forms.Form1;
        QVERIFY(main->isVisible());
        QCOMPARE(main->PageControl1->currentIndex(), 1);
        // The offline tab lists only files that exist: Heat's poster and text, counted as one text
        // and one poster.
        QCOMPARE(main->MovieList->entries(), (QStringList{"Heat.jpg", "Heat.txt"}));
        QCOMPARE(main->Label12->text(), QStringLiteral("Collection count: 1 Text Info and 1 Poster (Filtered list)"));
    } else {
        TForm5* editor = forms.Form5;
        QVERIFY(editor->isVisible());
        // The editor keeps Chicago.txt although its file is gone, and its Button2 and Button6
        // start disabled.
        QCOMPARE(editor->MovieListEdit->entries(), (QStringList{"Chicago.txt", "Heat.txt"}));
        QCOMPARE(editor->Label3->text(), QStringLiteral("Collection count: 2 Text (Filtered list)"));
        QVERIFY(!editor->Button2->isEnabled() && !editor->Button6->isEnabled());
    }
    // The list creator keeps its list and ticks.
    QCOMPARE(w->MovieListExport->checkedCount(), 2);
}

QTEST_MAIN(TestListCreator)
#include "tst_listcreator.moc"
