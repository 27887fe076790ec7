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
    // The executable's folder, always ending with "/"; Options.ini and screenshots live here.
    QString appFolder;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    // Makes an embedded browser whose widget is a child of parent. A factory rather than an object:
    // each window that shows pages needs its own, and tests keep the web engine out with a fake.
    std::function<std::unique_ptr<WebView>(QWidget* parent)> makeWebView;
};

} // namespace Cinvara
