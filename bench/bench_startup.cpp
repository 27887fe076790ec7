// How long the program takes from its start to its first shown window with a collection of N record
// pairs (10,000 by default), against a bare Qt window built in the same tree, all started here as
// processes in turn: the program as it starts (the video tab closed) and the program started on its
// video tab, whose browser then starts too. Prints the medians, their ratios and the memory of each:
// the program's peak, and with the video tab the memory of the browser's own processes as well.
//
//   bench_startup [pairs] [rounds]
//
// The program is started the way main() starts it (visual style, every window, the main window
// shown), with a connectivity switch that says "connected" so that no message box waits for a click.
#include "BenchSupport.h"
#include "EngineWebView.h"
#include "Fakes.h"
#include "Forms.h"
#include "Main.h"
#include "QtHttpClient.h"
#include "ScriptedPrompts.h"
#include "Services.h"
#include "Shell.h"
#include "Themes.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <algorithm>

using namespace Cinvara;
using namespace Cinvara::Test;
using Cinvara::Bench::makePairs;
using Cinvara::Bench::median;

namespace {

// Peak resident memory of this process, in MiB.
double peakMemoryMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// The resident memory of the processes this one started (the browser's), in MiB.
double childrenMemoryMiB()
{
    const QByteArray self = QByteArray::number(QCoreApplication::applicationPid());
    double total = 0;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        bool child = false;
        double rss = 0;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("PPid:"))
                child = line.mid(5).trimmed() == self;
            else if (line.startsWith("VmRSS:"))
                rss = line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
        if (child)
            total += rss;
    }
    return total;
}

// Quits once the window has been shown and painted, printing the peak memory.
void quitWhenShown(QWidget* window)
{
    window->show();
    QTimer::singleShot(0, window, [] {
        QTextStream(stdout) << "peak-memory-mib " << peakMemoryMiB() << Qt::endl;
        QTextStream(stdout) << "children-memory-mib " << childrenMemoryMiB() << Qt::endl;
        QCoreApplication::quit();
    });
}

int runBare(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(640, 480);
    quitWhenShown(&window);
    return app.exec();
}

int runProgram(int argc, char* argv[], const QString& appFolder, bool videoTab)
{
    prepareWebEngine();
    QApplication app(argc, argv);
    applyVisualStyle(QStringLiteral("Aqua Graphite"));
    ScriptedPrompts prompts;
    DesktopShell shell;
    FakeConnectivity connectivity;
    QtHttpClient http;
    PdfPrintTarget printer(appFolder + QStringLiteral("printed.pdf"));
    Services services;
    services.prompts = &prompts;
    services.shell = &shell;
    services.connectivity = &connectivity;
    services.http = &http;
    services.printer = &printer;
    services.useOneFolder(appFolder);
    services.makeWebView = makeEngineWebView;
    std::unique_ptr<Forms> forms = createAllWindows(services);
    if (videoTab)
        forms->Form1->PageControl1->setCurrentIndex(2);
    quitWhenShown(forms->Form1);
    const int result = app.exec();
    forms.reset();
    return result;
}

struct Run
{
    double ms = 0;
    double memoryMiB = 0;
    double childrenMiB = 0;
};

Run startOnce(const QStringList& arguments)
{
    QProcess process;
    process.setProgram(QCoreApplication::applicationFilePath());
    process.setArguments(arguments);
    QElapsedTimer timer;
    timer.start();
    process.start();
    process.waitForFinished(120000);
    Run run;
    run.ms = timer.nsecsElapsed() / 1e6;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        if (line.startsWith("peak-memory-mib "))
            run.memoryMiB = line.mid(16).toDouble();
        else if (line.startsWith("children-memory-mib "))
            run.childrenMiB = line.mid(20).toDouble();
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        run.ms = -1;
    return run;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && qstrcmp(argv[1], "--bare") == 0)
        return runBare(argc, argv);
    if (argc > 2 && qstrcmp(argv[1], "--program") == 0)
        return runProgram(argc, argv, QString::fromLocal8Bit(argv[2]), false);
    if (argc > 2 && qstrcmp(argv[1], "--program-video") == 0)
        return runProgram(argc, argv, QString::fromLocal8Bit(argv[2]), true);

    QCoreApplication app(argc, argv);
    const int pairs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    const int rounds = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 7;
    QTemporaryDir dir;
    const QString appFolder = dir.path() + QStringLiteral("/app/");
    const QString collection = dir.path() + QStringLiteral("/films");
    QDir().mkpath(appFolder);
    makePairs(collection, pairs);
    QFile ini(appFolder + QStringLiteral("Options.ini"));
    ini.open(QIODevice::WriteOnly);
    ini.write("[Settings]\r\nSavingPath=" + collection.toUtf8() + "\r\n");
    ini.close();

    QTextStream out(stdout);
    QList<double> bare, program, memory, bareMemory, video, videoMemory, videoChildren;
    // Taken in turn, so that whatever else the machine does weighs on all alike.
    for (int i = 0; i < rounds; ++i) {
        const Run b = startOnce({QStringLiteral("--bare")});
        const Run p = startOnce({QStringLiteral("--program"), appFolder});
        const Run v = startOnce({QStringLiteral("--program-video"), appFolder});
        if (b.ms < 0 || p.ms < 0 || v.ms < 0) {
            out << "a start failed" << Qt::endl;
            return 1;
        }
        bare << b.ms;
        program << p.ms;
        video << v.ms;
        bareMemory << b.memoryMiB;
        memory << p.memoryMiB;
        videoMemory << v.memoryMiB;
        videoChildren << v.childrenMiB;
    }
    const double b = median(bare);
    const double p = median(program);
    out << "collection: " << pairs << " record pairs, " << rounds << " starts each (medians)" << Qt::endl;
    out << "bare Qt window:    " << QString::number(b, 'f', 1) << " ms to shown, peak "
        << QString::number(median(bareMemory), 'f', 1) << " MiB" << Qt::endl;
    out << "Cinvara:           " << QString::number(p, 'f', 1) << " ms to shown, peak "
        << QString::number(median(memory), 'f', 1) << " MiB" << Qt::endl;
    const double v = median(video);
    out << "Cinvara, video tab: " << QString::number(v, 'f', 1) << " ms to shown, peak "
        << QString::number(median(videoMemory), 'f', 1) << " MiB, browser processes "
        << QString::number(median(videoChildren), 'f', 1) << " MiB" << Qt::endl;
    out << "ratio Cinvara/bare: " << QString::number(p / b, 'f', 2) << Qt::endl;
    out << "ratio Cinvara on its video tab/bare: " << QString::number(v / b, 'f', 2) << Qt::endl;
    out << "target: Cinvara within 3x of the bare window and under 150 MB resident, the video tab never opened"
        << Qt::endl;
    return 0;
}
