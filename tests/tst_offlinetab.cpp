/*
 * Qt Test suite for the offline search tab of the main window. init writes a small collection
 * folder: Alien with a poster and a text, Heat with a text only, and a file of another type.
 * start() writes settings that point the collection and the HTML album inside the test root, then
 * opens the windows. Tests that need more files write them before start(), so the first listing
 * includes them. Answers and file choices are queued on env->prompts before each action, cleanup
 * fails on any unused one, and recorded prompt calls are compared afterwards.
 */
#include "CollectionList.h"
#include "FakeHttpServer.h"
#include "HTML_Page_Creator.h"
#include "Main.h"
#include "PictureBox.h"
#include "ReaderViewer.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace Cinvara;
using namespace Cinvara::Test;

Q_DECLARE_METATYPE(Cinvara::Button)

namespace {

QStringList lines(const QPlainTextEdit* box)
{
    // Splits the box text with splitLines, so tests can compare its first line, its last line or
    // the whole text line by line.
    return splitLines(box->toPlainText());
}

} // namespace

// Each private slot is a test; init and cleanup run around every one of them.
class TestOfflineTab : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void refreshListsAndCounts();
    void refreshOnFocusAndFolderChange();
    void listSearch_data();
    void listSearch();
    void listSearchOffersTheInternet();
    void prefixLookupSelectsWithoutLoading_data();
    void prefixLookupSelectsWithoutLoading();
    void selecting_data();
    void selecting();
    void selectingAfterTheFolderVanished();
    void loadPoster_data();
    void loadPoster();
    void loadInfo_data();
    void loadInfo();
    void savePosterAsAndSaveInfoAs();
    void reader();
    void localHtml_data();
    void localHtml();
    void filteredList();
    void filteredListDialogIsShared();
    void hugeAndBrokenFiles();

private:
    // Writes the settings and opens the windows, setting w to the main window.
    void start();
    // The collection folder used by every test: Movies under the environment's root.
    QString folder() const { return env->root() + QStringLiteral("/Movies"); }

    std::unique_ptr<TestEnvironment> env;
    // Points into windows owned by env, and is cleared in cleanup before env is destroyed.
    TForm1* w = nullptr;
};

void TestOfflineTab::init()
{
    env = std::make_unique<TestEnvironment>();
    // Two records plus a file that is not a record; readme.doc must never appear in the list.
    QVERIFY(QDir().mkpath(folder()));
    writeBytes(folder() + QStringLiteral("/Alien.jpg"), pictureBytes("JPEG"));
    // The first line of each text is its title, which the tests read back as the first line of
    // Memo2.
    writeBytes(folder() + QStringLiteral("/Alien.txt"),
               "Alien\r\n\r\nTYPE\r\nmovie\r\n\r\nIMDB ID\r\ntt0078748\r\n\r\n");
    writeBytes(folder() + QStringLiteral("/Heat.txt"), "Heat\r\n\r\nTYPE\r\nmovie\r\n");
    writeBytes(folder() + QStringLiteral("/readme.doc"), "not a record");
}

void TestOfflineTab::cleanup()
{
    if (env)
        QVERIFY2(env->prompts.pending() == 0, "The test scripted answers to prompts that never came");
    // The pointer is dropped before the windows it points to are destroyed.
    w = nullptr;
    env.reset();
}

void TestOfflineTab::start()
{
    // SavingPath points the collection at the test folder. The HTML SavingPath sets the album
    // folder that localHtml expects in Form7.
    env->writeIni("[Settings]\r\nSavingPath=" + folder().toUtf8() + "\r\n[HTML]\r\nSavingPath=" + env->root().toUtf8() +
                  "/Album\r\n");
    w = env->start().Form1;
}

void TestOfflineTab::refreshListsAndCounts()
{
    start();
    // Only .jpg and .txt files are listed, sorted by name. The count label counts texts and
    // posters separately: 2 texts and 1 poster.
    QCOMPARE(w->MovieList->entries(), (QStringList{"Alien.jpg", "Alien.txt", "Heat.txt"}));
    QCOMPARE(w->Label12->text(), QStringLiteral("Collection count: 2 Text Info and 1 Poster"));
    // Initial states before any selection.
    for (QPushButton* b : {w->Button19, w->Button20, w->Button32, w->Button37, w->Button55})
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    for (QPushButton* b : {w->Button23, w->Button24, w->Button25, w->Button26, w->Button40, w->Button52})
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
    // Label10 is shown while no poster is.
    QVERIFY(!w->Label10->isHidden());

    // Extensions are matched regardless of case, so Heat.Jpg and Zed.TXT are listed. The count
    // becomes 3 texts and 2 posters, and Heat.Jpg sorts before Heat.txt.
    writeBytes(folder() + QStringLiteral("/Heat.Jpg"), pictureBytes("JPEG"));
    writeBytes(folder() + QStringLiteral("/Zed.TXT"), "Zed\r\n");
    // Button17 rebuilds the list from the folder.
    w->Button17->click();
    QCOMPARE(w->MovieList->entries(), (QStringList{"Alien.jpg", "Alien.txt", "Heat.Jpg", "Heat.txt", "Zed.TXT"}));
    QCOMPARE(w->Label12->text(), QStringLiteral("Collection count: 3 Text Info and 2 Poster"));
}

void TestOfflineTab::refreshOnFocusAndFolderChange()
{
    start();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // Index 1 is the offline tab, which is where giving focus to Button17 triggers a refresh.
    w->PageControl1->setCurrentIndex(1);
    writeBytes(folder() + QStringLiteral("/New.txt"), "New\r\n");
    w->Button17->setFocus();
    // Focus arrives through the event loop, so the count is retried until it reaches 4.
    QTRY_COMPARE(w->MovieList->count(), 4);

    // A new collection folder is listed at once; an absent one gives an empty list, silently.
    w->Edit2->setText(env->root() + QStringLiteral("/nowhere"));
    // Changing the folder text alone rebuilds the list synchronously.
    QCOMPARE(w->MovieList->count(), 0);
    QCOMPARE(w->Label12->text(), QStringLiteral("Collection count: 0 Text Info and 0 Poster"));
    QVERIFY(env->prompts.calls.isEmpty());
}

void TestOfflineTab::listSearch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<Button>>("answers"); // to the partial-match questions, then the Internet offer
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QString>("selected"); // entry selected at the end, or empty
    QTest::addColumn<QString>("shownTitle"); // first line of the shown text, or empty

    // Matching ignores case. An exact title match on a text selects it and shows it, with no
    // question asked.
    QTest::newRow("exact info text first") << "alien" << QList<Button>{} << QStringList{} << "Alien.txt"
                                           << "Alien";
    // Solo has a poster only: found by the poster key, shown, and its missing text rebuilds the list.
    QTest::newRow("exact poster") << "SOLO" << QList<Button>{} << QStringList{} << ""
                                  << "NO INFORMATION FOUND";
    // Partial matching checks whether an entry's file name contains the typed text, ignoring case.
    // So "ALIEN.TXT" partially matches only Alien.txt, and No stops there.
    QTest::newRow("file name typed finds no exact entry")
        << "ALIEN.TXT" << QList<Button>{Button::No}
        << QStringList{"Found partial match: Alien.txt. Search the next one?"} << "Alien.txt"
        << "";
    // "ali" matches Alien.jpg and then Alien.txt. Yes to each moves on, the Internet offer follows
    // the last one and is answered No, and the last match stays selected.
    QTest::newRow("partial matches in turn, then the offer")
        << "ali" << QList<Button>{Button::Yes, Button::Yes, Button::No}
        << QStringList{"Found partial match: Alien.jpg. Search the next one?",
                       "Found partial match: Alien.txt. Search the next one?",
                       "ali was not found. Do you want to search the Internet for this Movie or Serie?"}
        << "Alien.txt"
        << "";
    // "e" matches both Alien entries. No at the second stops the search there, so later entries
    // are never offered and no Internet offer follows.
    QTest::newRow("No stops at the match") << "e" << QList<Button>{Button::Yes, Button::No}
                                           << QStringList{"Found partial match: Alien.jpg. Search the next one?",
                                                          "Found partial match: Alien.txt. Search the next one?"}
                                           << "Alien.txt"
                                           << "";
    // Text matching no entry goes straight to the Internet offer.
    QTest::newRow("nothing at all") << "Zorro" << QList<Button>{Button::No}
                                    << QStringList{"Zorro was not found. Do you want to search the Internet for this "
                                                   "Movie or Serie?"}
                                    << ""
                                    << "";
    // Empty text asks nothing and selects nothing.
    QTest::newRow("empty does nothing") << "" << QList<Button>{} << QStringList{} << ""
                                        << "";
}

void TestOfflineTab::listSearch()
{
    QFETCH(QString, text);
    QFETCH(QList<Button>, answers);
    QFETCH(QStringList, asked);
    QFETCH(QString, selected);
    QFETCH(QString, shownTitle);
    // The SOLO row needs a poster-only title, written before start so it is listed.
    if (text == QLatin1String("SOLO"))
        writeBytes(folder() + QStringLiteral("/Solo.jpg"), pictureBytes("JPEG"));
    start();
    // Answers are queued in the order the questions will come.
    for (Button b : answers)
        env->prompts.answer(PromptType::Message, b);
    w->Edit3->setText(text);
    w->Button18->click();
    QCOMPARE(env->prompts.texts(), asked);
    const int row = w->MovieList->currentRow();
    // A current row of -1 is compared as an empty name.
    QCOMPARE(row < 0 ? QString() : w->MovieList->entry(row), selected);
    QCOMPARE(lines(w->Memo2).value(0), shownTitle);
    if (text == QLatin1String("SOLO"))
        QVERIFY(w->posterShown());
    // Every row ends with the first tab current.
    QCOMPARE(w->PageControl1->currentIndex(), 0);
}

void TestOfflineTab::listSearchOffersTheInternet()
{
    FakeHttpServer server;
    QVERIFY(server.start());
    // A local fake server answers every path with a not-found reply. The settings point the lookup
    // service at the server's base address.
    server.route("/", FakeHttpServer::json(R"({"Response":"False","Error":"Movie not found!"})"));
    env->writeIni("[Settings]\r\nSavingPath=" + folder().toUtf8() +
                  "\r\n[Services]\r\nOMDb=" + server.baseUrl().toUtf8() + "\r\n");
    w = env->start().Form1;
    w->PageControl1->setCurrentIndex(1);
    // Yes to the Internet offer, then the plain not-found notice.
    env->prompts.answer(PromptType::Message, Button::Yes).answer(PromptType::Plain);
    w->Edit3->setText(QStringLiteral("Zorro Returns"));
    w->Button18Click();
    // Accepting copies the text into the online search box, switches to tab 0, and sends exactly
    // one request.
    QCOMPARE(w->Edit1->text(), QStringLiteral("Zorro Returns"));
    QCOMPARE(w->PageControl1->currentIndex(), 0);
    QCOMPARE(server.requests.size(), 1);
    // Spaces in the title are sent as '+', the year parameter is empty, and a full plot in JSON is
    // requested.
    QCOMPARE(server.requests.first().target, QByteArray("/?t=Zorro+Returns&y=&plot=full&r=json"));
    // The reply's error reaches the user as the last prompt, prefixed by the title.
    QCOMPARE(env->prompts.texts().last(), QStringLiteral("Zorro Returns: movie not found!"));
}

void TestOfflineTab::prefixLookupSelectsWithoutLoading_data()
{
    // Typing into Edit3 moves the selection to a matching entry, ignoring case, without loading
    // that entry.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("selected");
    // Of the two Alien entries, the text Alien.txt is the one selected.
    QTest::newRow("second entry first") << "ali"
                                        << "Alien.txt";
    QTest::newRow("case ignored") << "HE"
                                  << "Heat.txt";
    // Text that starts no entry name clears the selection.
    QTest::newRow("no match clears") << "x"
                                     << "";
    // A text of 129 characters leaves the selection where it was set before, on Heat.txt.
    QTest::newRow("129 characters leaves it") << QString(129, QLatin1Char('h')) << "Heat.txt";
}

void TestOfflineTab::prefixLookupSelectsWithoutLoading()
{
    QFETCH(QString, typed);
    QFETCH(QString, selected);
    start();
    // Row 2 is Heat.txt. Rows that do not move the selection leave it here.
    w->MovieList->selectRow(2);
    w->Edit3->setText(typed);
    const int row = w->MovieList->currentRow();
    QCOMPARE(row < 0 ? QString() : w->MovieList->entry(row), selected);
    // Nothing is loaded: the info box stays empty and Button37 stays disabled.
    QVERIFY(w->Memo2->toPlainText().isEmpty());
    QVERIFY(!w->Button37->isEnabled());
}

void TestOfflineTab::selecting_data()
{
    // Each row names the entry to select, whether a poster is shown, the expected first text line,
    // and whether the list was rebuilt.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("poster");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<bool>("refreshed"); // the list was rebuilt, so nothing is selected
    QTest::newRow("poster entry shows both") << "Alien.jpg" << true << "Alien" << false;
    QTest::newRow("text entry shows both") << "Alien.txt" << true << "Alien" << false;
    // When a title lacks its poster or its text, selecting it rebuilds the list and leaves nothing
    // selected. A 0-byte poster counts as missing.
    QTest::newRow("no poster") << "Heat.txt" << false << "Heat" << true;
    // A poster without a text shows "NO INFORMATION FOUND" as its text.
    QTest::newRow("no text") << "Solo.jpg" << true << "NO INFORMATION FOUND" << true;
    QTest::newRow("0-byte poster") << "Empty.txt" << false << "Empty" << true;
    // Upper-case extensions pair a poster and a text just as lower-case ones do.
    QTest::newRow("mixed-case extensions") << "Mixed.TXT" << true << "Mixed" << false;
}

void TestOfflineTab::selecting()
{
    QFETCH(QString, entry);
    QFETCH(bool, poster);
    QFETCH(QString, firstLine);
    QFETCH(bool, refreshed);
    // Extra fixtures: a poster-only title, a title whose poster is 0 bytes, and a title with
    // upper-case extensions.
    writeBytes(folder() + QStringLiteral("/Solo.jpg"), pictureBytes("JPEG"));
    writeBytes(folder() + QStringLiteral("/Empty.jpg"), QByteArray());
    writeBytes(folder() + QStringLiteral("/Empty.txt"), "Empty\r\n");
    writeBytes(folder() + QStringLiteral("/Mixed.JPG"), pictureBytes("JPEG"));
    writeBytes(folder() + QStringLiteral("/Mixed.TXT"), "Mixed\r\n");
    start();
    // indexOf would give -1 for an unlisted entry, so every row's entry is written before start().
    w->MovieList->selectRow(int(w->MovieList->entries().indexOf(entry)));
    w->MovieListClick();

    // Button37 is enabled after any selection.
    QVERIFY(w->Button37->isEnabled());
    QCOMPARE(w->posterShown(), poster);
    // Label10 is hidden exactly when the poster is shown.
    QCOMPARE(w->Label10->isHidden(), poster);
    QCOMPARE(w->Image2->hasPicture(), poster);
    QCOMPARE(w->Button20->isEnabled(), poster);
    QCOMPARE(w->Button25->isEnabled(), poster);
    QCOMPARE(lines(w->Memo2).value(0), firstLine);
    // The text-dependent buttons follow whether a real text was loaded, rather than the
    // placeholder.
    const bool text = firstLine != QLatin1String("NO INFORMATION FOUND");
    for (QPushButton* b : {w->Button19, w->Button32, w->Button55})
        QCOMPARE(b->isEnabled(), text);
    QCOMPARE(w->MovieList->currentRow() < 0, refreshed);
    // Selecting raises no prompt, even when files are missing.
    QVERIFY(env->prompts.calls.isEmpty());
}

void TestOfflineTab::selectingAfterTheFolderVanished()
{
    start();
    // The folder is removed after the list was built, so the list still names files that are gone.
    QVERIFY(QDir(folder()).removeRecursively());
    w->MovieList->selectRow(1);
    w->MovieListClick();
    // Selecting then shows the placeholder text with no poster, and rebuilds the list, which is
    // now empty.
    QCOMPARE(lines(w->Memo2), QStringList{"NO INFORMATION FOUND"});
    QVERIFY(!w->posterShown());
    QCOMPARE(w->MovieList->count(), 0);
    QCOMPARE(w->Label12->text(), QStringLiteral("Collection count: 0 Text Info and 0 Poster"));
}

void TestOfflineTab::loadPoster_data()
{
    QTest::addColumn<bool>("withText");
    QTest::newRow("with its text") << true;
    QTest::newRow("without a text") << false;
}

void TestOfflineTab::loadPoster()
{
    QFETCH(bool, withText);
    start();
    // A second folder, outside the collection, holding the poster to load.
    const QString pics = env->root() + QStringLiteral("/pics");
    QDir().mkpath(pics);
    writeBytes(pics + QStringLiteral("/Heat.jpg"), pictureBytes("JPEG"));
    if (withText)
        writeBytes(pics + QStringLiteral("/Heat.txt"), "Heat from pics\r\n");
    // A previous text and an enabled Button32 are set beforehand. This shows what a poster load
    // replaces and what it resets.
    w->Memo2->setPlainText(QStringLiteral("Previous\n"));
    w->Button32->setEnabled(true);
    // The picture is chosen in the open dialog, which is given no filter.
    env->prompts.choose(PromptType::OpenPicture, pics + QStringLiteral("/Heat.jpg"));
    w->Button23->click();
    QVERIFY(env->prompts.calls.first().dialog.filter.isEmpty());
    QVERIFY(w->posterShown());
    QVERIFY(w->Button20->isEnabled());
    QVERIFY(w->Button25->isEnabled());
    // A same-named text beside the chosen picture replaces the box. Without one the previous text
    // stays, yet Button32 and Button19 end disabled.
    QCOMPARE(lines(w->Memo2).value(0), withText ? QStringLiteral("Heat from pics") : QStringLiteral("Previous"));
    QCOMPARE(w->Button32->isEnabled(), withText);
    QCOMPARE(w->Button19->isEnabled(), withText);
}

void TestOfflineTab::loadInfo_data()
{
    QTest::addColumn<bool>("withPoster");
    QTest::newRow("poster found") << true;
    QTest::newRow("poster not found") << false;
}

void TestOfflineTab::loadInfo()
{
    QFETCH(bool, withPoster);
    start();
    w->MovieList->selectRow(0);
    w->MovieListClick(); // Alien's poster is shown
    const QString other = env->root() + QStringLiteral("/other");
    QDir().mkpath(other);
    writeBytes(other + QStringLiteral("/Heat.txt"), "Heat elsewhere\r\n");
    if (withPoster)
        writeBytes(other + QStringLiteral("/Heat.jpg"), pictureBytes("JPEG", QSize(20, 30), Qt::green));
    // Loading a text from another folder also loads the same-named poster there. Without one, the
    // Alien poster shown before is cleared rather than kept.
    env->prompts.choose(PromptType::OpenFile, other + QStringLiteral("/Heat.txt"));
    w->Button24->click();
    QCOMPARE(lines(w->Memo2).value(0), QStringLiteral("Heat elsewhere"));
    for (QPushButton* b : {w->Button19, w->Button26, w->Button32, w->Button37})
        QVERIFY(b->isEnabled());
    QCOMPARE(w->posterShown(), withPoster);
    QCOMPARE(w->Image2->hasPicture(), withPoster);
    QCOMPARE(w->Button20->isEnabled(), withPoster);
    QCOMPARE(w->Label10->isHidden(), withPoster);
}

void TestOfflineTab::savePosterAsAndSaveInfoAs()
{
    start();
    // Row 1 is Alien.txt, which has a poster.
    w->MovieList->selectRow(1);
    w->MovieListClick();
    const QString target = env->root() + QStringLiteral("/Poster.jpg");
    // An existing file at the target, so saving must ask before overwriting.
    writeBytes(target, "older");
    // Save Poster as: proposed "Poster" in the collection folder; No to overwriting writes nothing.
    env->prompts.choose(PromptType::SavePicture, target).answer(PromptType::Message, Button::No);
    w->Button25->click();
    // The save dialog starts in the collection folder.
    QCOMPARE(env->prompts.calls.first().dialog.proposedName, QStringLiteral("Poster"));
    QCOMPARE(env->prompts.calls.first().dialog.initialFolder, folder());
    QCOMPARE(fileBytes(target), QByteArray("older"));
    env->prompts.choose(PromptType::SavePicture, target).answer(PromptType::Message, Button::Yes);
    w->Button25->click();
    // Yes replaces the file with the poster's bytes, unchanged.
    QCOMPARE(fileBytes(target), pictureBytes("JPEG"));

    // Save Info As writes the box, edits included, and proposes "Info".
    w->CheckBox1->click();
    QVERIFY(!w->Memo2->isReadOnly());
    w->Memo2->setPlainText(QStringLiteral("Alien\n\nmy notes\n"));
    const QString info = env->root() + QStringLiteral("/Info.txt");
    env->prompts.choose(PromptType::SaveFile, info);
    w->Button26->click();
    QCOMPARE(env->prompts.calls.last().dialog.proposedName, QStringLiteral("Info"));
    // Line feeds in the box are written as CR LF.
    QCOMPARE(fileBytes(info), QByteArray("Alien\r\n\r\nmy notes\r\n"));

    // An empty first line does nothing, even with text below.
    w->Memo2->setPlainText(QStringLiteral("\nlater text\n"));
    // The prompt count before the click; an unchanged count afterwards shows no dialog was opened.
    const int asked = int(env->prompts.calls.size());
    w->Button26->click();
    QCOMPARE(int(env->prompts.calls.size()), asked);
}

void TestOfflineTab::reader()
{
    // Started without start(), so no collection path is set and nothing is loaded.
    Forms& forms = env->start();
    w = forms.Form1;
    TForm6* reader = forms.Form6;
    // Nothing shown: a notice with a lone Cancel button, and no window.
    env->prompts.answer(PromptType::Message, Button::Cancel);
    w->Button37Click();
    QCOMPARE(env->prompts.texts(), QStringList{"No Poster neither Movie/Series Info to show."});
    QCOMPARE(env->prompts.calls.first().buttons, Buttons(Button::Cancel));
    QVERIFY(!reader->isVisible());

    // The settings are written after start and picked up by the reload below.
    env->writeIni("[Settings]\r\nSavingPath=" + folder().toUtf8() + "\r\n");
    w->Button22Click(); // load the saved path: the collection folder
    w->MovieList->selectRow(1);
    w->MovieListClick();
    w->Button37->click();
    QVERIFY(reader->isVisible());
    // The reader receives the same text and the poster's exact bytes.
    QCOMPARE(reader->Memo1->toPlainText(), w->Memo2->toPlainText());
    QCOMPARE(reader->Image1->bytes(), pictureBytes("JPEG"));

    // Already open: Reader updates the text and poster only.
    w->MovieList->selectRow(2);
    w->MovieListClick(); // Heat, no poster
    w->Button37->click();
    QCOMPARE(lines(reader->Memo1).value(0), QStringLiteral("Heat"));
    // Heat has no poster, so the reader's picture is cleared rather than keeping Alien's.
    QVERIFY(!reader->Image1->hasPicture());
    // BitBtn1 closes the reader window.
    reader->BitBtn1->click();
    QVERIFY(!reader->isVisible());
}

void TestOfflineTab::localHtml_data()
{
    QTest::addColumn<bool>("indexExists");
    QTest::addColumn<Button>("answer");
    // None is used because no prompt is raised when the index already exists.
    QTest::newRow("album exists") << true << Button::None;
    QTest::newRow("no album, No") << false << Button::No;
    QTest::newRow("no album, Yes opens the album window") << false << Button::Yes;
}

void TestOfflineTab::localHtml()
{
    QFETCH(bool, indexExists);
    QFETCH(Button, answer);
    start();
    const QString album = env->root() + QStringLiteral("/Album");
    // Form7's folder box is filled from the HTML SavingPath written by start().
    QCOMPARE(env->forms->Form7->Edit1->text(), album);
    if (indexExists) {
        QDir().mkpath(album);
        writeBytes(album + QStringLiteral("/index.html"), "<html></html>");
    } else {
        env->prompts.answer(PromptType::Message, answer);
    }
    // When index.html exists, Button40 hands it to the shell to open.
    w->Button40->click();
    if (indexExists) {
        QCOMPARE(env->shell.opened, QStringList{album + QStringLiteral("/index.html")});
        return;
    }
    QCOMPARE(
        env->prompts.texts(),
        QStringList{album + QStringLiteral("/index.html does not exist. Do you want to create a local HTML album?")});
    // A missing index raises a warning. Yes shows Form7 and No leaves it hidden.
    QCOMPARE(env->prompts.calls.first().kind, MessageKind::Warning);
    QCOMPARE(env->forms->Form7->isVisible(), answer == Button::Yes);
}

void TestOfflineTab::filteredList()
{
    start();
    const QString list = env->root() + QStringLiteral("/mine.list");
    // Names one entry per line. The last line has no line end and names a title with no files at
    // all.
    writeBytes(list, "Alien.txt\r\nHeat.txt\r\nGone.txt");
    env->prompts.choose(PromptType::OpenFile, list);
    w->Button52->click();
    const PromptCall& dialog = env->prompts.calls.first();
    // The filter uses the "description|pattern" form, together with a default extension.
    QCOMPARE(dialog.dialog.filter, QStringLiteral("List File|*.list"));
    QCOMPARE(dialog.dialog.defaultExtension, QStringLiteral("list"));
    // Each listed text brings its poster when one exists. Gone.txt is kept although no such file
    // exists, and the counts follow the listed entries: 3 texts and 1 poster, marked as filtered.
    QCOMPARE(w->MovieList->entries(), (QStringList{"Alien.jpg", "Alien.txt", "Heat.txt", "Gone.txt"}));
    QCOMPARE(w->Label12->text(), QStringLiteral("Collection count: 3 Text Info and 1 Poster (Filtered list)"));

    // A line naming a title without an info text: selecting it rebuilds the list from the folder.
    w->MovieList->selectRow(3);
    w->MovieListClick();
    QCOMPARE(lines(w->Memo2), QStringList{"NO INFORMATION FOUND"});
    QCOMPARE(w->MovieList->entries(), (QStringList{"Alien.jpg", "Alien.txt", "Heat.txt"}));

    // Cancelled, or an empty file: nothing changes.
    env->prompts.cancel(PromptType::OpenFile);
    w->Button52->click();
    const QString empty = env->root() + QStringLiteral("/empty.list");
    writeBytes(empty, QByteArray());
    env->prompts.choose(PromptType::OpenFile, empty);
    w->Button52->click();
    // The list is back to the folder's 3 entries, with the unfiltered count label.
    QCOMPARE(w->MovieList->count(), 3);
    QCOMPARE(w->Label12->text(), QStringLiteral("Collection count: 2 Text Info and 1 Poster"));
}

void TestOfflineTab::filteredListDialogIsShared()
{
    start();
    const QString lists = env->root() + QStringLiteral("/lists");
    QDir().mkpath(lists);
    writeBytes(lists + QStringLiteral("/a.list"), "Alien.txt\r\n");
    env->prompts.choose(PromptType::OpenFile, lists + QStringLiteral("/a.list"));
    w->Button52->click();
    // The folder of the last chosen list is stored on the shared listFileDialog. The next opening
    // starts there, even one that is then cancelled.
    QCOMPARE(env->forms->listFileDialog.initialFolder, lists);
    env->prompts.cancel(PromptType::OpenFile);
    w->Button52->click();
    QCOMPARE(env->prompts.calls.last().dialog.initialFolder, lists);
}

void TestOfflineTab::hugeAndBrokenFiles()
{
    // A binary text, and one far larger than a text box keeps: shown in part, never hanging.
    QByteArray binary(4096, '\0');
    // Every byte value from 0 to 255, sixteen times over.
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char(i % 256);
    writeBytes(folder() + QStringLiteral("/Binary.txt"), binary);
    QFile big(folder() + QStringLiteral("/Big.txt"));
    QVERIFY(big.open(QIODevice::WriteOnly));
    // 60,000 lines of 100 bytes make 6,000,000 bytes, above 4 MiB (4,194,304 bytes).
    const QByteArray line = QByteArray(99, 'x') + "\n";
    for (int i = 0; i < 60000; ++i)
        big.write(line);
    big.close();
    // The poster holds the same non-picture bytes, so it cannot be decoded and no poster is shown.
    writeBytes(folder() + QStringLiteral("/Binary.jpg"), binary);
    start();
    w->MovieList->selectRow(int(w->MovieList->entries().indexOf(QStringLiteral("Binary.txt"))));
    w->MovieListClick();
    QVERIFY(!w->posterShown());
    // The binary text still loads and enables Button19.
    QVERIFY(w->Button19->isEnabled());
    w->MovieList->selectRow(int(w->MovieList->entries().indexOf(QStringLiteral("Big.txt"))));
    w->MovieListClick();
    // A truncated text ends with a notice line that starts with the size limit.
    QVERIFY(lines(w->Memo2).last().startsWith(QStringLiteral("[Only the first 4 MiB")));
}

// QTEST_MAIN supplies main for this suite. The moc include provides the meta-object for the
// Q_OBJECT class defined in this file.
QTEST_MAIN(TestOfflineTab)
#include "tst_offlinetab.moc"
