// The collection check over folders of N records (each a full record in layout with its poster, one
// in a hundred with a problem to find), against "grep -rc GENRE --include=*.txt" over the same
// folder, each measured as the median of a few runs in the same process run, the page cache warm
// for both. Prints the ratio; the target is 3 or less at 50,000 records.
#include "BenchSupport.h"
#include "CollectionCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <functional>

using namespace Cinvara;
using namespace Cinvara::Bench;

namespace {

QByteArray recordText(int i)
{
    QByteArray text = "Title " + QByteArray::number(i) + "\r\n\r\n";
    const char* labels[] = {"TYPE",      "YEAR",        "GENRE",      "RATED",    "RELEASED", "RUNTIME",
                            "DIRECTOR",  "WRITER",      "ACTORS",     "LANGUAGE", "COUNTRY",  "AWARDS",
                            "METASCORE", "IMDB RATING", "IMDB VOTES", "IMDB ID",  "PLOT"};
    for (const char* label : labels) {
        QByteArray value = "Some value of the field, as a search fills it";
        if (qstrcmp(label, "RELEASED") == 0)
            value = i % 100 == 7 ? "sometime" : "15 Dec 1995";
        else if (qstrcmp(label, "IMDB ID") == 0)
            value = "tt" + QByteArray::number(1000000 + i);
        else if (qstrcmp(label, "PLOT") == 0)
            value = QByteArray(400, 'p');
        text += QByteArray(label) + "\r\n" + value + "\r\n\r\n";
    }
    return text + "ANY\r\n\r\n";
}

void makeCollection(const QString& folder, int records)
{
    QDir().mkpath(folder);
    const QByteArray poster(2048, 'j');
    for (int i = 0; i < records; ++i) {
        const QString base = folder + QStringLiteral("/Title %1").arg(i, 6, 10, QLatin1Char('0'));
        QFile text(base + QStringLiteral(".txt"));
        text.open(QIODevice::WriteOnly);
        text.write(recordText(i));
        if (i % 100 == 3)
            continue; // a record without its poster
        QFile picture(base + QStringLiteral(".jpg"));
        picture.open(QIODevice::WriteOnly);
        picture.write(poster);
    }
}

double medianMs(int runs, const std::function<void()>& work)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        times << t.nsecsElapsed() / 1e6;
    }
    return median(times);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QList<int> sizes{1000, 10000, 50000};
    if (argc > 1) {
        sizes.clear();
        for (int i = 1; i < argc; ++i)
            sizes << QByteArray(argv[i]).toInt();
    }
    QTextStream out(stdout);
    out << "records | check ms | grep -rc ms | ratio | findings\n";
    for (int records : sizes) {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("films"));
        makeCollection(folder, records);
        int findings = 0;
        const auto check = [&] { findings = int(scanCollection(folder, QLocale(QLocale::English)).findings.size()); };
        const auto grep = [&] {
            QProcess process;
            process.setStandardOutputFile(QProcess::nullDevice());
            process.start(QStringLiteral("grep"),
                          {QStringLiteral("-rc"), QStringLiteral("GENRE"), QStringLiteral("--include=*.txt"), folder});
            process.waitForFinished(-1);
        };
        check(); // both start with the page cache warm
        grep();
        const double checkMs = medianMs(3, check);
        const double grepMs = medianMs(3, grep);
        out << records << " | " << QString::number(checkMs, 'f', 1) << " | " << QString::number(grepMs, 'f', 1) << " | "
            << QString::number(checkMs / grepMs, 'f', 2) << " | " << findings << "\n";
        out.flush();
    }
    out << "target: the check within 3x of grep at 50,000 records\n";
    return 0;
}
