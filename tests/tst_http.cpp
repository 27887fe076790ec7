/*
 * Tests the HTTP client against a local fake server: each test routes canned responses on the
 * server, sends a GET through QtHttpClient, then checks both the returned HttpResponse and the
 * requests the server recorded. QtTest calls init before every test function and every data row,
 * so each case starts with a new, started server and no leftover routes or recorded requests. The
 * data-driven tests pair a *_data table with QFETCH in the matching test. The last test checks
 * httpBodyText on its own, without any network.
 */
#include "FakeHttpServer.h"
#include "QtHttpClient.h"

#include <QElapsedTimer>
#include <QTest>

using namespace Cinvara;
using Cinvara::Test::FakeHttpServer;

class TestHttp : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void answers_data();
    void answers();
    void redirects_data();
    void redirects();
    void sendsHeaders();
    void bodyTextFollowsCharset_data();
    void bodyTextFollowsCharset();

private:
    // Replaced in init, so routes and recorded requests never carry over from one case to the
    // next.
    std::unique_ptr<FakeHttpServer> m_server;
};

void TestHttp::init()
{
    m_server = std::make_unique<FakeHttpServer>();
    QVERIFY(m_server->start());
}

void TestHttp::answers_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("bodySize");
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<bool>("never");
    QTest::addColumn<qint64>("cap");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("errorPart");

    QTest::newRow("ok") << 200 << 100 << 0 << false << qint64(1000) << true << QString();
    QTest::newRow("not found") << 404 << 10 << 0 << false << qint64(1000) << false << QStringLiteral("404");
    QTest::newRow("server error") << 500 << 10 << 0 << false << qint64(1000) << false << QStringLiteral("500");
    QTest::newRow("slow but in time") << 200 << 10 << 150 << false << qint64(1000) << true << QString();
    // The server never replies, so the request can only end at the client's 1500 ms timeout, and
    // the error must contain "No answer".
    QTest::newRow("never answers") << 200 << 10 << 0 << true << qint64(1000) << false << QStringLiteral("No answer");
    QTest::newRow("over the size cap") << 200 << 5000 << 0 << false << qint64(1000) << false
                                       << QStringLiteral("larger than");
    // Together with the 5000-byte row, this shows the cap is inclusive: a 1000-byte body under a
    // 1000-byte cap succeeds.
    QTest::newRow("exactly the cap") << 200 << 1000 << 0 << false << qint64(1000) << true << QString();
}

void TestHttp::answers()
{
    QFETCH(int, status);
    QFETCH(int, bodySize);
    QFETCH(int, delayMs);
    QFETCH(bool, never);
    QFETCH(qint64, cap);
    QFETCH(bool, ok);
    QFETCH(QString, errorPart);

    // The body is bodySize bytes of 'x', so a successful answer can be checked by its length
    // alone.
    FakeHttpServer::Response response = FakeHttpServer::bytes(QByteArray(bodySize, 'x'), "text/plain", status);
    response.delayMs = delayMs;
    response.neverAnswer = never;
    m_server->route("/data", response);

    QtHttpClient client;
    HttpRequest request;
    request.url = m_server->baseUrl() + QStringLiteral("/data?x=1");
    request.maxBytes = cap;
    // The timeout is well under the 10000 ms bound checked below, and well above the 150 ms delay
    // of the slow row.
    request.timeoutMs = 1500;
    QElapsedTimer timer;
    timer.start();
    const HttpResponse answer = client.get(request);
    QCOMPARE(answer.ok, ok);
    if (ok) {
        QCOMPARE(answer.body.size(), bodySize);
        QCOMPARE(answer.status, status);
    } else {
        QVERIFY2(answer.error.contains(errorPart), qPrintable(answer.error));
    }
    // A request that never gets an answer ends at the timeout, not later.
    QVERIFY(timer.elapsed() < 10000);
    // Exactly one recorded request means the client made no retry, and the recorded target shows
    // that the query string reached the server unchanged.
    QCOMPARE(m_server->requests.size(), 1);
    QCOMPARE(m_server->requests.first().target, QByteArray("/data?x=1"));
}

void TestHttp::redirects_data()
{
    QTest::addColumn<bool>("follow");
    QTest::addColumn<bool>("ok");
    QTest::newRow("followed") << true << true;
    QTest::newRow("not followed") << false << false;
}

void TestHttp::redirects()
{
    QFETCH(bool, follow);
    QFETCH(bool, ok);
    m_server->route("/moved", FakeHttpServer::redirect("/poster.jpg"));
    m_server->route("/poster.jpg", FakeHttpServer::bytes("JPEGDATA", "image/jpeg"));
    QtHttpClient client;
    HttpRequest request;
    request.url = m_server->baseUrl() + QStringLiteral("/moved");
    request.followRedirects = follow;
    const HttpResponse answer = client.get(request);
    QCOMPARE(answer.ok, ok);
    // When redirects are not followed, the client hands back the 302 itself and marks it as not
    // ok.
    if (ok)
        QCOMPARE(answer.body, QByteArray("JPEGDATA"));
    else
        QCOMPARE(answer.status, 302);
}

void TestHttp::sendsHeaders()
{
    m_server->route("/", FakeHttpServer::bytes("hello", "text/html"));
    QtHttpClient client;
    HttpRequest request;
    request.url = m_server->baseUrl() + QStringLiteral("/");
    request.headers = {{"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"}, {"Accept", "text/html"}};
    QVERIFY(client.get(request).ok);
    // Lookups use lowercase names, so this relies on the server recording header names in
    // lowercase, whatever case the client sent.
    QCOMPARE(m_server->requests.first().headers.value("user-agent"),
             QByteArray("Mozilla/3.0 (compatible; Indy Library)"));
    QCOMPARE(m_server->requests.first().headers.value("accept"), QByteArray("text/html"));
}

void TestHttp::bodyTextFollowsCharset_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");
    // C3 A9 is the UTF-8 encoding of é, and the Latin-1 row encodes the same character as the
    // single byte E9.
    QTest::newRow("utf-8 named") << QByteArray("application/json; charset=utf-8") << QByteArray("\xC3\xA9")
                                 << QStringLiteral("é");
    QTest::newRow("latin-1 named") << QByteArray("text/html; charset=\"ISO-8859-1\"") << QByteArray("\xE9")
                                   << QStringLiteral("é");
    // With no charset parameter, the body is expected to be decoded as UTF-8.
    QTest::newRow("none named is utf-8") << QByteArray("application/json") << QByteArray("\xC3\xA9")
                                         << QStringLiteral("é");
}

void TestHttp::bodyTextFollowsCharset()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(QString, text);
    HttpResponse response;
    response.contentType = contentType;
    response.body = body;
    QCOMPARE(httpBodyText(response), text);
}

// Runs the tests with a QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(TestHttp)
#include "tst_http.moc"
