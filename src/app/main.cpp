#include "Main.h"
#include "Art.h"
#include "Connectivity.h"
#include "EngineWebView.h"
#include "Forms.h"
#include "PrintTarget.h"
#include "ProgramFolders.h"
#include "QtHttpClient.h"
#include "QtPrompts.h"
#include "Services.h"
#include "Settings.h"
#include "Shell.h"
#include "Themes.h"
#include "Version.h"

#include <QApplication>

using namespace Cinvara;

int main(int argc, char* argv[])
{
    // What the embedded browser needs is set before the application exists; the engine itself starts
    // only when a window first shows a page.
    prepareWebEngine();
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Cinvara"));
    app.setApplicationVersion(QStringLiteral(CINVARA_VERSION));
    app.setWindowIcon(programIcon());

    // Where the program keeps its files: beside itself, or in the user's folders when installed.
    const ProgramFolders folders = locateProgramFolders(QCoreApplication::applicationDirPath());
    // Before any dialog: the dialogs' memory stays with the settings.
    keepDialogMemoryIn(folders.settings);

    QtPrompts prompts;
    // The program's look is set before any window exists; the saved theme replaces it while the main
    // window is created, before anything is shown.
    if (!applyVisualStyle(QStringLiteral("Aqua Graphite")))
        prompts.message(MessageKind::Error, QObject::tr("The look \"Aqua Graphite\" could not be applied."),
                        Button::Ok);

    DesktopShell shell;
    SystemConnectivity connectivity;
    QtHttpClient http;
    SystemPrintTarget printer;
    Services services;
    services.prompts = &prompts;
    services.shell = &shell;
    services.connectivity = &connectivity;
    services.http = &http;
    services.printer = &printer;
    useProgramFolders(services, folders);
    services.makeWebView = makeEngineWebView;

    std::unique_ptr<Forms> forms = createAllWindows(services);
    // The program ends when the main window closes, whatever other windows are open.
    app.setQuitOnLastWindowClosed(false);
    QObject::connect(forms->Form1, &TForm1::closed, &app, &QCoreApplication::quit);
    forms->Form1->show();
    const int result = app.exec();
    forms.reset();
    return result;
}
