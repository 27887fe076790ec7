// Refresh of the offline collection list (listing, sorting, filling the list and counting) for
// folders of N record pairs, against listing the same folder with "ls -f" and sorting its output
// without regard to case, measured in the same run. Also times a list search that walks the whole
// list and is answered No at its only partial match, near the end.
#include "BenchSupport.h"
#include "CollectionList.h"
#include "Main.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTextStream>

#include <algorithm>
#include <functional>

using namespace Cinvara;
using namespace Cinvara::Test;

namespace {

double medianMs(int runs, const std::function<void()>& work)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        times << t.nsecsElapsed() / 1e6;
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

void makePairs(const QString& folder, int pairs)
{
    Bench::makePairs(folder, pairs);
    QFile last(folder + QStringLiteral("/Zzz Last.txt"));
    last.open(QIODevice::WriteOnly);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QList<int> sizes{1000, 10000, 50000};
    if (argc > 1)
        sizes = {QString::fromLocal8Bit(argv[1]).toInt()};
    constexpr int kRuns = 5;

    out << "pairs\tls -f|sort -f ms\trefresh+count ms\tratio\tsearch (No at the last entry) ms\n";
    for (int pairs : sizes) {
        TestEnvironment env;
        const QString folder = env.root() + QStringLiteral("/Movies");
        makePairs(folder, pairs);
        env.writeIni("[Settings]\r\nSavingPath=" + folder.toUtf8() + "\r\n");
        TForm1* w = env.start().Form1;

        const QString command = QStringLiteral("ls -f '%1' | LC_ALL=C sort -f > /dev/null").arg(folder);
        const double reference = medianMs(kRuns, [&] { QProcess::execute(QStringLiteral("sh"), {"-c", command}); });
        const double refresh = medianMs(kRuns, [&] { w->Button17Click(); });
        if (w->MovieList->count() != 2 * pairs + 1)
            return 2;

        w->Edit3->setText(QStringLiteral("zzz"));
        const double search = medianMs(kRuns, [&] {
            env.prompts.answer(PromptType::Message, Button::No);
            w->Button18Click();
        });
        // Each search asked exactly its one question, about the last entry.
        if (env.prompts.calls.size() != kRuns || !env.prompts.calls.last().text.contains(QStringLiteral("Zzz Last")))
            return 3;
        env.prompts.clear();
        out << pairs << '\t' << QString::number(reference, 'f', 1) << '\t' << QString::number(refresh, 'f', 1) << '\t'
            << QString::number(refresh / reference, 'f', 2) << '\t' << QString::number(search, 'f', 1) << '\n';
        out.flush();
    }
    out << "target: refresh of 50000 pairs within 4x of ls -f plus sort -f\n";
    return 0;
}
