/*
 * Drives the main form TForm1 through whole searches, saves, loads and web hand-offs against a
 * local FakeHttpServer inside a TestEnvironment. init makes a fresh environment and server before
 * every test and every data row. A test then calls startWithServer to write the ini and start the
 * form, serve or route to set the HTTP answers, and search or a button click to act. Prompt
 * answers are queued beforehand on env->prompts, which records each call, and cleanup fails any
 * test that queued answers the code never asked for. Checks read the widgets, the shared forms
 * state, the recorded requests and the written files.
 */
#include "CollectionList.h"
#include "FakeHttpServer.h"
#include "InfoText.h"
#include "Main.h"
#include "PictureBox.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace Cinvara;
using namespace Cinvara::Test;

// Registers Button with the meta-type system so saveInfo_data can use it as a column type for
// QFETCH.
Q_DECLARE_METATYPE(Cinvara::Button)

namespace {

// Reads a response body from the omdb fixture folder set at build time. A missing file ends the
// whole run through qFatal instead of failing one test.
QByteArray fixture(const QString& name)
{
    QFile file(QStringLiteral(CINVARA_FIXTURES "/omdb/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

// Returns the box's plain text as a list of lines through splitLines.
QStringList lines(const QPlainTextEdit* box)
{
    return splitLines(box->toPlainText());
}

// The record a search of found.json writes.
QStringList theMachineRecord()
{
    // The layout is the title and a blank line, then a capital label, its value and a blank line
    // for each of 17 fields, closing with ANY and an empty line: 2 + 51 + 2 = 55 lines, the count
    // other tests check.
    return {"The Machine",
            "",
            "TYPE",
            "movie",
            "",
            "YEAR",
            "2013",
            "",
            "GENRE",
            "Action, Sci-Fi, Thriller",
            "",
            "RATED",
            "R",
            "",
            "RELEASED",
            "26 Apr 2013",
            "",
            "RUNTIME",
            "91 min",
            "",
            "DIRECTOR",
            "Caradog W. James",
            "",
            "WRITER",
            "Caradog W. James",
            "",
            "ACTORS",
            "Toby Stephens, Caity Lotz, Denis Lawson",
            "",
            "LANGUAGE",
            "English",
            "",
            "COUNTRY",
            "United Kingdom",
            "",
            "AWARDS",
            "3 wins & 9 nominations",
            "",
            "METASCORE",
            "51",
            "",
            "IMDB RATING",
            "6.1",
            "",
            "IMDB VOTES",
            "44,512",
            "",
            "IMDB ID",
            "tt2317225",
            "",
            "PLOT",
            "During a second Cold War, Britain's Ministry of Defence seeks a game-changing weapon.",
            "",
            "ANY",
            ""};
}

} // namespace

// The private helpers share env, server and w. All three are rebuilt for each test, so no state
// carries over between rows.
class TestOnlineTab : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void searchFindsATitle();
    void queryAddresses_data();
    void queryAddresses();
    void searchFailures_data();
    void searchFailures();
    void posterProblems_data();
    void posterProblems();
    void answerReducedToAscii_data();
    void answerReducedToAscii();
    void searchDoesNothingForBlankText();
    void searchOffLine();
    void secondClickDuringASearchIsIgnored();
    void enterStartsOneSearch();
    void saveInfo_data();
    void saveInfo();
    void savePosterWritesTheDownloadedBytes();
    void loadInfo_data();
    void loadInfo();
    void loadPosterOfAJpegName();
    void bomFileIsWrittenBackWithItsMark();
    void searchForgetsTheLoadedEncoding();
    void buttonStatesFollowTheText_data();
    void buttonStatesFollowTheText();
    void webSearches_data();
    void webSearches();
    void imdbButton();
    void trailerAndSoundtrackHandOff_data();
    void trailerAndSoundtrackHandOff();
    void readOnlyInfo();
    void printing();

private:
    void startWithServer(const QByteArray& extraServices = QByteArray());
    void serve(const QString& fixtureName, const FakeHttpServer::Response& poster = FakeHttpServer::Response());
    QList<FakeHttpServer::Request> requestsTo(const QByteArray& path) const;
    void search(const QString& text);

    // Owned for one test only; cleanup resets it before the server.
    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<FakeHttpServer> server;
    // Points at the form that env started. It is set to null in cleanup before env is reset.
    TForm1* w = nullptr;
};

// Runs before every test and every data row. A server that cannot start fails the test here,
// before any form exists.
void TestOnlineTab::init()
{
    env = std::make_unique<TestEnvironment>();
    server = std::make_unique<FakeHttpServer>();
    QVERIFY(server->start());
}

// Checks first that no queued prompt answers are left unused. It then drops the form pointer
// before destroying the environment, and the server last.
void TestOnlineTab::cleanup()
{
    if (env)
        QVERIFY2(env->prompts.pending() == 0, "The test scripted answers to prompts that never came");
    w = nullptr;
    env.reset();
    server.reset();
}

// Writes a Services section with CRLF line ends that points OMDb at the local server and the other
// sites at .test hosts. extraServices is appended last so a row can add keys such as OMDbApiKey.
// start() then builds the forms, and w takes Form1.
void TestOnlineTab::startWithServer(const QByteArray& extraServices)
{
    const QByteArray base = server->baseUrl().toUtf8();
    env->writeIni("[Services]\r\nOMDb=" + base +
                  "\r\nWebSearch=https://search.test\r\nReviewSite=http://reviews.test\r\n"
                  "VideoSite=https://video.test\r\nTitlePages=https://titles.test/\r\n" +
                  extraServices);
    w = env->start().Form1;
}

// Every POSTER_URL in the fixture is replaced by the server's own /poster.jpg address, so the
// poster download hits this server. A default Response, with an empty body and status 200, serves
// a JPEG picture; any other poster response is served exactly as given.
void TestOnlineTab::serve(const QString& fixtureName, const FakeHttpServer::Response& poster)
{
    QByteArray body = fixture(fixtureName);
    body.replace("POSTER_URL", server->baseUrl().toUtf8() + "/poster.jpg");
    server->route("/", FakeHttpServer::json(body));
    server->route("/poster.jpg",
                  poster.body.isEmpty() && poster.status == 200
                      ? FakeHttpServer::bytes(pictureBytes("JPEG"), "image/jpeg")
                      : poster);
}

// Matches either the exact target or the path followed by a query. So "/" counts the "/?t=..."
// searches but never "/poster.jpg".
QList<FakeHttpServer::Request> TestOnlineTab::requestsTo(const QByteArray& path) const
{
    QList<FakeHttpServer::Request> out;
    for (const auto& request : server->requests) {
        if (request.target == path || request.target.startsWith(path + "?"))
            out << request;
    }
    return out;
}

// The checks that follow a call rely on the click returning only after the search and poster
// download are done.
void TestOnlineTab::search(const QString& text)
{
    w->Edit1->setText(text);
    w->Button1->click();
}

void TestOnlineTab::searchFindsATitle()
{
    startWithServer();
    serve(QStringLiteral("found.json"));
    // The outer blanks show that the box is trimmed and the query is built from the trimmed text.
    search(QStringLiteral("  The Machine  "));

    // No prompt appears at all: the poster loads, so no "No poster Found." message is shown.
    QVERIFY(env->prompts.calls.isEmpty());
    QCOMPARE(w->Edit1->text(), QStringLiteral("The Machine"));
    QCOMPARE(lines(w->Memo1), theMachineRecord());
    QCOMPARE(env->forms->state.lastTitle, QStringLiteral("The Machine"));
    QCOMPARE(env->forms->state.lastImdbId, QStringLiteral("tt2317225"));
    QCOMPARE(env->forms->state.queryAddress, server->baseUrl() + QStringLiteral("/?t=The+Machine&y=&plot=full&r=json"));
    QVERIFY(w->ProgressBar1->isHidden());
    // The bar ends hidden but keeps its last value of 19.
    QCOMPARE(w->ProgressBar1->value(), 19);
    QCOMPARE(w->Label1->text(), QStringLiteral("Title of the movie, serie or IMDB ID"));
    QCOMPARE(w->StatusBar1->currentMessage(), QStringLiteral("Internet Connection Status : ON LINE"));
    QVERIFY(w->Image1->hasPicture());
    QCOMPARE(w->Image1->bytes(), pictureBytes("JPEG"));
    // Every info and poster button is enabled after a search that found both a record and a
    // poster.
    for (QPushButton* b : {w->Button2, w->Button3, w->Button6, w->Button4, w->Button5})
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
    // One request for the record, one for the poster, with the poster client's own headers.
    QCOMPARE(requestsTo("/").size(), 1);
    const QList<FakeHttpServer::Request> poster = requestsTo("/poster.jpg");
    QCOMPARE(poster.size(), 1);
    // Header values are compared as exact bytes, so any change in spacing or order fails.
    QCOMPARE(poster.first().headers.value("user-agent"), QByteArray("Mozilla/3.0 (compatible; Indy Library)"));
    QCOMPARE(poster.first().headers.value("accept"),
             QByteArray("text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"));
}

// Runs the same encoding rules as the unit test, but through the form. The typed text is trimmed,
// each inner blank still becomes its own '+', and OMDbApiKey from the ini becomes a trailing
// &apikey.
void TestOnlineTab::queryAddresses_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("services");
    QTest::addColumn<QByteArray>("target");
    const QByteArray tail = "&y=&plot=full&r=json";
    // Two inner blanks give two plus signs, because runs of blanks are not collapsed.
    QTest::newRow("trimmed title, inner blanks to plus")
        << " Blade  Runner " << QByteArray() << "/?t=Blade++Runner" + tail;
    QTest::newRow("ampersand") << "Fast & Furious" << QByteArray() << "/?t=Fast+%26+Furious" + tail;
    QTest::newRow("hash") << "Number #9" << QByteArray() << "/?t=Number+%239" + tail;
    QTest::newRow("plus sign") << "Romeo + Juliet" << QByteArray() << "/?t=Romeo+%2B+Juliet" + tail;
    QTest::newRow("accented") << "Amélie" << QByteArray() << "/?t=Am%C3%A9lie" + tail;
    QTest::newRow("id in capitals") << "TT2317225" << QByteArray() << "/?i=TT2317225" + tail;
    QTest::newRow("11-character id is a title") << "tt123456789" << QByteArray() << "/?t=tt123456789" + tail;
    QTest::newRow("api key last") << "Alien" << QByteArray("OMDbApiKey=abc123\r\n")
                                  << "/?t=Alien" + tail + "&apikey=abc123";
}

void TestOnlineTab::queryAddresses()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, services);
    QFETCH(QByteArray, target);
    startWithServer(services);
    serve(QStringLiteral("found.json"));
    search(typed);
    // Exactly one request may reach "/", so a second or repeated query fails the test.
    QCOMPARE(requestsTo("/").size(), 1);
    QCOMPARE(requestsTo("/").first().target, target);
}

// Each failure shows a single message: the typed title with ": movie not found!", then a newline
// and the reason. The reason is the service's Error text, the status line, a parse failure, a 2
// second timeout or the 2097152-byte limit.
void TestOnlineTab::searchFailures_data()
{
    QTest::addColumn<QString>("fixtureName");
    QTest::addColumn<int>("status");
    // When true, the server never answers, so the client's own timeout has to end the search.
    QTest::addColumn<bool>("never");
    QTest::addColumn<QString>("message");
    QTest::newRow("not found") << "not_found.json" << 200 << false << "Nowhere Film: movie not found!";
    QTest::newRow("invalid key") << "invalid_key.json" << 401 << false
                                 << "Nowhere Film: movie not found!\nInvalid API key!";
    // With no fixture and a non-200 status, the test serves an HTML page, so the reason comes from
    // the status line, not the body.
    QTest::newRow("server error page") << "" << 503 << false
                                       << "Nowhere Film: movie not found!\nThe server answered with status 503 Fake.";
    // A 200 status does not hide an Error carried in the body.
    QTest::newRow("invalid key with 200")
        << "invalid_key.json" << 200 << false << "Nowhere Film: movie not found!\nInvalid API key!";
    QTest::newRow("request limit") << "limit_reached.json" << 200 << false
                                   << "Nowhere Film: movie not found!\nRequest limit reached!";
    QTest::newRow("malformed body")
        << "malformed.json" << 200 << false
        << "Nowhere Film: movie not found!\nThe movie database answered with something that "
           "is not a movie record.";
    QTest::newRow("not an object") << "not_object.json" << 200 << false
                                   << "Nowhere Film: movie not found!\nThe movie database answered with something that "
                                      "is not a movie record.";
    QTest::newRow("never answers") << "found.json" << 200 << true
                                   << "Nowhere Film: movie not found!\nNo answer within 2 seconds.";
    // No fixture with status 200 selects the oversized body built in the test, 3145728 bytes of
    // plot, which is past the 2097152-byte limit.
    QTest::newRow("huge body") << "" << 200 << false
                               << "Nowhere Film: movie not found!\nThe answer is larger than 2097152 bytes.";
}

void TestOnlineTab::searchFailures()
{
    QFETCH(QString, fixtureName);
    QFETCH(int, status);
    QFETCH(bool, never);
    QFETCH(QString, message);
    startWithServer();
    // The record is well formed, so only the size limit can reject it.
    const QByteArray huge = "{\"Response\":\"True\",\"Plot\":\"" + QByteArray(3 * 1024 * 1024, 'x') + "\"}";
    FakeHttpServer::Response answer = FakeHttpServer::json(
        fixtureName.isEmpty() ? (status == 200 ? huge : QByteArray("<html>Service Unavailable</html>"))
                              : fixture(fixtureName),
        status);
    answer.neverAnswer = never;
    server->route("/", answer);

    // Start from a shown record, so that emptying it can be seen.
    w->Memo1->setPlainText(QStringLiteral("Old record\n"));
    w->Image1->loadBytes(pictureBytes("JPEG"), "JPEG");
    w->Button3->setEnabled(true);
    // Answers the one plain message box that every failure shows.
    env->prompts.answer(PromptType::Plain);
    search(QStringLiteral("Nowhere Film"));

    // Exactly one prompt with the expected text, and the old record, picture and info buttons set
    // just above are all cleared.
    QCOMPARE(env->prompts.texts(), QStringList{message});
    QVERIFY(w->Memo1->toPlainText().isEmpty());
    QVERIFY(!w->Image1->hasPicture());
    QVERIFY(w->ProgressBar1->isHidden());
    for (QPushButton* b : {w->Button2, w->Button3, w->Button6})
        QVERIFY(!b->isEnabled());
    // A failed search never goes on to download a poster.
    QVERIFY(requestsTo("/poster.jpg").isEmpty());
}

void TestOnlineTab::posterProblems_data()
{
    QTest::addColumn<QString>("fixtureName");
    QTest::addColumn<int>("posterKind"); // 0 none served, 1 png, 2 garbage, 3 404, 4 redirect
    // Every row gets a full record but no usable picture: N/A in the record, a PNG download, 5000
    // bytes that form no image, a 404 page, or a redirect.
    QTest::newRow("poster N/A") << "found_no_poster.json" << 0;
    QTest::newRow("png instead of jpeg") << "found.json" << 1;
    QTest::newRow("garbage bytes") << "found.json" << 2;
    QTest::newRow("404") << "found.json" << 3;
    QTest::newRow("redirect not followed") << "found.json" << 4;
}

void TestOnlineTab::posterProblems()
{
    QFETCH(QString, fixtureName);
    QFETCH(int, posterKind);
    startWithServer();
    // Left as a default Response for row 0, so serve still offers a JPEG, but the N/A record never
    // points at it.
    FakeHttpServer::Response poster;
    switch (posterKind) {
    case 1:
        poster = FakeHttpServer::bytes(pictureBytes("PNG"), "image/png");
        break;
    case 2:
        poster = FakeHttpServer::bytes(QByteArray(5000, '\x5a'), "image/jpeg");
        break;
    case 3:
        poster = FakeHttpServer::bytes("gone", "text/plain", 404);
        break;
    case 4:
        poster = FakeHttpServer::redirect("/elsewhere.jpg");
        // The redirect target serves a valid JPEG, so following the redirect would show a picture
        // and log a request to /elsewhere.jpg, which the last check forbids.
        server->route("/elsewhere.jpg", FakeHttpServer::bytes(pictureBytes("JPEG"), "image/jpeg"));
        break;
    default:
        break;
    }
    serve(fixtureName, poster);
    env->prompts.answer(PromptType::Plain);
    search(QStringLiteral("Anything"));

    // Each case ends in the same single message. The record is still written in full (55 lines)
    // and Save Info stays enabled, while both poster buttons stay off.
    QCOMPARE(env->prompts.texts(), QStringList{"No poster Found."});
    QCOMPARE(lines(w->Memo1).size(), 55);
    QVERIFY(!w->Image1->hasPicture());
    QVERIFY(!w->Button4->isEnabled());
    QVERIFY(!w->Button5->isEnabled());
    QVERIFY(w->Button3->isEnabled());
    QVERIFY(w->ProgressBar1->isHidden());
    QVERIFY(requestsTo("/elsewhere.jpg").isEmpty());
}

void TestOnlineTab::answerReducedToAscii_data()
{
    QTest::addColumn<QString>("fixtureName");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("plot");
    QTest::newRow("escaped in the json") << "found_escaped_accents.json"
                                         << "Amelie"
                                         << "Amelie is an innocent and naive girl in Paris, with her own sense of "
                                            "justice.";
    QTest::newRow("utf-8 in the json") << "found_utf8_accents.json"
                                       << "Cafe Society"
                                       << "A young man ? in the 1930s.";
}

void TestOnlineTab::answerReducedToAscii()
{
    QFETCH(QString, fixtureName);
    QFETCH(QString, title);
    QFETCH(QString, plot);
    startWithServer();
    serve(fixtureName);
    env->prompts.answer(PromptType::Plain); // no poster
    search(QStringLiteral("x"));
    const QStringList record = lines(w->Memo1);
    QCOMPARE(record.value(0), title);
    QCOMPARE(blockRead(record, InfoLabel::Plot), plot);
    // Every character of every line must be below 0x80, and the failure message names the
    // offending line.
    for (const QString& line : record) {
        for (QChar c : line)
            QVERIFY2(c.unicode() < 0x80, qPrintable(line));
    }
    // The stored last title is also the reduced form, and later saves propose that name.
    QCOMPARE(env->forms->state.lastTitle, title);
}

// Blank text stops before the connectivity check: the ask counter does not move, nothing is sent,
// no prompt appears, and the box is left trimmed to empty.
void TestOnlineTab::searchDoesNothingForBlankText()
{
    startWithServer();
    const int asked = env->connectivity.asked;
    search(QStringLiteral("   "));
    QCOMPARE(env->connectivity.asked, asked);
    QVERIFY(server->requests.isEmpty());
    QVERIFY(env->prompts.calls.isEmpty());
    QVERIFY(w->Edit1->text().isEmpty());
}

// A stored id and an enabled IMDB button are set first, so the off-line branch can be seen
// clearing both without sending any request.
void TestOnlineTab::searchOffLine()
{
    startWithServer();
    env->forms->state.lastImdbId = QStringLiteral("tt1");
    w->Button2->setEnabled(true);
    env->connectivity.connected = false;
    env->prompts.answer(PromptType::Plain);
    search(QStringLiteral("The Machine"));
    QCOMPARE(env->prompts.texts(), QStringList{"Please, Connect to the Internet before trying a Search"});
    // The off-line status text has no blank before the colon, unlike the on-line one, and both
    // strings are compared exactly.
    QCOMPARE(w->StatusBar1->currentMessage(), QStringLiteral("Internet Connection Status: OFF LINE"));
    QVERIFY(env->forms->state.lastImdbId.isEmpty());
    QVERIFY(!w->Button2->isEnabled());
    QVERIFY(server->requests.isEmpty());
}

// The 300 ms delay keeps the first search waiting. The 50 ms timer can fire only from an event
// loop running inside that wait, and it calls Button1Click directly. One request and a normal
// 55-line record show that the nested call did nothing.
void TestOnlineTab::secondClickDuringASearchIsIgnored()
{
    startWithServer();
    FakeHttpServer::Response slow = FakeHttpServer::json(fixture(QStringLiteral("found.json")));
    slow.delayMs = 300;
    server->route("/", slow);
    server->route("/poster.jpg", FakeHttpServer::bytes(pictureBytes("JPEG"), "image/jpeg"));
    bool fired = false;
    // Fires inside the search's wait, as a second start would.
    QTimer::singleShot(50, w, [&] {
        fired = true;
        w->Button1Click();
    });
    env->prompts.answer(PromptType::Plain); // the fixture's poster address is not a web address
    search(QStringLiteral("The Machine"));
    QVERIFY(fired);
    QCOMPARE(requestsTo("/").size(), 1);
    QCOMPARE(lines(w->Memo1).size(), 55);
}

// The window is shown and exposed first so the key event reaches a visible, focused line edit.
// Return must lead to exactly one request.
void TestOnlineTab::enterStartsOneSearch()
{
    startWithServer();
    serve(QStringLiteral("found.json"));
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->Edit1->setFocus();
    w->Edit1->setText(QStringLiteral("The Machine"));
    QTest::keyClick(w->Edit1, Qt::Key_Return);
    QCOMPARE(requestsTo("/").size(), 1);
    QCOMPARE(lines(w->Memo1).size(), 55);
}

// Each row scripts the save dialog (choose the path or cancel it), the overwrite question when the
// file already exists, and, with CheckBox4 ticked, a poster dialog that is cancelled. The proposed
// name is the last title with ':', '/', '?', '<', '>', '"', '|' and '*' removed and blanks kept.
// For example, "AC/DC: Live? <\"1991\">|*" gives "ACDC Live 1991".
void TestOnlineTab::saveInfo_data()
{
    QTest::addColumn<QString>("lastTitle");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("dialog"); // 1 choose, 2 cancel
    QTest::addColumn<Button>("overwrite");
    QTest::addColumn<bool>("saveBoth");
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("posterDialog");

    QTest::newRow("new file") << "The Machine"
                              << "The Machine" << false << 1 << Button::None << false << true << false;
    QTest::newRow("unsafe characters cleaned")
        << "Star Wars: Episode IV"
        << "Star Wars Episode IV" << false << 1 << Button::None << false << true << false;
    QTest::newRow("slashes and dots") << "AC/DC: Live? <\"1991\">|*"
                                      << "ACDC Live 1991" << false << 1 << Button::None << false << true << false;
    QTest::newRow("overwrite Yes") << "The Machine"
                                   << "The Machine" << true << 1 << Button::Yes << false << true << false;
    QTest::newRow("overwrite No keeps the file") << "The Machine"
                                                 << "The Machine" << true << 1 << Button::No << false << false << false;
    // Cancelling the text dialog with save-both ticked still goes on to ask for the poster file.
    QTest::newRow("cancel with save-both opens the poster dialog")
        << "The Machine"
        << "The Machine" << false << 2 << Button::None << true << false << true;
    // Answering No to the overwrite question ends the whole save, so no poster dialog follows.
    QTest::newRow("No with save-both stops entirely")
        << "The Machine"
        << "The Machine" << true << 1 << Button::No << true << false << false;
    QTest::newRow("save both") << "The Machine"
                               << "The Machine" << false << 1 << Button::None << true << true << true;
}

void TestOnlineTab::saveInfo()
{
    QFETCH(QString, lastTitle);
    QFETCH(QString, proposed);
    QFETCH(bool, exists);
    QFETCH(int, dialog);
    QFETCH(Button, overwrite);
    QFETCH(bool, saveBoth);
    QFETCH(bool, written);
    QFETCH(bool, posterDialog);

    startWithServer();
    // The box holds the record with '\n' line ends, while the file is expected with CRLF ends.
    w->Memo1->setPlainText(theMachineRecord().join(QLatin1Char('\n')) + QLatin1Char('\n'));
    env->forms->state.lastTitle = lastTitle;
    w->CheckBox4->setChecked(saveBoth);
    const QString path = env->root() + QStringLiteral("/") + proposed + QStringLiteral(".txt");
    if (exists)
        writeBytes(path, "previous record");

    // Answers are queued in the order the code asks: the save dialog, then the overwrite question,
    // then the poster dialog.
    if (dialog == 1)
        env->prompts.choose(PromptType::SaveFile, path);
    else
        env->prompts.cancel(PromptType::SaveFile);
    if (overwrite != Button::None)
        env->prompts.answer(PromptType::Message, overwrite);
    if (posterDialog)
        env->prompts.cancel(PromptType::SavePicture);
    w->Button3Click();

    QVERIFY(!env->prompts.calls.isEmpty());
    // The first prompt is always the text save dialog, so its settings are checked on every row.
    const PromptCall& asked = env->prompts.calls.first();
    QCOMPARE(asked.dialog.proposedName, proposed);
    QCOMPARE(asked.dialog.title, QStringLiteral("Save Movie info as ..."));
    QCOMPARE(asked.dialog.filter, QStringLiteral("Text File (*.txt)|*.txt|Any File (*.*)"));
    QCOMPARE(asked.dialog.defaultExtension, QStringLiteral("*.txt"));
    QCOMPARE(asked.dialog.initialFolder, env->appFolder());
    if (overwrite != Button::None) {
        // The question names the full path and offers only Yes and No.
        QCOMPARE(env->prompts.calls.at(1).text, path + QStringLiteral(" exists. Do you want to overwrite it?"));
        QCOMPARE(env->prompts.calls.at(1).buttons, Buttons(Button::Yes | Button::No));
    }
    if (written) {
        // The joined lines plus one trailing CRLF make the file end in ANY and two CRLFs, which
        // keeps the record's empty last line.
        QByteArray expected = theMachineRecord().join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
        QCOMPARE(fileBytes(path), expected);
        QVERIFY(expected.endsWith("ANY\r\n\r\n"));
    } else if (exists) {
        QCOMPARE(fileBytes(path), QByteArray("previous record"));
    } else {
        QVERIFY(!QFile::exists(path));
    }
    // When the poster dialog is asked for, it is the last prompt of the save.
    QCOMPARE(env->prompts.calls.last().type == PromptType::SavePicture, posterDialog);
}

// The poster dialog proposes the searched title and offers .jpg and .jpeg filters. The file
// receives exactly the bytes the server sent.
void TestOnlineTab::savePosterWritesTheDownloadedBytes()
{
    startWithServer();
    serve(QStringLiteral("found.json"));
    search(QStringLiteral("The Machine"));
    const QString path = env->root() + QStringLiteral("/The Machine.jpg");
    env->prompts.choose(PromptType::SavePicture, path);
    w->Button4->click();
    QCOMPARE(env->prompts.calls.first().dialog.proposedName, QStringLiteral("The Machine"));
    QCOMPARE(env->prompts.calls.first().dialog.filter,
             QStringLiteral("JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg"));
    QCOMPARE(fileBytes(path), pictureBytes("JPEG"));
}

// Loading a .txt file shows its lines and stores the last IMDB ID value in it, or keeps the
// previous id if there is none. A picture with the same base name and .jpg is loaded when present.
void TestOnlineTab::loadInfo_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("poster");
    QTest::addColumn<QString>("imdbId");
    QTest::newRow("record with poster") << QByteArray("Alien\r\n\r\nIMDB ID\r\ntt0078748\r\n\r\n") << true
                                        << "tt0078748";
    QTest::newRow("last IMDB ID wins, no poster")
        << QByteArray("Alien\r\n\r\nIMDB ID\r\ntt1\r\n\r\nIMDB ID\r\ntt2\r\n\r\n") << false << "tt2";
    // Neither file names an IMDB ID, so the id stays tt9, the value set before loading.
    QTest::newRow("no IMDB ID keeps the last one") << QByteArray("Notes only\n") << false << "tt9";
    QTest::newRow("empty file") << QByteArray() << false << "tt9";
}

void TestOnlineTab::loadInfo()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, poster);
    QFETCH(QString, imdbId);
    startWithServer();
    env->forms->state.lastTitle = QStringLiteral("Searched Title");
    env->forms->state.lastImdbId = QStringLiteral("tt9");
    // The poster buttons start enabled, so a load without a picture can be seen turning them off.
    w->Button4->setEnabled(true);
    w->Button5->setEnabled(true);
    const QString path = env->root() + QStringLiteral("/Other Name.txt");
    writeBytes(path, text);
    if (poster)
        writeBytes(env->root() + QStringLiteral("/Other Name.jpg"), pictureBytes("JPEG"));

    env->prompts.choose(PromptType::OpenFile, path);
    w->Button12->click();
    QCOMPARE(env->prompts.calls.first().dialog.filter, QStringLiteral("Text File (*.txt)|*.txt"));
    QCOMPARE(lines(w->Memo1), splitLines(QString::fromUtf8(text)));
    QCOMPARE(env->forms->state.lastImdbId, imdbId);
    QCOMPARE(w->Image1->hasPicture(), poster);
    if (!poster) {
        QVERIFY(!w->Button4->isEnabled());
        QVERIFY(!w->Button5->isEnabled());
    }
    // Save Info still proposes the last searched title, not the loaded file's name.
    if (!text.isEmpty()) {
        w->Memo1->setPlainText(QStringLiteral("Alien\n"));
        env->prompts.cancel(PromptType::SaveFile);
        w->Button3Click();
        QCOMPARE(env->prompts.calls.last().dialog.proposedName, QStringLiteral("Searched Title"));
    }
    // This holds on every row, including the empty file, where the save step is skipped.
    QCOMPARE(env->forms->state.lastTitle, QStringLiteral("Searched Title"));
}

void TestOnlineTab::loadPosterOfAJpegName()
{
    startWithServer();
    const QString picture = env->root() + QStringLiteral("/Alien.jpeg");
    writeBytes(picture, pictureBytes("JPEG"));
    writeBytes(env->root() + QStringLiteral("/Alien.txt"), "Alien\r\n");
    w->Memo1->setPlainText(QStringLiteral("Something\n"));
    env->prompts.choose(PromptType::OpenPicture, picture);
    w->Button13->click();
    // "Alien.jpeg" looks for "Alien.jtxt", which is not there: the box is emptied.
    QVERIFY(w->Memo1->toPlainText().isEmpty());
    QVERIFY(w->Image1->hasPicture());
    QVERIFY(w->Button4->isEnabled());
    QVERIFY(w->Button5->isEnabled());

    const QString jpg = env->root() + QStringLiteral("/Alien.jpg");
    writeBytes(jpg, pictureBytes("PNG")); // a picture in another format under a .jpg name still loads
    env->prompts.choose(PromptType::OpenPicture, jpg);
    w->Button13->click();
    // Alien.jpg leads to Alien.txt, so its single line now fills the box.
    QCOMPARE(lines(w->Memo1), QStringList{"Alien"});
    // Saving writes the loaded picture in its own format.
    const QString saved = env->root() + QStringLiteral("/copy.jpg");
    env->prompts.choose(PromptType::SavePicture, saved);
    w->Button4->click();
    QCOMPARE(fileBytes(saved), pictureBytes("PNG"));

    // A file that is no picture leaves the box as it was.
    const QString notPicture = env->root() + QStringLiteral("/broken.jpg");
    writeBytes(notPicture, "not a picture");
    // choose and answer can be chained. Ok answers the message shown for a file that is no
    // picture.
    env->prompts.choose(PromptType::OpenPicture, notPicture).answer(PromptType::Message, Button::Ok);
    w->Button13->click();
    // The PNG picture and the Alien record from the previous load both remain.
    QCOMPARE(w->Image1->bytes(), pictureBytes("PNG"));
    QCOMPARE(lines(w->Memo1), QStringList{"Alien"});
}

// A file loaded with a UTF-8 byte order mark is saved back byte for byte, mark and CRLF ends
// included, when no search comes between the load and the save.
void TestOnlineTab::bomFileIsWrittenBackWithItsMark()
{
    startWithServer();
    const QString in = env->root() + QStringLiteral("/in.txt");
    writeBytes(in,
               "\xEF\xBB\xBF"
               "Am\xC3\xA9lie\r\n\r\nIMDB ID\r\ntt0211915\r\n");
    env->prompts.choose(PromptType::OpenFile, in);
    w->Button12->click();
    const QString out = env->root() + QStringLiteral("/out.txt");
    env->prompts.choose(PromptType::SaveFile, out);
    w->Button3Click();
    QCOMPARE(fileBytes(out),
             QByteArray("\xEF\xBB\xBF"
                        "Am\xC3\xA9lie\r\n\r\nIMDB ID\r\ntt0211915\r\n"));
}

void TestOnlineTab::searchForgetsTheLoadedEncoding()
{
    startWithServer();
    const QString in = env->root() + QStringLiteral("/in.txt");
    // A UTF-16 little-endian mark, then 'A' and CRLF in 16-bit units. The explicit length of 8
    // keeps the embedded zero bytes that a plain C string would stop at.
    writeBytes(in,
               QByteArray("\xFF\xFE"
                          "A\0\r\0\n\0",
                          8));
    env->prompts.choose(PromptType::OpenFile, in);
    w->Button12->click();
    serve(QStringLiteral("found.json"));
    search(QStringLiteral("The Machine"));
    const QString out = env->root() + QStringLiteral("/out.txt");
    env->prompts.choose(PromptType::SaveFile, out);
    w->Button3Click();
    // The searched record is plain UTF-8 text, not UTF-16 with a mark like the file loaded before.
    QVERIFY(fileBytes(out).startsWith("The Machine\r\n\r\nTYPE\r\n"));
}

void TestOnlineTab::buttonStatesFollowTheText_data()
{
    QTest::addColumn<bool>("collection");
    QTest::newRow("collection holds a title") << true;
    QTest::newRow("empty collection") << false;
}

// Typing in the box makes the five info buttons match whether MovieList holds entries. Each button
// starts in the opposite state so the change is visible. Button5 stays enabled either way.
void TestOnlineTab::buttonStatesFollowTheText()
{
    QFETCH(bool, collection);
    startWithServer();
    if (collection)
        w->MovieList->setEntries({QStringLiteral("Alien.txt")});
    w->Button4->setEnabled(false);
    w->Button5->setEnabled(true);
    for (QPushButton* b : {w->Button2, w->Button3, w->Button6, w->Button28, w->Button54})
        b->setEnabled(!collection);
    w->CheckBox2->click(); // untick Read Only Info
    QVERIFY(!w->Memo1->isReadOnly());
    w->show();
    w->Memo1->setFocus();
    // The box is empty before the key press, so a single 'a' shows that the typed character
    // arrived.
    QTest::keyClick(w->Memo1, Qt::Key_A);
    QCOMPARE(w->Memo1->toPlainText(), QStringLiteral("a"));
    for (QPushButton* b : {w->Button2, w->Button3, w->Button6, w->Button28, w->Button54})
        QCOMPARE(b->isEnabled(), collection);
    // The poster buttons follow only a collection that holds a title.
    QCOMPARE(w->Button4->isEnabled(), collection);
    QVERIFY(w->Button5->isEnabled());
}

// Each button opens its site with the typed text form-encoded: blanks become '+', '&' and '#' are
// percent-encoded, and accents are sent as UTF-8 bytes. Unlike Search, the text is not trimmed, so
// a leading blank gives a leading '+'.
void TestOnlineTab::webSearches_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("address");
    QTest::newRow("Google") << "Button7"
                            << " The Machine"
                            << "https://search.test/#q=+The+Machine";
    QTest::newRow("Rotten Tomatoes") << "Button8"
                                     << "Fast & Furious"
                                     << "http://reviews.test/search/?search=Fast+%26+Furious";
    QTest::newRow("You Tube") << "Button9"
                              << "Amélie #1"
                              << "https://video.test/results?search_query=Am%C3%A9lie+%231";
}

void TestOnlineTab::webSearches()
{
    QFETCH(QString, button);
    QFETCH(QString, typed);
    QFETCH(QString, address);
    startWithServer();
    w->Edit1->setText(typed);
    w->findChild<QPushButton*>(button)->click();
    // Exactly one address is opened, and the typed text is left as it was.
    QCOMPARE(env->shell.opened, QStringList{address});
    QCOMPARE(w->Edit1->text(), typed);
}

// With no stored IMDB id the button opens nothing. With an id it opens the TitlePages address
// followed by "title/" and the id.
void TestOnlineTab::imdbButton()
{
    startWithServer();
    w->Button2->setEnabled(true);
    w->Button2->click();
    QVERIFY(env->shell.opened.isEmpty());
    env->forms->state.lastImdbId = QStringLiteral("tt2317225");
    w->Button2->click();
    QCOMPARE(env->shell.opened, QStringList{"https://titles.test/title/tt2317225"});
}

// The title is taken from the record's first line. Edit5 gets it with blanks as '+' and " trailer"
// or "+soundtrack" added, with '&' kept as is. Edit4 gets the fully encoded video-site address.
void TestOnlineTab::trailerAndSoundtrackHandOff_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("searchBox");
    QTest::addColumn<QString>("addressBox");
    QTest::newRow("trailer") << "Button28"
                             << "The Machine"
                             << "The+Machine trailer"
                             << "https://video.test/results?search_query=The+Machine+trailer";
    QTest::newRow("soundtrack") << "Button54"
                                << "The Machine"
                                << "The+Machine+soundtrack"
                                << "https://video.test/results?search_query=The+Machine+soundtrack";
    QTest::newRow("ampersand encoded in the address only")
        << "Button28"
        << "Fast & Furious"
        << "Fast+&+Furious trailer"
        << "https://video.test/results?search_query=Fast+%26+Furious+trailer";
    // The address box keeps the home address it starts with.
    QTest::newRow("no title does nothing") << "Button28"
                                           << ""
                                           << "Trailers"
                                           << "https://video.test";
}

void TestOnlineTab::trailerAndSoundtrackHandOff()
{
    QFETCH(QString, button);
    QFETCH(QString, title);
    QFETCH(QString, searchBox);
    QFETCH(QString, addressBox);
    startWithServer();
    w->Memo1->setPlainText(title + QStringLiteral("\n\nTYPE\nmovie\n"));
    // Enabled by hand, because click() does nothing on a disabled button.
    w->findChild<QPushButton*>(button)->setEnabled(true);
    w->findChild<QPushButton*>(button)->click();
    QCOMPARE(w->Edit5->text(), searchBox);
    QCOMPARE(w->Edit4->text(), addressBox);
    // The tab switches to index 2 only when a title was handed off.
    QCOMPARE(w->PageControl1->currentIndex(), title.isEmpty() ? 0 : 2);
}

void TestOnlineTab::readOnlyInfo()
{
    startWithServer();
    // The box starts read-only, and each click on CheckBox2 flips it.
    QVERIFY(w->Memo1->isReadOnly());
    w->CheckBox2->click();
    QVERIFY(!w->Memo1->isReadOnly());
    w->CheckBox2->click();
    QVERIFY(w->Memo1->isReadOnly());
    // Read-only stops typing only: a search still fills the box.
    serve(QStringLiteral("found.json"));
    search(QStringLiteral("The Machine"));
    QCOMPARE(lines(w->Memo1).size(), 55);
}

// Button6 and Button5 each produce a non-empty printed.pdf in the environment root without any
// prompt. The file is removed between the clicks so the second check sees a fresh write.
void TestOnlineTab::printing()
{
    startWithServer();
    serve(QStringLiteral("found.json"));
    search(QStringLiteral("The Machine"));
    const QString pdf = env->root() + QStringLiteral("/printed.pdf");
    w->Button6->click();
    QVERIFY(QFile(pdf).size() > 0);
    QFile::remove(pdf);
    w->Button5->click();
    QVERIFY(QFile(pdf).size() > 0);
    QVERIFY(env->prompts.calls.isEmpty());
}

// QTEST_MAIN creates a QApplication, which these widget tests need.
QTEST_MAIN(TestOnlineTab)
#include "tst_onlinetab.moc"
