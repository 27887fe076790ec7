/*
 * Checks EngineWebView against the real web engine, and checks the recording FakeWebView on its
 * own. EngineWebView must make its single QWebEngineView only on first use or when its tab becomes
 * current. It must report loads through pageCompleted and addressChanged, and show its own error
 * page for a failed load. That error page stands for the failed address through back and forward,
 * and is never reported itself. Engine tests go through waitForEngine, which sets
 * m_engineUnavailable when the engine cannot run here; every engine test after that skips. Before
 * QApplication is made, main calls prepareWebEngine once for each value in SandboxSettings and
 * records the results in g_prepared, then restores the variable and prepares for real.
 */
#include "EngineWebView.h"
#include "FakeHttpServer.h"
#include "FakeWebView.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <memory>

#include <unistd.h>

using namespace Cinvara;

namespace {

// Long enough for a first engine start on a slow, busy machine.
constexpr int EngineTimeoutMs = 30000;
// Skip message shared by every engine test once m_engineUnavailable is set.
const char* const EngineUnavailable = "The web engine cannot run in this environment: its page process ended, or it "
                                      "loaded nothing within 30 s.";

// The five first uses, each of which must make the engine.
enum class FirstUse { Shown, Navigate, Back, Forward, ErrorPage };

int engineViews(QWidget* widget)
{
    // findChildren searches all descendants, so this counts engine views anywhere under widget.
    return widget->findChildren<QWebEngineView*>().size();
}

// The page's text as the engine renders it; empty when it does not answer in time.
QString plainText(QWebEngineView* engine)
{
    // The callback can arrive after this function has returned on timeout. text and done therefore
    // live on the heap, kept alive by the lambda's copies, rather than in this stack frame.
    auto text = std::make_shared<QString>();
    auto done = std::make_shared<bool>(false);
    engine->page()->toPlainText([text, done](const QString& result) {
        *text = result;
        *done = true;
    });
    if (!QTest::qWaitFor([done] { return *done; }, EngineTimeoutMs))
        return QString();
    return *text;
}

bool waitForCount(QSignalSpy& spy, int count)
{
    // Passes at count or more signals, not only at exactly count.
    return QTest::qWaitFor([&spy, count] { return spy.size() >= count; }, EngineTimeoutMs);
}

QUrl writeLocalPage(const QTemporaryDir& dir, const QString& title)
{
    // The file lives in dir and goes away with it. An empty QUrl on failure makes the caller's
    // isValid check fail.
    QFile file(dir.filePath(QStringLiteral("page.html")));
    if (!file.open(QIODevice::WriteOnly))
        return QUrl();
    file.write(QStringLiteral("<!DOCTYPE html><html><head><title>%1</title></head><body>Trailer</body></html>")
                   .arg(title.toHtmlEscaped())
                   .toUtf8());
    file.close();
    return QUrl::fromLocalFile(file.fileName());
}

// An address on 127.0.0.1 where nothing listens any more.
QUrl closedPortAddress()
{
    QTcpServer server;
    // Port 0 lets the system pick a free port. Closing the server leaves nobody listening there,
    // so a connection is refused.
    if (!server.listen(QHostAddress::LocalHost, 0))
        return QUrl();
    const quint16 port = server.serverPort();
    server.close();
    // "&region" read as markup would begin with the registered sign.
    return QUrl(QStringLiteral("http://127.0.0.1:%1/watch?v=trailer&region=de").arg(port));
}

// A shown window holding a real browser, as the video tab will.
struct BrowserWindow
{
    BrowserWindow()
    {
        // The layout takes web.widget() into the window before the window is shown.
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(web.widget());
        window.show();
    }
    // Null until the engine has been made.
    QWebEngineView* engine() { return web.widget()->findChild<QWebEngineView*>(); }

    QWidget window;
    // Declared after window, so it is built once its parent exists and destroyed before it.
    EngineWebView web{&window};
};

// What prepareWebEngine() did before the application existed, for each setting of the sandbox switch
// found (a null array: not set). Filled in main().
struct Prepared
{
    // Records whether AA_ShareOpenGLContexts was on after prepareWebEngine; main clears it before
    // each call.
    bool sharedContexts = false;
    // Records whether QTWEBENGINE_DISABLE_SANDBOX was set afterwards, and to what.
    bool set = false;
    QByteArray value;
};
// Holds one entry per SandboxSettings value, in the same order.
QList<Prepared> g_prepared;

// Not set, set to "0", set to "1".
const QList<QByteArray> SandboxSettings = {QByteArray(), QByteArrayLiteral("0"), QByteArrayLiteral("1")};

} // namespace

Q_DECLARE_METATYPE(FirstUse)

class TestWebView : public QObject
{
    Q_OBJECT
private slots:
    void prepareTurnsSandboxOffOnlyForRoot_data();
    void prepareTurnsSandboxOffOnlyForRoot();
    void engineMadeOnFirstUse_data();
    void engineMadeOnFirstUse();
    void engineWaitsForItsTab();
    void localPageCompletes();
    void closedPortShowsOurErrorPage();
    void historyReturnsToOurErrorPage_data();
    void historyReturnsToOurErrorPage();
    void errorPageShowsMessageAsText_data();
    void errorPageShowsMessageAsText();
    void fakeFollowsHistory_data();
    void fakeFollowsHistory();
    void fakeRecordsErrorPagesAndViews();

private:
    // Waits for the first pageCompleted. False, with m_engineUnavailable set, when the engine cannot
    // run here at all: its page process ended, or it finished no load in time.
    bool waitForEngine(QSignalSpy& completed, EngineWebView& web);

    // Set by the first engine test that finds the engine cannot run. The test object lives for the
    // whole run, so later engine tests skip at once.
    bool m_engineUnavailable = false;
};

bool TestWebView::waitForEngine(QSignalSpy& completed, EngineWebView& web)
{
    // With no engine view, no engine was made and there is nothing to wait for.
    QWebEngineView* engine = web.widget()->findChild<QWebEngineView*>();
    if (!engine)
        return false;
    QSignalSpy engineFinished(engine, &QWebEngineView::loadFinished);
    QSignalSpy pageProcessEnded(engine->page(), &QWebEnginePage::renderProcessTerminated);
    // The page may have completed before the spies existed; then no wait is needed.
    if (completed.isEmpty())
        completed.wait(EngineTimeoutMs);
    // Unavailable when the page process ended, or when neither pageCompleted nor the engine's own
    // loadFinished came in time. If the engine finished but pageCompleted never came, the result
    // is false with the flag clear, so the caller fails the test instead of skipping.
    if (!pageProcessEnded.isEmpty() || (completed.isEmpty() && engineFinished.isEmpty()))
        m_engineUnavailable = true;
    return !m_engineUnavailable && !completed.isEmpty();
}

void TestWebView::prepareTurnsSandboxOffOnlyForRoot_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("after"); // a null array: not set
    // geteuid() gives the effective user, and 0 is root.
    const bool root = ::geteuid() == 0;
    for (int i = 0; i < SandboxSettings.size(); ++i) {
        const QByteArray before = SandboxSettings.at(i);
        // Only root needs the sandbox off, and a setting the user made is kept.
        const QByteArray after = before.isNull() && root ? QByteArrayLiteral("1") : before;
        const QByteArray name = before.isNull() ? QByteArrayLiteral("not set") : "set to " + before;
        QTest::newRow(name.constData()) << i << after;
    }
}

void TestWebView::prepareTurnsSandboxOffOnlyForRoot()
{
    QFETCH(int, index);
    QFETCH(QByteArray, after);
    // main must have recorded one entry per setting.
    QCOMPARE(g_prepared.size(), SandboxSettings.size());
    const Prepared& prepared = g_prepared.at(index);
    // main cleared this attribute before each call, so seeing it on for every setting shows
    // prepareWebEngine set it.
    QVERIFY(prepared.sharedContexts);
    QCOMPARE(prepared.set, !after.isNull());
    QCOMPARE(prepared.value, after.isNull() ? QByteArray() : after);
}

void TestWebView::engineMadeOnFirstUse_data()
{
    QTest::addColumn<FirstUse>("firstUse");
    QTest::newRow("shown") << FirstUse::Shown;
    QTest::newRow("navigate") << FirstUse::Navigate;
    QTest::newRow("back") << FirstUse::Back;
    QTest::newRow("forward") << FirstUse::Forward;
    QTest::newRow("error page") << FirstUse::ErrorPage;
}

void TestWebView::engineMadeOnFirstUse()
{
    QFETCH(FirstUse, firstUse);

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    EngineWebView web(&window);
    layout->addWidget(web.widget());
    // Only web's widget is in the window; no engine view exists yet.
    QCOMPARE(engineViews(&window), 0);
    QVERIFY(!web.isCreated());

    // Each branch is one first use. Showing waits for the window to be exposed; the other calls
    // must make the engine at once.
    switch (firstUse) {
    case FirstUse::Shown:
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        break;
    case FirstUse::Navigate:
        web.navigate(QUrl(QStringLiteral("about:blank")));
        break;
    case FirstUse::Back:
        web.back();
        break;
    case FirstUse::Forward:
        web.forward();
        break;
    case FirstUse::ErrorPage:
        web.showErrorPage(QStringLiteral("offline"));
        break;
    }
    QVERIFY(web.isCreated());
    QCOMPARE(engineViews(&window), 1);
    QCOMPARE(engineViews(web.widget()), 1);

    // Neither showing (again) nor using it makes another.
    window.hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    web.navigate(QUrl(QStringLiteral("about:blank")));
    web.back();
    QCOMPARE(engineViews(&window), 1);
    // After hiding and showing again, the one engine view is visible.
    QVERIFY(web.widget()->findChild<QWebEngineView*>()->isVisible());
}

void TestWebView::engineWaitsForItsTab()
{
    QTabWidget window;
    window.addTab(new QWidget, QStringLiteral("first"));
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    EngineWebView web(page);
    layout->addWidget(web.widget());
    window.addTab(page, QStringLiteral("video"));

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The window is shown, but the video tab is not current, so no engine is made.
    QCOMPARE(engineViews(&window), 0);
    QVERIFY(!web.isCreated());

    window.setCurrentIndex(1);
    // Switching to the tab makes the engine synchronously; it is checked with no wait.
    QVERIFY(web.isCreated());
    QCOMPARE(engineViews(&window), 1);
}

void TestWebView::localPageCompletes()
{
    if (m_engineUnavailable)
        QSKIP(EngineUnavailable);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The process id makes the title specific to this run, so a match shows this very page was
    // rendered.
    const QString title = QStringLiteral("Local page %1").arg(QCoreApplication::applicationPid());
    const QUrl url = writeLocalPage(dir, title);
    QVERIFY(url.isValid());

    BrowserWindow browser;
    QSignalSpy completed(&browser.web, &WebView::pageCompleted);
    QSignalSpy addresses(&browser.web, &WebView::addressChanged);
    browser.web.navigate(url);
    if (!waitForEngine(completed, browser.web)) {
        if (m_engineUnavailable)
            QSKIP(EngineUnavailable);
        QFAIL("The engine finished loading, but no pageCompleted was reported.");
    }

    // One completion with the address and ok = true, plus one address change. The engine's title
    // shows the page was really rendered.
    QCOMPARE(completed.size(), 1);
    QCOMPARE(completed.at(0).at(0).toUrl(), url);
    QCOMPARE(completed.at(0).at(1).toBool(), true);
    QCOMPARE(browser.web.currentAddress(), url);
    QCOMPARE(addresses.size(), 1);
    QCOMPARE(addresses.at(0).at(0).toUrl(), url);
    QCOMPARE(browser.engine()->title(), title);
}

void TestWebView::closedPortShowsOurErrorPage()
{
    if (m_engineUnavailable)
        QSKIP(EngineUnavailable);
    const QUrl url = closedPortAddress();
    QVERIFY(url.isValid());

    BrowserWindow browser;
    QSignalSpy completed(&browser.web, &WebView::pageCompleted);
    QSignalSpy addresses(&browser.web, &WebView::addressChanged);
    browser.web.navigate(url);
    if (!waitForEngine(completed, browser.web)) {
        if (m_engineUnavailable)
            QSKIP(EngineUnavailable);
        QFAIL("The engine finished loading, but no pageCompleted was reported.");
    }

    QCOMPARE(completed.size(), 1);
    QCOMPARE(completed.at(0).at(0).toUrl(), url);
    // The failure is reported as not ok, with the address that failed.
    QCOMPARE(completed.at(0).at(1).toBool(), false);

    QWebEngineView* engine = browser.engine();
    // The engine then shows the error page, recognised by its title.
    QTRY_COMPARE_WITH_TIMEOUT(engine->title(), EngineWebView::errorPageTitle(), EngineTimeoutMs);
    const QString text = plainText(engine);
    // The error page names the failed address in display form. Were its "&region" read as markup,
    // the text would not contain the address.
    QVERIFY2(text.contains(url.toDisplayString()), qPrintable(text));
    // Our page stands for the address that failed and is not itself reported as a page.
    QCOMPARE(browser.web.currentAddress(), url);
    // Still one completion and one address change: loading the error page itself is not reported.
    QCOMPARE(completed.size(), 1);
    QCOMPARE(addresses.size(), 1);
    QCOMPARE(addresses.at(0).at(0).toUrl(), url);
}

void TestWebView::historyReturnsToOurErrorPage_data()
{
    QTest::addColumn<bool>("leaveWhileLoading");
    QTest::newRow("left once it is in") << false;
    QTest::newRow("left while it is loading") << true;
}

void TestWebView::historyReturnsToOurErrorPage()
{
    QFETCH(bool, leaveWhileLoading);
    if (m_engineUnavailable)
        QSKIP(EngineUnavailable);
    // The page before the failure is served over HTTP, as the video pages are.
    const QString title = QStringLiteral("Before the failure");
    Test::FakeHttpServer server;
    QVERIFY(server.start());
    server.route("/page",
                 Test::FakeHttpServer::bytes(
                     QStringLiteral("<!DOCTYPE html><html><head><title>%1</title></head><body>Trailer</body></html>")
                         .arg(title)
                         .toUtf8(),
                     "text/html; charset=utf-8"));
    const QUrl page(server.baseUrl() + QStringLiteral("/page"));
    const QUrl failed = closedPortAddress();
    QVERIFY(failed.isValid());

    BrowserWindow browser;
    QSignalSpy completed(&browser.web, &WebView::pageCompleted);
    QSignalSpy addresses(&browser.web, &WebView::addressChanged);
    browser.web.navigate(page);
    if (!waitForEngine(completed, browser.web)) {
        if (m_engineUnavailable)
            QSKIP(EngineUnavailable);
        QFAIL("The engine finished loading, but no pageCompleted was reported.");
    }
    // These spies watch the engine itself and can exist only once it has been made.
    QSignalSpy engineAddresses(browser.engine(), &QWebEngineView::urlChanged);
    QSignalSpy engineLoads(browser.engine(), &QWebEngineView::loadFinished);
    browser.web.navigate(failed);
    QVERIFY(waitForCount(completed, 2));
    // Our page is in the history once the engine moved to its data address; it has loaded when the
    // engine reports a load that went well after the failed one.
    QVERIFY(QTest::qWaitFor(
        [&] { return !engineAddresses.isEmpty() && engineAddresses.last().at(0).toUrl().scheme() == "data"; },
        EngineTimeoutMs));
    // In the second row the test goes back as soon as the engine is on the error page's data
    // address, before that load finishes.
    if (!leaveWhileLoading) {
        QVERIFY(QTest::qWaitFor(
            [&] {
                return std::any_of(engineLoads.begin(), engineLoads.end(),
                                   [](const QList<QVariant>& load) { return load.at(0).toBool(); });
            },
            EngineTimeoutMs));
        QCOMPARE(browser.engine()->title(), EngineWebView::errorPageTitle());
    }

    browser.web.back();
    // Back gives a third completion: the HTTP page again, reported ok.
    QVERIFY(waitForCount(completed, 3));
    QTRY_COMPARE_WITH_TIMEOUT(browser.engine()->title(), title, EngineTimeoutMs);
    QCOMPARE(browser.web.currentAddress(), page);

    // Forward returns to our page, which again stands for the failure.
    browser.web.forward();
    QVERIFY(waitForCount(completed, 4));
    QTRY_COMPARE_WITH_TIMEOUT(browser.engine()->title(), EngineWebView::errorPageTitle(), EngineTimeoutMs);
    QCOMPARE(browser.web.currentAddress(), failed);

    // Completions alternate between the page (ok) and the failure (not ok). The address changes
    // name the failed address, never the error page's data address.
    const QList<QPair<QUrl, bool>> expected = {{page, true}, {failed, false}, {page, true}, {failed, false}};
    QList<QPair<QUrl, bool>> seen;
    for (const QList<QVariant>& done : completed)
        seen << qMakePair(done.at(0).toUrl(), done.at(1).toBool());
    QCOMPARE(seen, expected);
    QList<QUrl> reported;
    for (const QList<QVariant>& changed : addresses)
        reported << changed.at(0).toUrl();
    QCOMPARE(reported, (QList<QUrl>{page, failed, page, failed}));
}

void TestWebView::errorPageShowsMessageAsText_data()
{
    QTest::addColumn<QString>("message");
    QTest::newRow("plain") << QStringLiteral("No connection to the video site.");
    QTest::newRow("markup") << QStringLiteral("<b>bold</b> & <i>more</i>");
    QTest::newRow("entities") << QStringLiteral("&lt; stays &amp; as typed");
    QTest::newRow("script") << QStringLiteral("<script>document.title = 'replaced'</script>kept");
    QTest::newRow("non-Latin") << QStringLiteral("Größe – 映画");
}

void TestWebView::errorPageShowsMessageAsText()
{
    QFETCH(QString, message);
    if (m_engineUnavailable)
        QSKIP(EngineUnavailable);

    // No parent and no navigation first: showErrorPage makes the engine by itself.
    EngineWebView web;
    QSignalSpy completed(&web, &WebView::pageCompleted);
    QSignalSpy addresses(&web, &WebView::addressChanged);
    web.showErrorPage(message);
    QWebEngineView* engine = web.widget()->findChild<QWebEngineView*>();
    QVERIFY(engine);
    QTRY_COMPARE_WITH_TIMEOUT(engine->title(), EngineWebView::errorPageTitle(), EngineTimeoutMs);
    const QString text = plainText(engine);
    // The message appears as typed: markup and entities are shown literally. In the script row the
    // title stayed the error title, so its script did not run.
    QVERIFY2(text.contains(message), qPrintable(text));
    QVERIFY(text.contains(EngineWebView::errorPageTitle()));
    // Our own page is neither a completed page nor an address of its own.
    QVERIFY(completed.isEmpty());
    QVERIFY(addresses.isEmpty());
    // No address was ever loaded, so the current address stays empty.
    QCOMPARE(web.currentAddress(), QUrl());
}

void TestWebView::fakeFollowsHistory_data()
{
    // Steps: "<" is back, ">" is forward, anything else an address to navigate to.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("reported"); // every addressChanged, in order
    const QString a = QStringLiteral("http://a.test/");
    const QString b = QStringLiteral("http://b.test/");
    const QString c = QStringLiteral("http://c.test/");
    QTest::newRow("a, b") << QStringList{a, b} << b << QStringList{a, b};
    QTest::newRow("a, b, back") << QStringList{a, b, "<"} << a << QStringList{a, b, a};
    QTest::newRow("a, b, back, forward") << QStringList{a, b, "<", ">"} << b << QStringList{a, b, a, b};
    // Backs past the start are counted but report nothing, so the reports stay a, b, a.
    QTest::newRow("back past the start") << QStringList{a, b, "<", "<", "<"} << a << QStringList{a, b, a};
    QTest::newRow("forward past the end") << QStringList{a, b, ">"} << b << QStringList{a, b};
    // Navigating to c after going back drops b, so the following forward stays on c.
    QTest::newRow("a new address drops forward") << QStringList{a, b, "<", c, ">"} << c << QStringList{a, b, a, c};
    // With no history, back and forward change nothing and report nothing.
    QTest::newRow("back before anything") << QStringList{"<", ">"} << QString() << QStringList{};
}

void TestWebView::fakeFollowsHistory()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, current);
    QFETCH(QStringList, reported);

    Test::FakeWebView web;
    QSignalSpy addresses(&web, &WebView::addressChanged);
    QSignalSpy completed(&web, &WebView::pageCompleted);
    QList<QUrl> navigated;
    for (const QString& step : steps) {
        if (step == QLatin1String("<")) {
            web.back();
        } else if (step == QLatin1String(">")) {
            web.forward();
        } else {
            // Only navigate calls go into navigated; back and forward are only counted, in backs
            // and forwards.
            web.navigate(QUrl(step));
            navigated << QUrl(step);
        }
    }

    QCOMPARE(web.currentAddress(), QUrl(current));
    QCOMPARE(web.navigated, navigated);
    QCOMPARE(web.backs, int(steps.count(QStringLiteral("<"))));
    QCOMPARE(web.forwards, int(steps.count(QStringLiteral(">"))));
    QStringList seen;
    for (const QList<QVariant>& changed : addresses)
        seen << changed.at(0).toUrl().toString();
    QCOMPARE(seen, reported);
    // Any step, back or forward included, makes the view count as created.
    QCOMPARE(web.isCreated(), !steps.isEmpty());
    QVERIFY(web.errorPages.isEmpty());

    QVERIFY(completed.isEmpty());
    // Nothing completes on its own; complete() reports the current address with the flag given.
    web.complete(false);
    QCOMPARE(completed.size(), 1);
    QCOMPARE(completed.at(0).at(0).toUrl(), QUrl(current));
    QCOMPARE(completed.at(0).at(1).toBool(), false);
}

void TestWebView::fakeRecordsErrorPagesAndViews()
{
    QWidget window;
    QList<QPointer<Test::FakeWebView>> made;
    // The factory records each view it makes in made, through QPointers that go null when the view
    // is destroyed.
    const auto factory = Test::FakeWebView::factory(&made);
    std::unique_ptr<WebView> first = factory(&window);
    std::unique_ptr<WebView> second = factory(nullptr);
    QCOMPARE(made.size(), 2);
    QCOMPARE(made.at(0).data(), first.get());
    // The parent given to the factory becomes the parent of the view's widget; null leaves it
    // without one.
    QCOMPARE(first->widget()->parentWidget(), &window);
    QVERIFY(!second->widget()->parentWidget());
    QVERIFY(!first->isCreated());

    QSignalSpy completed(first.get(), &WebView::pageCompleted);
    QSignalSpy addresses(first.get(), &WebView::addressChanged);
    first->showErrorPage(QStringLiteral("offline"));
    // The error page is recorded and marks the view created, but emits neither pageCompleted nor
    // addressChanged.
    QCOMPARE(made.at(0)->errorPages, QStringList{QStringLiteral("offline")});
    QVERIFY(first->isCreated());
    QVERIFY(!second->isCreated());
    QVERIFY(completed.isEmpty());
    QVERIFY(addresses.isEmpty());

    // The view's widget goes with it, and the list forgets the view.
    QPointer<QWidget> widget = second->widget();
    second.reset();
    QVERIFY(widget.isNull());
    QVERIFY(made.at(1).isNull());
}

#if defined(__SANITIZE_ADDRESS__)
// This is the one test process that runs the web engine, a library built without the sanitizers. Its
// own code deletes some objects with a size other than the one allocated; that is not Cinvara's, so
// only that finding is left out, and only here (its leaks are in tests/sanitizers/lsan.supp).
extern "C" const char* __asan_default_options()
{
    return "new_delete_type_mismatch=0";
}
#endif

// The engine is prepared before the application exists, exactly as the program does. Before that,
// each setting of the sandbox switch is tried while it still can be, for the test to check.
int main(int argc, char* argv[])
{
    const char* sandbox = "QTWEBENGINE_DISABLE_SANDBOX";
    // wasSet tells an unset variable from one set to empty, so the variable is restored exactly.
    const bool wasSet = qEnvironmentVariableIsSet(sandbox);
    const QByteArray original = qgetenv(sandbox);
    for (const QByteArray& before : SandboxSettings) {
        if (before.isNull())
            qunsetenv(sandbox);
        else
            qputenv(sandbox, before);
        // Cleared before each call, so a true afterwards was set by prepareWebEngine.
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, false);
        prepareWebEngine();
        g_prepared << Prepared{QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts),
                               qEnvironmentVariableIsSet(sandbox), qgetenv(sandbox)};
    }
    if (wasSet)
        qputenv(sandbox, original);
    else
        qunsetenv(sandbox);

    // The real preparation, with the variable as the user had it; it must run before QApplication
    // exists.
    prepareWebEngine();
    QApplication app(argc, argv);
    TestWebView test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webview.moc"
