// How long a search takes from the click on "Search Info" to the finished record, against one bare
// request's round trip to the same service, both measured here against a local service that adds
// 50 ms to every answer. Prints the medians and their ratio.
#include "BenchSupport.h"
#include "FakeHttpServer.h"
#include "InfoText.h"
#include "Main.h"
#include "QtHttpClient.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextStream>

#include <algorithm>

using namespace Cinvara;
using namespace Cinvara::Test;
using Cinvara::Bench::median;

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20;
    constexpr int kLatencyMs = 50;

    FakeHttpServer server;
    if (!server.start())
        return 1;
    QFile fixture(QStringLiteral(CINVARA_FIXTURES "/omdb/found.json"));
    if (!fixture.open(QIODevice::ReadOnly))
        return 1;
    QByteArray body = fixture.readAll();
    body.replace("POSTER_URL", server.baseUrl().toUtf8() + "/poster.jpg");
    FakeHttpServer::Response answer = FakeHttpServer::json(body);
    answer.delayMs = kLatencyMs;
    server.route("/", answer);
    QImage poster(300, 450, QImage::Format_RGB32);
    poster.fill(Qt::darkBlue);
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        poster.save(&buffer, "JPEG");
    }
    FakeHttpServer::Response posterAnswer = FakeHttpServer::bytes(jpeg, "image/jpeg");
    posterAnswer.delayMs = kLatencyMs;
    server.route("/poster.jpg", posterAnswer);

    TestEnvironment env;
    env.writeIni("[Services]\r\nOMDb=" + server.baseUrl().toUtf8() + "\r\n");
    TForm1* w = env.start().Form1;

    // The record is finished when its 55th line is in the box.
    QElapsedTimer clock;
    qint64 finishedAt = -1;
    QObject::connect(w->Memo1, &QPlainTextEdit::textChanged, w, [&] {
        if (finishedAt < 0 && splitLines(w->Memo1->toPlainText()).size() == 55)
            finishedAt = clock.nsecsElapsed();
    });

    QtHttpClient bare;
    HttpRequest request;
    request.url = server.baseUrl() + QStringLiteral("/?t=The+Machine&y=&plot=full&r=json");

    QList<double> searchMs;
    QList<double> bareMs;
    for (int i = 0; i < rounds; ++i) {
        // Interleaved, so that a busy moment of the machine touches both alike.
        clock.start();
        if (!bare.get(request).ok)
            return 2;
        bareMs << clock.nsecsElapsed() / 1e6;

        finishedAt = -1;
        w->Edit1->setText(QStringLiteral("The Machine"));
        clock.start();
        w->Button1Click();
        if (finishedAt < 0)
            return 3;
        searchMs << finishedAt / 1e6;
    }
    const double search = median(searchMs);
    const double baseline = median(bareMs);
    QTextStream out(stdout);
    out << "rounds: " << rounds << ", service latency: " << kLatencyMs << " ms\n";
    out << "bare request round trip (median): " << QString::number(baseline, 'f', 1) << " ms\n";
    out << "search, click to finished record (median): " << QString::number(search, 'f', 1) << " ms\n";
    out << "ratio search / bare request: " << QString::number(search / baseline, 'f', 2) << " (target <= 1.5)\n";
    return 0;
}
