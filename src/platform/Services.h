#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace Cinvara {

class Connectivity;
class HttpClient;
class PrintTarget;
class Prompts;
class Shell;
class WebView;

// The platform services every window reaches through; the program passes the real ones, tests pass
// fakes and a temporary application folder.
struct Services
{
    Prompts* prompts = nullptr;
    Shell* shell = nullptr;
    Connectivity* connectivity = nullptr;
    HttpClient* http = nullptr;
    PrintTarget* printer = nullptr;
    // Every folder below ends with "/". For a program whose own folder is writable (a build, a copy on a
    // removable drive) all four are that folder; ProgramFolders.h says where they are when it is not.
    // The executable's folder: portable mode keeps the user's data beside it.
    QString programFolder;
    // The application folder: the default collection, favourites and album folder, and what the
    // "Application folder" buttons choose.
    QString appFolder;
    // Where Options.ini (and the file dialogs' memory) live.
    QString settingsFolder;
    // Where the screenshots of the main window go.
    QString screenshotFolder;
    // All four in one folder, as a program run from its own writable folder has them.
    void useOneFolder(const QString& folder) { programFolder = appFolder = settingsFolder = screenshotFolder = folder; }
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    // Makes an embedded browser whose widget is a child of parent. A factory rather than an object:
    // each window that shows pages needs its own, and tests keep the web engine out with a fake.
    std::function<std::unique_ptr<WebView>(QWidget* parent)> makeWebView;
};

} // namespace Cinvara
