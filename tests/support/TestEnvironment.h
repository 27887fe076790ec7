#pragma once

#include "Fakes.h"
#include "Forms.h"
#include "QtHttpClient.h"
#include "ScriptedPrompts.h"
#include "Services.h"

#include <QDateTime>
#include <QPointer>
#include <QTemporaryDir>

#include <memory>

namespace Cinvara::Test {

class FakeWebView;

// A whole program under test: a temporary application folder, scripted prompts, a recording shell,
// a connectivity switch, a PDF printer and a fixed clock. start() creates every window as the program
// does; by then the script must hold the answers to whatever start-up asks.
class TestEnvironment
{
public:
    TestEnvironment();
    ~TestEnvironment();

    bool isValid() const { return m_dir.isValid(); }
    QString root() const { return m_dir.path(); } // a scratch folder beside the application folder
    QString appFolder() const { return services.appFolder; } // ends with "/"
    QString iniPath() const;

    void writeIni(const QByteArray& content) const;
    QByteArray readIni() const;

    Forms& start();
    void stop();

    ScriptedPrompts prompts;
    RecordingShell shell;
    FakeConnectivity connectivity;
    QtHttpClient http{2000}; // requests that never get an answer end quickly here
    std::unique_ptr<PdfPrintTarget> printer;
    QDateTime now;
    Services services;
    std::unique_ptr<Forms> forms;
    // Every browser a window made, in order.
    QList<QPointer<FakeWebView>> webViews;

private:
    QTemporaryDir m_dir;
};

} // namespace Cinvara::Test
