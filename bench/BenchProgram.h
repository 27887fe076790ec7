#pragma once

// Every window of the program, made as the program makes them, on platform services that ask, open
// and print nothing and a browser that loads nothing: the program as the benchmarks time it.

#include "FakeWebView.h"
#include "Fakes.h"
#include "Forms.h"
#include "QtHttpClient.h"
#include "ScriptedPrompts.h"
#include "Services.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <memory>

namespace Cinvara::Bench {

class BenchProgram
{
public:
    // appFolder ends with "/"; its Options.ini names collection as the collection folder.
    BenchProgram(const QString& appFolder, const QString& collection)
        : printer(appFolder + QStringLiteral("printed.pdf"))
    {
        QDir().mkpath(appFolder);
        QFile ini(appFolder + QStringLiteral("Options.ini"));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[Settings]\r\nSavingPath=" + collection.toUtf8() + "\r\n");
        ini.close();
        services.prompts = &prompts;
        services.shell = &shell;
        services.connectivity = &connectivity;
        services.http = &http;
        services.printer = &printer;
        services.useOneFolder(appFolder);
        services.makeWebView = Test::FakeWebView::factory();
        forms = createAllWindows(services);
    }

    Test::ScriptedPrompts prompts;
    Test::RecordingShell shell;
    Test::FakeConnectivity connectivity;
    QtHttpClient http;
    Test::PdfPrintTarget printer;
    Services services;
    std::unique_ptr<Forms> forms;
};

} // namespace Cinvara::Bench
