#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace Cinvara {

class Connectivity;
class HttpClient;
class PrintTarget;
class Prompts;
class Shell;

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
};

} // namespace Cinvara
