// An HTML album of 5,000 ticked titles, timed from the click on "Create Local HTML Album" to the final
// question (answered No), against "cp -r" of the finished album folder to a new folder in the same run:
// the same pages read and written once more. Prints the medians and their ratio, for a new album folder
// and for the same album made again over its pages (each replaced page is synced before the rename).
// Arguments: [titles] [runs].
#include "BenchProgram.h"
#include "BenchSupport.h"
#include "CheckableList.h"
#include "HTML_Page_Creator.h"
#include "ScriptedPrompts.h"

#include <QApplication>
#include <QDir>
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

// Records about the size the lookup service gives, each with a poster.
void makeCollection(const QString& folder, int titles)
{
    QDir().mkpath(folder);
    for (int i = 0; i < titles; ++i) {
        const QString base = folder + QStringLiteral("/Title & Co #%1").arg(i, 6, 10, QLatin1Char('0'));
        QFile text(base + QStringLiteral(".txt"));
        text.open(QIODevice::WriteOnly);
        text.write("Title & Co #" + QByteArray::number(i) +
                   "\r\n\r\nTYPE\r\nmovie\r\n\r\nYEAR\r\n1994\r\n\r\nGENRE\r\nCrime, Drama\r\n\r\nRATED\r\nR\r\n\r\n"
                   "RELEASED\r\n15 Dec 1995\r\n\r\nRUNTIME\r\n170 min\r\n\r\nDIRECTOR\r\nSomeone Else\r\n\r\nWRITER\r\n"
                   "Someone Else\r\n\r\nACTORS\r\nOne Actor, Two Actor, Three Actor\r\n\r\nLANGUAGE\r\nEnglish, "
                   "Spanish\r\n\r\nCOUNTRY\r\nUnited States\r\n\r\nAWARDS\r\n14 wins & 16 nominations\r\n\r\n"
                   "METASCORE\r\n76\r\n\r\nIMDB RATING\r\n8.3\r\n\r\nIMDB VOTES\r\n700,000\r\n\r\nIMDB ID\r\n"
                   "tt0113277\r\n\r\nPLOT\r\nA group of high-end professional thieves start to feel the heat from "
                   "the LAPD when they unknowingly leave a clue at their latest heist.\r\n\r\nANY\r\n\r\n");
        QFile poster(base + QStringLiteral(".jpg"));
        poster.open(QIODevice::WriteOnly);
        poster.write(QByteArray(30 * 1024, 'j'));
    }
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int kTitles = args.size() > 1 ? qMax(1, args.at(1).toInt()) : 5000;
    const int kRuns = args.size() > 2 ? qMax(1, args.at(2).toInt()) : 3;
    QTextStream out(stdout);

    QTemporaryDir dir;
    const QString appFolder = dir.path() + QStringLiteral("/app/");
    const QString collection = dir.path() + QStringLiteral("/films");
    makeCollection(collection, kTitles);
    BenchProgram program(appFolder, collection);
    ScriptedPrompts& prompts = program.prompts;
    TForm7* w = program.forms->Form7;
    w->show();

    auto makeAlbum = [&](QList<double>* ms) {
        prompts.answer(PromptType::Message, Button::No);
        QElapsedTimer timer;
        timer.start();
        w->Button8Click();
        *ms << timer.nsecsElapsed() / 1e6;
        return prompts.texts().value(prompts.texts().size() - 1) ==
            QLatin1String("HTML Album successfully created, do you want to open the index?");
    };

    out << "titles\tcp -r ms\tnew album ms\tratio\tsame album again ms\tratio\n";
    QList<double> copyMs, albumMs, againMs;
    for (int run = 0; run < kRuns; ++run) {
        const QString album = dir.path() + QStringLiteral("/album%1").arg(run);
        QDir().mkpath(album);
        w->Edit1->setText(album); // lists the collection anew, all ticked
        if (w->MovieListEdit->checkedCount() != kTitles) {
            out << "expected " << kTitles << " ticked titles, found " << w->MovieListEdit->checkedCount() << '\n';
            return 1;
        }
        if (!makeAlbum(&albumMs)) {
            out << "the album was not created: " << prompts.texts().join(QLatin1String(" / ")) << '\n';
            return 1;
        }
        QElapsedTimer timer;
        timer.start();
        QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), album, album + QStringLiteral("-copy")});
        copyMs << timer.nsecsElapsed() / 1e6;
        if (!makeAlbum(&againMs)) {
            out << "the album was not made again: " << prompts.texts().join(QLatin1String(" / ")) << '\n';
            return 1;
        }
    }
    const double c = median(copyMs);
    const double a = median(albumMs);
    const double again = median(againMs);
    out << kTitles << '\t' << QString::number(c, 'f', 1) << '\t' << QString::number(a, 'f', 1) << '\t'
        << QString::number(a / c, 'f', 2) << '\t' << QString::number(again, 'f', 1) << '\t'
        << QString::number(again / c, 'f', 2) << '\n';
    out << "target: the album within 3x of cp -r\n";
    return 0;
}
