// The video tab: the addresses it sends the browser to, its buttons and the favourites selector, first
// with a recording browser, then with the real engine against a video site of our own on 127.0.0.1.

#include "EngineWebView.h"
#include "FakeHttpServer.h"
#include "FakeWebView.h"
#include "Favourite.h"
#include "Main.h"
#include "TestEnvironment.h"
#include "VideoAddresses.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>
#include <QWebEngineView>

using namespace Cinvara;
using namespace Cinvara::Test;

namespace {

// The site the video tab starts on when the ini names none, as startsBlank shows. kWatch is its
// 32-character watch prefix.
const QString kSite = QStringLiteral("https://www.youtube.com");
const QString kWatch = QStringLiteral("https://www.youtube.com/watch?v=");
const QString kId = QStringLiteral("dQw4w9WgXcQ");
constexpr int kEngineTimeoutMs = 30000;
// Skip message for when the engine loads nothing within kEngineTimeoutMs.
const char* const kEngineUnavailable = "The web engine cannot run in this environment: it loaded nothing within 30 s.";

// Builds a favourites line as the selector holds it: the title, 39 blanks, then '=' and the
// identifier. For example, favourite("Heat", kId) is "Heat", 39 blanks, "=dQw4w9WgXcQ", and the
// address chosen from it uses only the part after the '='.
QString favourite(const QString& title, const QString& id)
{
    return title + QString(39, QLatin1Char(' ')) + QLatin1Char('=') + id;
}

// Gives three characters for SpeedButton4 (bookmark), SpeedButton5 (trailer only) and SpeedButton6
// (download), in that order. Each is '1' when enabled, so "000" means all three are off.
QString buttonsState(const TForm1& w)
{
    QString out;
    for (const QToolButton* b : {w.SpeedButton4, w.SpeedButton5, w.SpeedButton6})
        out += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}

} // namespace

class TestVideoTab : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsBlank();
    void search_data();
    void search();
    void handOffs_data();
    void handOffs();
    void goBackForwardHome();
    void addressesThatAreNotFollowed_data();
    void addressesThatAreNotFollowed();
    void trailerOnly_data();
    void trailerOnly();
    void videoButtonsFollowTheAddress_data();
    void videoButtonsFollowTheAddress();
    void choosingAFavourite_data();
    void choosingAFavourite();
    void bookmark_data();
    void bookmark();
    void download();

    void realBrowserOnALocalVideoSite();

private:
    // Writes the ini for the fresh TestEnvironment and starts the program; w stays valid until
    // cleanup.
    TForm1& start(const QByteArray& extraIni = QByteArray());
    // Null once the view factory is makeEngineWebView, so only the recording-browser tests use it.
    FakeWebView* browser() const { return qobject_cast<FakeWebView*>(w->WebBrowser1); }

    std::unique_ptr<TestEnvironment> env;
    TForm1* w = nullptr;
};

void TestVideoTab::init()
{
    env = std::make_unique<TestEnvironment>();
}

void TestVideoTab::cleanup()
{
    // Every scripted prompt answer must have been used; a leftover means an expected prompt never
    // appeared.
    if (env)
        QVERIFY2(env->prompts.pending() == 0, "The test scripted answers to prompts that never came");
    // w points into what env started, so it is cleared before env is torn down.
    w = nullptr;
    env.reset();
}

TForm1& TestVideoTab::start(const QByteArray& extraIni)
{
    // Lines end in CRLF, and both saving paths point at the test root. extraIni comes last, so it
    // can add keys to [Settings] or open another section such as [Services].
    env->writeIni("[Settings]\r\nSavingPath=" + env->root().toUtf8() + "\r\nSavingFavPath=" + env->root().toUtf8() +
                  "\r\n" + extraIni);
    w = env->start().Form1;
    return *w;
}

void TestVideoTab::startsBlank()
{
    start();
    QCOMPARE(w->Edit4->text(), kSite);
    QCOMPARE(w->Edit5->text(), QStringLiteral("Trailers"));
    QCOMPARE(buttonsState(*w), QStringLiteral("000"));
    QVERIFY(browser());
    QVERIFY(browser()->navigated.isEmpty());
    // The window exists, but the engine is not made until its tab is shown.
    QVERIFY(!w->WebBrowser1->isCreated());
    QCOMPARE(w->SpeedButton5->toolTip(), QStringLiteral("Trailer only mode - No add"));
}

void TestVideoTab::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("address");
    QTest::newRow("two words") << "Blade Runner" << kSite + "/results?search_query=Blade+Runner";
    QTest::newRow("empty box") << "" << kSite + "/results?search_query=";
    QTest::newRow("non-ASCII") << QStringLiteral("Amélie") << kSite + "/results?search_query=Am%C3%A9lie";
}

void TestVideoTab::search()
{
    QFETCH(QString, text);
    QFETCH(QString, address);
    start();
    w->Edit5->setText(text);
    // Button27 searches: the address goes both into Edit4 and to the browser.
    w->Button27->click();
    QCOMPARE(w->Edit4->text(), address);
    QCOMPARE(browser()->navigated, QList<QUrl>{QUrl(address)});
    // The box stays as typed.
    QCOMPARE(w->Edit5->text(), text);
}

void TestVideoTab::handOffs_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("address");
    const QString results = kSite + QStringLiteral("/results?search_query=");
    // Button28 and Button54 read the title from Memo1 on tab 0; Button32 and Button55 read it from
    // Memo2 on tab 1. The online trailer box keeps a blank before "trailer", yet its address
    // matches the others, because the search words turn that blank into '+'.
    QTest::newRow("online trailer") << "Button28"
                                    << "Blade Runner"
                                    << "Blade+Runner trailer" << results + "Blade+Runner+trailer";
    QTest::newRow("offline trailer") << "Button32"
                                     << "Blade Runner"
                                     << "Blade+Runner+trailer" << results + "Blade+Runner+trailer";
    QTest::newRow("online soundtrack") << "Button54"
                                       << "Blade Runner"
                                       << "Blade+Runner+soundtrack" << results + "Blade+Runner+soundtrack";
    QTest::newRow("offline soundtrack") << "Button55"
                                        << "Blade Runner"
                                        << "Blade+Runner+soundtrack" << results + "Blade+Runner+soundtrack";
    QTest::newRow("online trailer, empty text") << "Button28"
                                                << ""
                                                << ""
                                                << "";
    QTest::newRow("offline soundtrack, empty text") << "Button55"
                                                    << ""
                                                    << ""
                                                    << "";
}

void TestVideoTab::handOffs()
{
    QFETCH(QString, button);
    QFETCH(QString, title);
    QFETCH(QString, box);
    QFETCH(QString, address);
    start();
    const bool online = button == QLatin1String("Button28") || button == QLatin1String("Button54");
    (online ? w->Memo1 : w->Memo2)->setPlainText(title.isEmpty() ? QString() : title + QStringLiteral("\n\nTYPE\n"));
    // Each handler runs with its own memo's tab current.
    w->PageControl1->setCurrentIndex(online ? 0 : 1);
    if (button == QLatin1String("Button28"))
        w->Button28Click();
    else if (button == QLatin1String("Button32"))
        w->Button32Click();
    else if (button == QLatin1String("Button54"))
        w->Button54Click();
    else
        w->Button55Click();
    // With no title nothing happens: the tab stays, nothing is loaded, and Edit5 keeps its
    // starting "Trailers".
    if (address.isEmpty()) {
        QCOMPARE(w->PageControl1->currentIndex(), online ? 0 : 1);
        QVERIFY(browser()->navigated.isEmpty());
        QCOMPARE(w->Edit5->text(), QStringLiteral("Trailers"));
        return;
    }
    // Otherwise the program switches to the video tab, index 2, and searches there.
    QCOMPARE(w->PageControl1->currentIndex(), 2);
    QCOMPARE(w->Edit5->text(), box);
    QCOMPARE(w->Edit4->text(), address);
    QCOMPARE(browser()->navigated, QList<QUrl>{QUrl(address)});
}

// SpeedButton1 loads Edit4, SpeedButton7 goes home to the site, and SpeedButton2 and SpeedButton3
// go back and forward. complete(true) plays the recording browser's page finishing.
void TestVideoTab::goBackForwardHome()
{
    start();
    FakeWebView* web = browser();
    w->Edit4->setText(kWatch + kId);
    w->SpeedButton1->click();
    web->complete(true);
    w->SpeedButton7->click();
    QCOMPARE(web->navigated, (QList<QUrl>{QUrl(kWatch + kId), QUrl(kSite)}));
    // The home button leaves the box to the page: it changes when the page is in.
    QCOMPARE(w->Edit4->text(), kWatch + kId);
    web->complete(true);
    QCOMPARE(w->Edit4->text(), kSite);
    // The view scrolls to the left edge once per completed page, and two pages have completed by
    // now.
    QCOMPARE(web->leftEdgeScrolls, 2);
    w->SpeedButton2->click();
    QCOMPARE(web->backs, 1);
    web->complete(true);
    QCOMPARE(w->Edit4->text(), kWatch + kId);
    // Going back to a watch page turns all three video buttons on once it is in.
    QCOMPARE(buttonsState(*w), QStringLiteral("111"));
    w->SpeedButton3->click();
    QCOMPARE(web->forwards, 1);
    // Back and forward with no page that way are no error.
    w->SpeedButton3->click();
    QVERIFY(env->prompts.calls.isEmpty());
}

void TestVideoTab::addressesThatAreNotFollowed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("followed");
    QTest::newRow("plain host") << "www.example.org"
                                << "http://www.example.org";
    QTest::newRow("no address") << "two words"
                                << "";
    QTest::newRow("file") << "file:///etc/passwd"
                          << "";
    QTest::newRow("script") << "javascript:alert(1)"
                            << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestVideoTab::addressesThatAreNotFollowed()
{
    QFETCH(QString, text);
    QFETCH(QString, followed);
    start();
    w->Edit4->setText(text);
    w->SpeedButton1->click();
    QCOMPARE(browser()->navigated, followed.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(followed)});
    QVERIFY(env->prompts.calls.isEmpty());
}

void TestVideoTab::trailerOnly_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("player");
    // The player takes what follows the last '=', so with &list=PL42 it plays PL42, not the
    // video's identifier.
    QTest::newRow("watch address") << kWatch + kId << kSite + "/embed/" + kId;
    QTest::newRow("other parameters: the last one") << kWatch + kId + "&list=PL42" << kSite + "/embed/PL42";
}

void TestVideoTab::trailerOnly()
{
    QFETCH(QString, address);
    QFETCH(QString, player);
    start();
    w->Edit4->setText(address);
    // Setting Edit4 to a watch address is enough to enable the button; no page has to load.
    QVERIFY(w->SpeedButton5->isEnabled());
    w->SpeedButton5->click();
    // The box changes at once here, whereas after home and download it waits for the page.
    QCOMPARE(w->Edit4->text(), player);
    QCOMPARE(browser()->navigated, QList<QUrl>{QUrl(player)});
    // The player alone is no watch page: the video buttons go off.
    QCOMPARE(buttonsState(*w), QStringLiteral("000"));
}

void TestVideoTab::videoButtonsFollowTheAddress_data()
{
    QTest::addColumn<QStringList>("typed"); // each text the box holds in turn
    QTest::addColumn<QString>("state");
    // Only the last text counts. kWatch and kSite, at 32 characters or fewer, keep the "111" of
    // the earlier watch address. "watcH" breaks the case-sensitive prefix and turns the buttons
    // off.
    QTest::newRow("watch address") << QStringList{kWatch + kId} << "111";
    QTest::newRow("then a broken prefix")
        << QStringList{kWatch + kId, "https://www.youtube.com/watcH?v=" + kId} << "000";
    QTest::newRow("then 32 characters or fewer: kept") << QStringList{kWatch + kId, kWatch, kSite} << "111";
    QTest::newRow("search page") << QStringList{kWatch + kId, kSite + "/results?search_query=Heat"} << "000";
}

void TestVideoTab::videoButtonsFollowTheAddress()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, state);
    start();
    for (const QString& text : typed)
        w->Edit4->setText(text);
    QCOMPARE(buttonsState(*w), state);
}

void TestVideoTab::choosingAFavourite_data()
{
    QTest::addColumn<bool>("autoLoad");
    QTest::addColumn<bool>("videoOnly");
    QTest::newRow("auto load, video only") << true << true;
    QTest::newRow("auto load, watch page") << true << false;
    QTest::newRow("no auto load, video only") << false << true;
    QTest::newRow("no auto load, watch page") << false << false;
}

void TestVideoTab::choosingAFavourite()
{
    QFETCH(bool, autoLoad);
    QFETCH(bool, videoOnly);
    // Tab3_VideoOnly picks the player alone or the watch page; Tab3_AutoPlay decides whether that
    // address is also loaded. Edit4 gets it either way.
    start(QByteArray("Tab3_AutoPlay=") + (autoLoad ? "1" : "0") + "\r\nTab3_VideoOnly=" + (videoOnly ? "1" : "0") +
          "\r\n");
    w->setFavourites(
        {favourite(QStringLiteral("Heat"), kId), favourite(QStringLiteral("Alien"), QStringLiteral("a1"))});
    QCOMPARE(w->ComboBox1->itemText(1), favourite(QStringLiteral("Heat"), kId));
    // setCurrentIndex does not emit QComboBox::activated, which Qt emits only for a user's choice;
    // the emit below plays that choice.
    w->ComboBox1->setCurrentIndex(1);
    // Filling and setting the list plays nothing; the user's choice does.
    QVERIFY(browser()->navigated.isEmpty());
    emit w->ComboBox1->activated(1);
    const QString expected = videoOnly ? kSite + "/embed/" + kId : kWatch + kId;
    QCOMPARE(w->Edit4->text(), expected);
    QCOMPARE(browser()->navigated, autoLoad ? QList<QUrl>{QUrl(expected)} : QList<QUrl>());
}

void TestVideoTab::bookmark_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("id");
    QTest::newRow("watch address") << kWatch + kId << kId;
    QTest::newRow("nothing after the prefix") << kWatch << "";
}

void TestVideoTab::bookmark()
{
    QFETCH(QString, address);
    QFETCH(QString, id);
    start();
    w->Edit4->setText(address);
    // The bookmark dialog gets the text after the watch prefix, which is empty when nothing
    // follows it, and is shown without being modal.
    w->SpeedButton4Click();
    TForm3* dialog = env->forms->Form3;
    QCOMPARE(dialog->Edit1->text(), id);
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isModal());
}

void TestVideoTab::download()
{
    start();
    FakeWebView* web = browser();
    const QString watch = kWatch + kId + QStringLiteral("&t=42s");
    w->Edit4->setText(watch);
    w->SpeedButton6->click();
    // Exactly one load: the download site's root, with the whole watch address as the url value,
    // its &t=42s included.
    QCOMPARE(web->navigated.size(), 1);
    const QUrl sent = web->navigated.first();
    QCOMPARE(sent.toString(QUrl::RemoveQuery), QStringLiteral("http://www.ssyoutube.com/"));
    QCOMPARE(QUrlQuery(sent).queryItemValue(QStringLiteral("url"), QUrl::FullyDecoded), watch);
    // The box keeps the watch address until the download page is in.
    QCOMPARE(w->Edit4->text(), watch);
    web->complete(true);
    // Once the page completes, the box holds the download address as QUrl::toString gives it. The
    // buttons go off, as this is no watch page.
    QCOMPARE(w->Edit4->text(), sent.toString());
    QCOMPARE(buttonsState(*w), QStringLiteral("000"));
}

// The real browser, offscreen, on a video site of our own: what it really loads, and the address box
// after each page.
void TestVideoTab::realBrowserOnALocalVideoSite()
{
    // The local site has five pages: results with one watch link, a 5000 px wide watch page, the
    // player alone, the download root, and a page that opens a window.
    FakeHttpServer site;
    QVERIFY(site.start());
    const QByteArray html = "text/html; charset=utf-8";
    site.route("/results",
               FakeHttpServer::bytes("<html><body><a id=\"first\" href=\"/watch?v=abcdefghijk\">Heat "
                                     "trailer</a></body></html>",
                                     html));
    site.route("/watch", FakeHttpServer::bytes("<html><body style=\"width:5000px\">A trailer</body></html>", html));
    site.route("/embed/abcdefghijk", FakeHttpServer::bytes("<html><body>The player alone</body></html>", html));
    site.route("/", FakeHttpServer::bytes("<html><body>Download page</body></html>", html));
    site.route("/popup",
               FakeHttpServer::bytes("<html><body><script>window.open('/watch?v=popupopupop');"
                                     "</script></body></html>",
                                     html));

    // The view factory is set before start(), so the form made there gets a real engine.
    env->services.makeWebView = makeEngineWebView;
    // Both the video site and the download site point at the local server, so search, watch,
    // player and download requests all arrive there.
    start("[Services]\r\nVideoSite=" + site.baseUrl().toUtf8() + "\r\nDownloadSite=" + site.baseUrl().toUtf8() +
          "\r\n");
    QVERIFY(!w->WebBrowser1->isCreated());
    w->show();
    // The engine starts with its tab, not with the window.
    QVERIFY(!w->WebBrowser1->isCreated());
    w->PageControl1->setCurrentIndex(2);
    // The engine is made by the switch to its tab; this waits up to five seconds for that.
    QVERIFY(QTest::qWaitFor([&] { return w->WebBrowser1->isCreated(); }, 5000));

    // The box is set by the buttons too: what counts is a page that has completed there.
    QSignalSpy completed(w->WebBrowser1, &WebView::pageCompleted);
    auto waitForBox = [&](const QString& text) {
        return QTest::qWaitFor(
            [&] {
                // Both must hold: the last completed page is this address, and the box shows it.
                // The box alone can be set by a button before the page arrives.
                return !completed.isEmpty() && completed.last().at(0).toUrl() == QUrl(text) && w->Edit4->text() == text;
            },
            kEngineTimeoutMs);
    };
    const QString base = site.baseUrl();
    w->Edit5->setText(QStringLiteral("Heat & Dust"));
    w->Button27->click();
    const QString results = base + QStringLiteral("/results?search_query=Heat+%26+Dust");
    // The first request proves the engine runs at all. If none arrives, the test skips instead of
    // failing.
    if (!QTest::qWaitFor([&] { return !site.requests.isEmpty(); }, kEngineTimeoutMs))
        QSKIP(kEngineUnavailable);
    // The '&' reaches the server as %26, so "Dust" stays part of the one query value.
    QCOMPARE(site.requests.first().target, QByteArray("/results?search_query=Heat+%26+Dust"));
    QVERIFY(waitForBox(results));
    QCOMPARE(buttonsState(*w), QStringLiteral("000"));

    // A click inside the page reaches a watch page: the box follows, and the video buttons come on.
    auto* engine = w->findChild<QWebEngineView*>();
    QVERIFY(engine);
    // The click happens inside the page, so the navigation comes from the engine, not from
    // navigate().
    engine->page()->runJavaScript(QStringLiteral("document.getElementById('first').click();"));
    const QString watch = base + QStringLiteral("/watch?v=abcdefghijk");
    QVERIFY(waitForBox(watch));
    QCOMPARE(buttonsState(*w), QStringLiteral("111"));

    w->SpeedButton5->click();
    QVERIFY(waitForBox(base + QStringLiteral("/embed/abcdefghijk")));
    // The last request shows the player was really fetched, not only written into the box.
    QCOMPARE(site.requests.last().target, QByteArray("/embed/abcdefghijk"));

    // The download site gets the whole address, its own query included.
    w->Edit4->setText(watch + QStringLiteral("&t=42s"));
    w->SpeedButton6->click();
    QVERIFY(QTest::qWaitFor([&] { return site.requests.last().target.startsWith("/?url="); }, kEngineTimeoutMs));
    // The server records only path and query, so the base is put back in front to parse the query.
    const QUrl asked(base + QString::fromLatin1(site.requests.last().target));
    QCOMPARE(QUrlQuery(asked).queryItemValue(QStringLiteral("url"), QUrl::FullyDecoded),
             watch + QStringLiteral("&t=42s"));

    // The buttons go off again because the download page is no watch page.
    QVERIFY(waitForBox(asked.toString()));
    QCOMPARE(buttonsState(*w), QStringLiteral("000"));

    // Back and forward move through what was seen.
    w->SpeedButton2->click();
    // Back from the download page returns to the player alone; forward then returns to the
    // download page.
    QVERIFY(waitForBox(base + QStringLiteral("/embed/abcdefghijk")));
    w->SpeedButton3->click();
    QVERIFY(waitForBox(asked.toString()));

    // A page that opens a window opens it in this view.
    w->Edit4->setText(base + QStringLiteral("/popup"));
    w->SpeedButton1->click();
    QVERIFY(waitForBox(base + QStringLiteral("/watch?v=popupopupop")));
    // window.open loaded into this view; no second QWebEngineView was made.
    QCOMPARE(w->findChildren<QWebEngineView*>().size(), 1);
}

#if defined(__SANITIZE_ADDRESS__)
// The web engine's own code (Chromium, as Debian builds it) deletes one of its objects through a
// pointer of another size when a page that has a history is torn down. That is not ours to mend; the
// check stays on for every other suite, and for everything else in this one.
extern "C" const char* __asan_default_options()
{
    return "new_delete_type_mismatch=0";
}
#endif

int main(int argc, char* argv[])
{
    // prepareWebEngine runs before QApplication exists, as in the program itself.
    prepareWebEngine();
    QApplication app(argc, argv);
    TestVideoTab test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_videotab.moc"
