// The update window and the what's-new window, against a fake update site and address lookup.
#include "FakeHttpServer.h"
#include "FakeWebView.h"
#include "LinkLabel.h"
#include "Main.h"
#include "TestEnvironment.h"
#include "Themes.h"
#include "WebUpdate.h"
#include "WhatIsNewInUpdate.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace Cinvara;
using namespace Cinvara::Test;

// Registered so Button and FakeHttpServer::Response can be carried in QTest data columns.
Q_DECLARE_METATYPE(Cinvara::Button)
Q_DECLARE_METATYPE(Cinvara::Test::FakeHttpServer::Response)

namespace {

// The whole warning is compared character for character with what the program shows, so it must
// match the program's text exactly.
const QString kNoConnection =
    QStringLiteral("No Internet connection found. Please, connect to the Internet before attemping an update.");

// Builds an update page with CRLF line ends, in which the given version line comes right after the
// line holding the ***version*** marker.
QByteArray versionPage(const QByteArray& versionLine)
{
    return "<html>\r\n<body>\r\n<h1>Cinvara</h1>\r\n<p>***version***</p>\r\n" + versionLine +
        "\r\n<p>Released in December.</p>\r\n</body>\r\n</html>\r\n";
}

} // namespace

class TestUpdate : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void labelsAtCreation();
    void versionPages_data();
    void versionPages();
    void failedCheckAfterAGoodOne();
    void openedWithoutConnection();
    void connectionCheck_data();
    void connectionCheck();
    void downloadAndUpdateLog();
    void updateLogLinkColours();
    void whatsNewLoadsAtEveryShowing();

private:
    // Starts the program with the update site and the address lookup on the fake server.
    Forms& start();
    // Opens the update window and waits for its check to end.
    void openAndWait();

    // A fresh environment and fake server are made by init for every test function and data row.
    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<FakeHttpServer> server;
};

// init runs before each test function and each data row. A failed QVERIFY here skips that run.
void TestUpdate::init()
{
    env = std::make_unique<TestEnvironment>();
    QVERIFY(env->isValid());
    server = std::make_unique<FakeHttpServer>();
    QVERIFY(server->start());
}

// Fails the run if scripted prompt answers were left unused. It then destroys the environment
// before the server.
void TestUpdate::cleanup()
{
    if (env)
        QVERIFY2(env->prompts.pending() == 0, "The test scripted answers to prompts that never came");
    env.reset();
    server.reset();
}

Forms& TestUpdate::start()
{
    // Points both services at the fake server: the update site under /update/ and the address
    // lookup at /lookup, which is requested as /lookup/json in connectionCheck.
    env->writeIni("[Settings]\r\nTheme=3\r\n[Services]\r\nUpdateSite=" + server->baseUrl().toUtf8() +
                  "/update/\r\nAddressLookup=" + server->baseUrl().toUtf8() + "/lookup\r\n");
    return env->start();
}

void TestUpdate::openAndWait()
{
    // Button42Click on the main form opens the update window.
    TForm8& window = *env->forms->Form8;
    env->forms->Form1->Button42Click();
    QVERIFY(window.isVisible());
    // The check starts once the window is on screen and ends with its status and the download button.
    QTRY_VERIFY_WITH_TIMEOUT(!server->requests.isEmpty(), 10000);
    // The check counts as finished only when the status no longer says "processing" and Button4 is
    // enabled. Each wait allows up to 10 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(
        !window.Label4->text().contains(QStringLiteral("processing")) && window.Button4->isEnabled(), 10000);
}

void TestUpdate::labelsAtCreation()
{
    Forms& forms = start();
    const TForm8& window = *forms.Form8;
    QCOMPARE(window.Label1->text(), QStringLiteral("Cinvara binary is: 64Bits"));
    QCOMPARE(window.Label2->text(), QStringLiteral("Current version is: 1.7.1.1"));
    QCOMPARE(window.Label3->text(), QStringLiteral("Web version is: Unknown"));
    QCOMPARE(window.Label4->text(), QStringLiteral("Version status: Unknown"));
    // The window is not shown yet, so isVisibleTo tells whether these widgets would appear once it
    // is.
    QVERIFY(!window.Label5->isVisibleTo(&window));
    QVERIFY(!window.Button5->isVisibleTo(&window));
    QVERIFY(!window.Memo1->isVisibleTo(&window));
    QCOMPARE(window.Label6->text(), QStringLiteral("Visit the Update Log page on the Internet"));
    // Nothing is asked of the update site before the window is opened.
    QVERIFY(server->requests.isEmpty());
}

void TestUpdate::versionPages_data()
{
    QTest::addColumn<FakeHttpServer::Response>("page");
    QTest::addColumn<QString>("web");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("note"); // what the window says about a check that read nothing

    // Wraps a body as an HTML response, with status 200 unless another is given.
    const auto html = [](const QByteArray& body, int status = 200) {
        return FakeHttpServer::bytes(body, "text/html; charset=utf-8", status);
    };
    QTest::newRow("same version") << html(versionPage("<p>1.7.1.1</p>")) << "1.7.1.1"
                                  << "up to date" << QString();
    QTest::newRow("newer version") << html(versionPage("<p>1.7.2.0</p>")) << "1.7.2.0"
                                   << "out of date" << QString();
    QTest::newRow("older version") << html(versionPage("<p>1.6.9.4</p>")) << "1.6.9.4"
                                   << "out of date" << QString();
    QTest::newRow("eight characters cut to seven") << html(versionPage("<p>1.10.0.0</p>")) << "1.10.0."
                                                   << "out of date" << QString();
    QTest::newRow("the last of two markers counts")
        << html("<p>***version***</p>\n<p>1.0.0.0</p>\n" + versionPage("<p>1.7.1.1</p>")) << "1.7.1.1"
        << "up to date" << QString();
    QTest::newRow("no marker") << html("<html><p>1.7.2.0</p></html>") << "Unknown"
                               << "Unknown"
                               << "holds no version";
    QTest::newRow("marker as last line") << html("<p>Latest</p>\r\n<p>***version***</p>\r\n") << "Unknown"
                                         << "Unknown"
                                         << "ends at its version marker";
    QTest::newRow("version line too short") << html(versionPage("<p>1.7")) << "Unknown"
                                            << "Unknown"
                                            << "too short";
    // A non-200 answer counts as nothing read, even though its body holds a version.
    QTest::newRow("404") << html(versionPage("<p>1.7.2.0</p>"), 404) << "Unknown"
                         << "Unknown"
                         << "could not be fetched";
    // neverAnswer keeps the request open, so the check has to end without any reply.
    FakeHttpServer::Response silent;
    silent.neverAnswer = true;
    QTest::newRow("no answer") << silent << "Unknown"
                               << "Unknown"
                               << "could not be fetched";
}

void TestUpdate::versionPages()
{
    QFETCH(FakeHttpServer::Response, page);
    QFETCH(QString, web);
    QFETCH(QString, status);
    QFETCH(QString, note);
    server->route("/update/CVRUpdate.html", page);
    start();
    openAndWait();
    // QTRY failures inside openAndWait only return from openAndWait, so the caller must stop here
    // itself.
    if (QTest::currentTestFailed())
        return;
    TForm8& window = *env->forms->Form8;

    QCOMPARE(server->requests.size(), 1);
    QCOMPARE(server->requests.first().target, QByteArray("/update/CVRUpdate.html"));
    QCOMPARE(window.Label3->text(), QStringLiteral("Web version is: ") + web);
    QCOMPARE(window.Label4->text(), QStringLiteral("Version status: ") + status);
    // Label5 and Button5 are expected only for "out of date", and the note only when the check
    // read nothing.
    const bool newer = status == QLatin1String("out of date");
    QCOMPARE(window.Label5->isVisible(), newer);
    QCOMPARE(window.Button5->isVisible(), newer);
    QCOMPARE(window.LabelNote->isVisible(), !note.isEmpty());
    if (!note.isEmpty())
        QVERIFY2(window.LabelNote->text().contains(note), qPrintable(window.LabelNote->text()));
    QVERIFY(window.Button2->isEnabled());
    QVERIFY(env->prompts.calls.isEmpty());
    // The page's lines are kept out of sight.
    QCOMPARE(window.Memo1->toPlainText().isEmpty(), page.status != 200 || page.neverAnswer);
    QVERIFY(!window.Memo1->isVisible());
    window.close();
}

void TestUpdate::failedCheckAfterAGoodOne()
{
    server->route("/update/CVRUpdate.html", FakeHttpServer::bytes(versionPage("<p>1.7.2.0</p>"), "text/html"));
    start();
    openAndWait();
    if (QTest::currentTestFailed())
        return;
    TForm8& window = *env->forms->Form8;
    QCOMPARE(window.Label4->text(), QStringLiteral("Version status: out of date"));

    // The site now answers without a version: nothing read, nothing concluded.
    server->route("/update/CVRUpdate.html", FakeHttpServer::bytes("<html></html>", "text/html"));
    // Button2 runs the check again. The labels are compared right after click, so the recheck is
    // expected to finish before click returns.
    window.Button2->click();
    QCOMPARE(window.Label3->text(), QStringLiteral("Web version is: Unknown"));
    QCOMPARE(window.Label4->text(), QStringLiteral("Version status: Unknown"));
    QVERIFY(!window.Label5->isVisible());
    QVERIFY(!window.Button5->isVisible());
    // A failed recheck must also clear the earlier out-of-date result, not just leave it showing.
    QVERIFY(window.LabelNote->isVisible());

    // And a good check afterwards clears the note.
    server->route("/update/CVRUpdate.html", FakeHttpServer::bytes(versionPage("<p>1.7.1.1</p>"), "text/html"));
    window.Button2->click();
    QCOMPARE(window.Label4->text(), QStringLiteral("Version status: up to date"));
    QVERIFY(!window.LabelNote->isVisible());
    window.close();
}

void TestUpdate::openedWithoutConnection()
{
    start();
    // Connectivity is switched off after start, so only the opening of the window sees the loss.
    env->connectivity.connected = false;
    TForm8& window = *env->forms->Form8;
    // The warning's answer is scripted before the window opens; cleanup fails the test if it is
    // never used.
    env->prompts.answer(PromptType::Message, Button::Cancel);
    env->forms->Form1->Button42Click();
    QTRY_COMPARE(env->prompts.calls.size(), 1);
    QCOMPARE(env->prompts.calls.first().text, kNoConnection);
    QCOMPARE(env->prompts.calls.first().kind, MessageKind::Warning);
    QCOMPARE(env->prompts.calls.first().buttons, Buttons(Button::Cancel));
    // Without a connection, both the recheck and download buttons stay disabled and the site is
    // never asked.
    QVERIFY(!window.Button2->isEnabled());
    QVERIFY(!window.Button4->isEnabled());
    QCOMPARE(window.Label4->text(), QStringLiteral("Version status: Unknown"));
    QVERIFY(server->requests.isEmpty());

    // Opened again once connected, the check runs and the buttons come back.
    window.close();
    // With the connection back and a route in place, reopening runs the normal check through
    // openAndWait.
    env->connectivity.connected = true;
    server->route("/update/CVRUpdate.html", FakeHttpServer::bytes(versionPage("<p>1.7.1.1</p>"), "text/html"));
    openAndWait();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(window.Button2->isEnabled());
    QCOMPARE(window.Label4->text(), QStringLiteral("Version status: up to date"));
    window.close();
}

void TestUpdate::connectionCheck_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<FakeHttpServer::Response>("lookup");
    QTest::addColumn<QString>("local");
    QTest::addColumn<QString>("message");

    // Prefix of the success message. The lookup answer is appended after it: the ip field of a
    // JSON object, otherwise the body as it came, or nothing when the lookup fails.
    const QString found = QStringLiteral("Internet connection found.\nYour WAN IP Addres is: ");
    QTest::newRow("JSON with ip") << true << FakeHttpServer::json(R"({"ip": "203.0.113.7", "city": "Lyon"})")
                                  << QString() << found + "203.0.113.7";
    QTest::newRow("plain text") << true << FakeHttpServer::bytes("203.0.113.8\n", "text/plain") << QString()
                                << found + "203.0.113.8";
    QTest::newRow("garbage shown as it came")
        << true << FakeHttpServer::bytes("<b>busy</b>", "text/html") << QString() << found + "<b>busy</b>";
    QTest::newRow("JSON without ip") << true << FakeHttpServer::json(R"({"error": "quota"})") << QString()
                                     << found + R"({"error": "quota"})";
    QTest::newRow("lookup fails") << true << FakeHttpServer::json("{}", 500) << QString() << found;
    // Offline rows never reach the server. The message adds the local address, or "No. IP Address"
    // when the address is empty.
    QTest::newRow("offline, local address")
        << false << FakeHttpServer::Response() << "192.168.1.20" << kNoConnection + "\nLAN IP Address: 192.168.1.20";
    QTest::newRow("offline, no address") << false << FakeHttpServer::Response() << ""
                                         << kNoConnection + "\nNo. IP Address";
}

void TestUpdate::connectionCheck()
{
    QFETCH(bool, connected);
    QFETCH(FakeHttpServer::Response, lookup);
    QFETCH(QString, local);
    QFETCH(QString, message);
    server->route("/lookup/json", lookup);
    start();
    TForm8& window = *env->forms->Form8;
    // Button2 starts in the opposite of its expected state, so the comparison below shows that
    // Button3Click sets it.
    window.Button2->setEnabled(!connected);
    env->connectivity.connected = connected;
    env->connectivity.localAddress = local;
    env->prompts.answer(PromptType::Message, connected ? Button::Ok : Button::Cancel);
    // Button3Click is expected to finish the check, prompt included, before it returns.
    window.Button3Click();

    QCOMPARE(env->prompts.texts(), QStringList{message});
    QCOMPARE(env->prompts.calls.first().kind, connected ? MessageKind::Information : MessageKind::Warning);
    QCOMPARE(env->prompts.calls.first().buttons, connected ? Buttons(Button::Ok) : Buttons(Button::Cancel));
    QCOMPARE(window.Button2->isEnabled(), connected);
    QCOMPARE(server->requests.size(), connected ? 1 : 0);
    if (connected)
        QCOMPARE(server->requests.first().target, QByteArray("/lookup/json"));
}

void TestUpdate::downloadAndUpdateLog()
{
    start();
    TForm8& window = *env->forms->Form8;
    // Both addresses are built from the update site setting. The zip name carries the same bitness
    // that Label1 shows.
    const QString site = server->baseUrl() + QStringLiteral("/update/");
    window.Button4Click();
    window.Label6Click();
    QCOMPARE(env->shell.opened, QStringList({site + "Cinvara_64Bits.zip", site + "UpdateLogCVR.html"}));
    // A shell that cannot open the address says nothing.
    env->shell.failWith = 2;
    window.Button4Click();
    QVERIFY(env->prompts.calls.isEmpty());
    // Nothing was fetched by the program itself.
    QVERIFY(server->requests.isEmpty());
}

void TestUpdate::updateLogLinkColours()
{
    start();
    TForm8& window = *env->forms->Form8;
    window.show();
    LinkLabel* link = window.Label6;
    QVERIFY(link->font().underline());
    // The label's Window colour serves as the background for the contrast checks below.
    const QColor background = link->palette().color(QPalette::Window);
    const QColor idle = link->textColour();
    // The colours are checked by which channel dominates, blue when idle and green under the
    // pointer, so any shade of either passes.
    QVERIFY2(idle.blue() > idle.green() && idle.blue() > idle.red(), qPrintable(idle.name()));
    // The enter event is sent straight to the label; no real pointer movement is needed.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(link, &enter);
    const QColor over = link->textColour();
    QVERIFY2(over.green() > over.blue() && over.green() > over.red(), qPrintable(over.name()));
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(link, &leave);
    QCOMPARE(link->textColour(), idle);
    // Readable on the dark look the program starts in.
    QVERIFY(contrastRatio(idle, background) >= 4.5);
    QVERIFY(contrastRatio(over, background) >= 4.5);
    // A click and the keyboard both follow it.
    QTest::mouseClick(link, Qt::LeftButton);
    link->setFocus();
    QTest::keyClick(link, Qt::Key_Space);
    // One open from the click and one from Space, so the label must answer both mouse and
    // keyboard.
    QCOMPARE(env->shell.opened.size(), 2);
    window.close();
}

void TestUpdate::whatsNewLoadsAtEveryShowing()
{
    server->route("/update/CVRUpdate.html", FakeHttpServer::bytes(versionPage("<p>1.7.2.0</p>"), "text/html"));
    start();
    openAndWait();
    if (QTest::currentTestFailed())
        return;
    TForm8& window = *env->forms->Form8;
    // Browsers made so far are counted, so the later checks see only the one this window creates.
    const int browsersBefore = env->webViews.size();
    TForm15& whatsNew = *env->forms->Form15;
    // WebBrowser1 stays null until the what's-new window is first shown.
    QVERIFY(!whatsNew.WebBrowser1);
    QVERIFY(window.Button5->isVisible());
    window.Button5->click();
    QVERIFY(whatsNew.isVisible());
    QCOMPARE(whatsNew.windowModality(), Qt::NonModal);
    // The browser is made when the window is first shown, not before.
    QCOMPARE(env->webViews.size(), browsersBefore + 1);
    const QUrl page(server->baseUrl() + QStringLiteral("/update/CVRWhatIsNewLog.html"));
    FakeWebView* browser = env->webViews.last();
    QCOMPARE(browser->navigated, QList<QUrl>{page});
    whatsNew.Button1->click(); // Reload
    whatsNew.Button2->click(); // Close
    QVERIFY(!whatsNew.isVisible());
    window.Button5Click();
    // Three navigations, from the first showing, Reload and the showing after Close. The same
    // browser is reused, so the number of views stays one above the start.
    QCOMPARE(browser->navigated, QList<QUrl>({page, page, page}));
    QCOMPARE(env->webViews.size(), browsersBefore + 1);
    whatsNew.close();
    window.close();
}

// QTEST_MAIN creates a full QApplication, which this file needs because it shows widgets and sends
// them events.
QTEST_MAIN(TestUpdate)
#include "tst_update.moc"
