// The "Check Collection" window: opened from the Options tab, its table, filter and sorting, the
// fixes it offers (through the record editor and the trash) with the look again after each, and the
// exported report.
#include "AtomicFile.h"
#include "CheckCollection.h"
#include "Main.h"
#include "ManageInfoText.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>

using namespace Cinvara;
using namespace Cinvara::Test;

// Registers Button with the meta-type system so that fixes_data can hold it in a QTest data column
// and fixes can QFETCH it.
Q_DECLARE_METATYPE(Cinvara::Button)

namespace {

// Builds an info text as CRLF lines: the title, an empty line, then for each block its label, its
// value and an empty line, and finally "ANY" and an empty line. Only the title and the IMDB ID
// vary, so two calls with one id, as init makes for Heat and Heat again, give the window its "Same
// IMDb ID" pair.
QByteArray record(const QByteArray& title, const QByteArray& id)
{
    QByteArray text = title + "\r\n\r\n";
    const QList<QPair<QByteArray, QByteArray>> blocks{
        {"TYPE", "movie"},    {"YEAR", "1995"},        {"GENRE", "Crime"},    {"RATED", "R"},
        {"RELEASED", "N/A"},  {"RUNTIME", "170 min"},  {"DIRECTOR", "N/A"},   {"WRITER", "N/A"},
        {"ACTORS", "N/A"},    {"LANGUAGE", "English"}, {"COUNTRY", "USA"},    {"AWARDS", "N/A"},
        {"METASCORE", "N/A"}, {"IMDB RATING", "N/A"},  {"IMDB VOTES", "N/A"}, {"IMDB ID", id},
        {"PLOT", "N/A"}};
    for (const auto& [label, value] : blocks)
        text += label + "\r\n" + value + "\r\n\r\n";
    return text + "ANY\r\n\r\n";
}

} // namespace

// Each test runs against its own TestEnvironment, which init builds and cleanup destroys, so files
// trashed or written in one test never reach the next.
class TestCheckWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void openedFromTheOptionsTab();
    void filterAndSort();
    void fixes_data();
    void fixes();
    void newRecordForALonePoster();
    void exportReport_data();
    void exportReport();

private:
    // Starts the program through env and clicks Button56 on Form1. It must come after init has
    // written the ini, since the program reads SavingPath when it starts.
    TForm17& open();
    // The folder that init fills and names as SavingPath, so it is the folder the check looks
    // through.
    QString folder() const { return env->root() + QStringLiteral("/films"); }
    std::unique_ptr<TestEnvironment> env;
};

// The fixture holds six files: Heat and Heat again each have a text and a poster and share one
// IMDb ID, Solo.jpg has no text and Ronin.txt has no poster. That gives the four findings and the
// "6 files (3 info texts, 3 posters)" the tests expect.
void TestCheckWindow::init()
{
    env = std::make_unique<TestEnvironment>();
    QVERIFY(env->isValid());
    QVERIFY(QDir().mkpath(folder()));
    writeBytes(folder() + QStringLiteral("/Heat.txt"), record("Heat", "tt0113277"));
    writeBytes(folder() + QStringLiteral("/Heat.jpg"), pictureBytes("JPEG"));
    writeBytes(folder() + QStringLiteral("/Heat again.txt"), record("Heat again", "tt0113277"));
    writeBytes(folder() + QStringLiteral("/Heat again.jpg"), pictureBytes("JPEG"));
    writeBytes(folder() + QStringLiteral("/Solo.jpg"), pictureBytes("JPEG"));
    writeBytes(folder() + QStringLiteral("/Ronin.txt"), record("Ronin", "tt0122690"));
    // A real trash folder lets trashing succeed. fixes clears it in the row where the move has to
    // fail.
    env->shell.trashFolder = env->root() + QStringLiteral("/trash");
    QVERIFY(QDir().mkpath(env->shell.trashFolder));
    env->writeIni("[Settings]\r\nSavingPath=" + folder().toUtf8() + "\r\n");
}

void TestCheckWindow::cleanup()
{
    // An empty WriteFault turns off any fault exportReport set, in case that test stopped before
    // clearing it.
    setWriteFaultForTesting(WriteFault{});
    if (env)
        QVERIFY2(env->prompts.pending() == 0, "The test scripted answers to prompts that never came");
    env.reset();
}

TForm17& TestCheckWindow::open()
{
    Forms& forms = env->start();
    forms.Form1->Button56->click();
    return *forms.Form17;
}

// The window is non-modal, so the main window stays usable while it is open.
void TestCheckWindow::openedFromTheOptionsTab()
{
    TForm17& check = open();
    QVERIFY(check.isVisible());
    QCOMPARE(check.windowModality(), Qt::NonModal);
    QCOMPARE(check.Label1->text(), QStringLiteral("Collection folder: ") + QDir::toNativeSeparators(folder()));
    // Solo.jpg alone, Ronin.txt alone, and the two records of one IMDb ID.
    QCOMPARE(check.TableFindings->model()->rowCount(), 4);
    // The counts come from init: 3 texts (Heat, Heat again, Ronin) and 3 posters (Heat, Heat
    // again, Solo).
    QCOMPARE(check.Label2->text(), QStringLiteral("4 findings in 6 files (3 info texts, 3 posters)."));
    QStringList files;
    for (int row = 0; row < 4; ++row)
        files << check.TableFindings->model()->index(row, 1).data().toString();
    // Column 1 holds the file name. This is the order the table shows before any sorting.
    QCOMPARE(files, QStringList({"Solo.jpg", "Ronin.txt", "Heat again.txt", "Heat.txt"}));
    // Nothing chosen, nothing to act on.
    QVERIFY(!check.ButtonNewRecord->isEnabled());
    QVERIFY(!check.ButtonTrash->isEnabled());
    QVERIFY(!check.ButtonOpen->isEnabled());
    // Export works without a selection, unlike the three per-finding buttons.
    QVERIFY(check.ButtonExport->isEnabled());
    check.close();
}

// ComboBox1 filters the table by finding-kind name. findingAt(row) maps a row of the view back to
// its Finding, so it must follow both the filter and the sort.
void TestCheckWindow::filterAndSort()
{
    TForm17& check = open();
    QAbstractItemModel* shown = check.TableFindings->model();
    check.ComboBox1->setCurrentIndex(check.ComboBox1->findText(QStringLiteral("Same IMDb ID")));
    QCOMPARE(shown->rowCount(), 2);
    for (int row = 0; row < 2; ++row)
        QCOMPARE(check.findingAt(row)->kind, FindingKind::SameImdbId);
    // After a descending sort by file name, row 0 must be Heat.txt in the view and also in
    // findingAt.
    check.TableFindings->sortByColumn(1, Qt::DescendingOrder);
    QCOMPARE(shown->index(0, 1).data().toString(), QStringLiteral("Heat.txt"));
    QCOMPARE(check.findingAt(0)->file, QStringLiteral("Heat.txt"));
    // others lists the other files that share the IMDb ID, without the file itself.
    QCOMPARE(check.findingAt(0)->others, QStringList{"Heat again.txt"});
    // The fixture has no hidden names, so this filter leaves the table empty rather than failing.
    check.ComboBox1->setCurrentIndex(check.ComboBox1->findText(QStringLiteral("Hidden name")));
    QCOMPARE(shown->rowCount(), 0);
    // Index 0 is the unfiltered choice and brings back all four findings.
    check.ComboBox1->setCurrentIndex(0);
    QCOMPARE(shown->rowCount(), 4);
    check.close();
}

// Each row picks one finding, takes one action on it and gives the finding count after the folder
// is looked at again. When trashWorks is false, fixes clears the trash folder so the move fails.
void TestCheckWindow::fixes_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("action"); // "trash", "open"
    QTest::addColumn<Button>("answer"); // to the trash question
    QTest::addColumn<bool>("trashWorks");
    QTest::addColumn<int>("rowsAfter");

    // Confirmed and moved: Solo.jpg is gone, so 4 findings drop to 3.
    QTest::newRow("lone poster to the trash") << "Solo.jpg"
                                              << "Poster without info text"
                                              << "trash" << Button::Yes << true << 3;
    // Declined: nothing moves and the count stays at 4.
    QTest::newRow("lone poster kept: No") << "Solo.jpg"
                                          << "Poster without info text"
                                          << "trash" << Button::No << true << 4;
    // Confirmed but the move fails: the file stays, an error is shown, and the count stays at 4.
    QTest::newRow("trash refused: the file stays, and says so") << "Solo.jpg"
                                                                << "Poster without info text"
                                                                << "trash" << Button::Yes << false << 4;
    // Opening a record in the editor changes no file, so the count stays at 4.
    QTest::newRow("same ID opened in the editor") << "Heat again.txt"
                                                  << "Same IMDb ID"
                                                  << "open" << Button::None << true << 4;
}

void TestCheckWindow::fixes()
{
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(QString, action);
    QFETCH(Button, answer);
    QFETCH(bool, trashWorks);
    QFETCH(int, rowsAfter);
    TForm17& check = open();
    Forms& forms = *env->forms;
    if (!trashWorks)
        env->shell.trashFolder.clear();
    // Turns the row's display name back into a FindingKind by searching allFindingKinds.
    // NotARecord is used only if no name matches.
    FindingKind wanted = FindingKind::NotARecord;
    for (FindingKind k : allFindingKinds()) {
        if (findingKindName(k) == kind)
            wanted = k;
    }
    // selectFile is false when no row has this file and kind, which stops the test here.
    QVERIFY(check.selectFile(file, wanted));
    const QString path = folder() + QLatin1Char('/') + file;

    // The rows show a lone poster can be trashed but not opened, and a Same IMDb ID record opened
    // but not trashed.
    if (action == QLatin1String("trash")) {
        QVERIFY(check.ButtonTrash->isEnabled());
        QVERIFY(!check.ButtonOpen->isEnabled());
        // Answers are used in order: first the confirmation, then, only when Yes meets a failing
        // trash, an Ok for the error. cleanup fails if any queued answer goes unused.
        env->prompts.answer(PromptType::Message, answer);
        if (answer == Button::Yes && !trashWorks)
            env->prompts.answer(PromptType::Message, Button::Ok);
        check.ButtonTrash->click();
        // The first prompt is always the confirmation that names the file.
        QCOMPARE(env->prompts.calls.first().text, QStringLiteral("Move \"%1\" to the trash?").arg(file));
        // The file leaves the folder only when the move is both confirmed and possible.
        const bool gone = answer == Button::Yes && trashWorks;
        QCOMPARE(QFileInfo::exists(path), !gone);
        // shell.trashed records the full path of each file moved.
        QCOMPARE(env->shell.trashed, gone ? QStringList{path} : QStringList());
        if (answer == Button::Yes && !trashWorks)
            QVERIFY(env->prompts.texts().last().startsWith(QStringLiteral("\"%1\" could not be moved").arg(file)));
        // The main window's list follows the folder.
        QCOMPARE(forms.Form1->collectionListing().contains(file), !gone);
    } else {
        // Opening fills the editor from the record. The title is the name without its extension
        // ("Heat again.txt" gives "Heat again"), and Edit15 shows the shared IMDb ID.
        QVERIFY(check.ButtonOpen->isEnabled());
        QVERIFY(!check.ButtonTrash->isEnabled());
        check.ButtonOpen->click();
        QVERIFY(forms.Form5->isVisible());
        QCOMPARE(forms.Form5->Edit1->text(), QFileInfo(file).completeBaseName());
        QCOMPARE(forms.Form5->Edit15->text(), QStringLiteral("tt0113277"));
    }
    // The folder was looked through again.
    QCOMPARE(check.TableFindings->model()->rowCount(), rowsAfter);
    check.close();
    // The editor is closed in every row, including rows where it was never opened.
    forms.Form5->close();
}

// The New record button on a lone poster opens the editor with the poster's name, without the
// extension, as the title.
void TestCheckWindow::newRecordForALonePoster()
{
    TForm17& check = open();
    TForm5& editor = *env->forms->Form5;
    QVERIFY(check.selectFile(QStringLiteral("Solo.jpg"), FindingKind::PosterWithoutText));
    QVERIFY(check.ButtonNewRecord->isEnabled());
    check.ButtonNewRecord->click();
    QVERIFY(editor.isVisible());
    QCOMPARE(editor.Edit1->text(), QStringLiteral("Solo"));
    // Saved in the editor, the record sits beside its poster and the finding is gone at the next look.
    env->prompts.answer(PromptType::Message, Button::Ok);
    // Button4Click saves the record. The Ok queued above answers the message that saving shows.
    QVERIFY(editor.Button4Click());
    QVERIFY(QFileInfo::exists(folder() + QStringLiteral("/Solo.txt")));
    // Asks for a fresh look at the folder. Solo.jpg now has its text, so only 3 findings remain.
    check.ButtonRescan->click();
    QVERIFY(!check.selectFile(QStringLiteral("Solo.jpg"), FindingKind::PosterWithoutText));
    QCOMPARE(check.TableFindings->model()->rowCount(), 3);
    check.close();
    editor.close();
}

// The failing row makes the report write break partway, to check that no partial report is left
// behind.
void TestCheckWindow::exportReport_data()
{
    QTest::addColumn<bool>("failing");
    QTest::newRow("written") << false;
    QTest::newRow("disk full: nothing written, and said") << true;
}

// Prompts come in order: the save dialog returns target, then either a plain confirmation or an
// error that is answered Ok.
void TestCheckWindow::exportReport()
{
    QFETCH(bool, failing);
    TForm17& check = open();
    const QString target = env->root() + QStringLiteral("/report.txt");
    env->prompts.choose(PromptType::SaveFile, target);
    if (failing)
        env->prompts.answer(PromptType::Message, Button::Ok);
    else
        env->prompts.answer(PromptType::Plain);
    if (failing)
        setWriteFaultForTesting(WriteFault{WriteFault::AfterBytes, 20, QStringLiteral("report.txt")});
    check.ButtonExport->click();
    // Cleared as soon as the click returns, so no later write in this test is affected.
    setWriteFaultForTesting(WriteFault{});
    const PromptCall dialog = env->prompts.calls.first();
    // The save dialog suggests this name for the report.
    QCOMPARE(dialog.dialog.proposedName, QStringLiteral("Collection check.txt"));
    if (failing) {
        QVERIFY(!QFileInfo::exists(target));
        // The second prompt, after the save dialog, is the error.
        QCOMPARE(env->prompts.calls.at(1).kind, MessageKind::Error);
        check.close();
        return;
    }
    // The report uses CRLF line ends. The final one leaves an empty last element after the split,
    // which the size check counts.
    const QStringList lines = QString::fromUtf8(fileBytes(target)).split(QStringLiteral("\r\n"));
    // The expected heading has an exact time, so the window must not take it from the real clock.
    QCOMPARE(lines.first(), QStringLiteral("Cinvara collection check of %1, 2026-12-10T16:38:48").arg(folder()));
    QCOMPARE(lines.at(1), QStringLiteral("6 files, 3 info texts, 3 posters, 4 findings"));
    // Fields are separated by tabs: kind, file, then the rest. The first finding is in the table's
    // order, so it is Solo.jpg.
    QVERIFY(lines.at(3).startsWith(QStringLiteral("Poster without info text\tSolo.jpg\t")));
    QCOMPARE(lines.size(), 8); // heading, counts, empty line, four findings, and the last line end
    // A successful export shows only the message with the saved path.
    QCOMPARE(env->prompts.texts(), QStringList{QStringLiteral("The report is saved in %1.").arg(target)});
    check.close();
}

// QTEST_MAIN gives the test an application that can show windows.
QTEST_MAIN(TestCheckWindow)
#include "tst_checkwindow.moc"
