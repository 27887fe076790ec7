// A search-anything pass of the list creator over collections of N records, one in ten of which
// holds the word searched, against "grep -ril" for the same word over the same files, measured in
// the same run. Prints the medians and their ratio for 1,000, 20,000 and 50,000 records.
#include "BenchProgram.h"
#include "BenchSupport.h"
#include "CheckableList.h"
#include "ExportInfoTxtToCSV.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

using namespace Cinvara;
using namespace Cinvara::Test;
using Cinvara::Bench::BenchProgram;
using Cinvara::Bench::median;

namespace {

// Writes one record per index, named with a six-digit zero-padded number so that the folder lists
// in index order.
void makeRecords(const QString& folder, int records)
{
    QDir().mkpath(folder);
    for (int i = 0; i < records; ++i) {
        QFile file(folder + QStringLiteral("/Title %1.txt").arg(i, 6, 10, QLatin1Char('0')));
        file.open(QIODevice::WriteOnly);
        // Every tenth record names Zanzibar in its plot, so 1,000 records give 100 matches
        // (indexes 0, 10, …, 990) and 50,000 give 5,000.
        const QByteArray plot = i % 10 == 0 ? "A detective walks the streets of Zanzibar at night."
                                            : "A detective walks the streets of the city at night.";
        file.write("Title " + QByteArray::number(i) +
                   "\r\n\r\nTYPE\r\nmovie\r\n\r\nYEAR\r\n1994\r\n\r\nGENRE\r\nCrime, Drama\r\n\r\nDIRECTOR\r\nSomeone "
                   "Else\r\n\r\nACTORS\r\nOne Actor, Two Actor, Three Actor\r\n\r\nPLOT\r\n" +
                   plot + "\r\n\r\nANY\r\n\r\n");
    }
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    constexpr int kRuns = 3;
    QTextStream out(stdout);
    out << "records\tgrep -ril ms\tsearch pass ms\tratio\tkept\n";
    // The sizes are fixed here; no argument changes them.
    for (int records : {1000, 20000, 50000}) {
        QTemporaryDir dir;
        const QString appFolder = dir.path() + QStringLiteral("/app/");
        const QString folder = dir.path() + QStringLiteral("/films");
        makeRecords(folder, records);
        // The program reads the Options.ini written here, which makes folder its collection
        // folder.
        BenchProgram program(appFolder, folder);
        TForm12* w = program.forms->Form12;
        w->Edit2->setText(QStringLiteral("zanzibar"));

        QList<double> grepMs, passMs;
        int kept = 0;
        for (int run = 0; run < kRuns; ++run) {
            QElapsedTimer timer;
            timer.start();
            // Run through sh so that the redirection discards grep's file list; -i makes
            // "zanzibar" match the capitalised word in the files.
            QProcess::execute(
                QStringLiteral("sh"),
                {QStringLiteral("-c"), QStringLiteral("grep -ril zanzibar '%1' > /dev/null").arg(folder)});
            grepMs << timer.nsecsElapsed() / 1e6;

            // Called on every run, before the timer restarts, so its time is left out of the pass.
            w->Button1Click();
            timer.restart();
            w->Button10Click();
            passMs << timer.nsecsElapsed() / 1e6;
            // Only the count after the last run is kept and printed.
            kept = w->MovieListExport->count();
        }
        // With three runs the median is the middle value of the sorted three.
        const double g = median(grepMs);
        const double p = median(passMs);
        // A ratio above 1 means the pass took longer than grep.
        out << records << '\t' << QString::number(g, 'f', 1) << '\t' << QString::number(p, 'f', 1) << '\t'
            << QString::number(p / g, 'f', 2) << '\t' << kept << '\n';
        out.flush();
    }
    out << "target: a pass within 3x of grep -ril\n";
    return 0;
}
