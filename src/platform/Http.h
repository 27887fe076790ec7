#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace Cinvara {

namespace HttpLimits {
constexpr int TimeoutMs = 20000;
constexpr qint64 TextBytes = 2 * 1024 * 1024; // JSON answers and pages
constexpr qint64 ImageBytes = 20 * 1024 * 1024; // posters
} // namespace HttpLimits

struct HttpRequest
{
    QString url;
    QList<QPair<QByteArray, QByteArray>> headers;
    bool followRedirects = true;
    qint64 maxBytes = HttpLimits::TextBytes;
    int timeoutMs = HttpLimits::TimeoutMs;
};

struct HttpResponse
{
    bool ok = false; // transferred whole with a 2xx status
    int status = 0;
    QByteArray body;
    QByteArray contentType;
    QString error; // why it failed, for the user
};

// A GET that blocks its caller but not the window: it waits in a nested event loop that repaints and
// serves timers and sockets but defers user input, so a click cannot re-enter a handler mid-request.
class HttpClient
{
public:
    virtual ~HttpClient() = default;
    virtual HttpResponse get(const HttpRequest& request) = 0;
};

// The body as text, decoded from the charset the answer names (UTF-8 when it names none).
QString httpBodyText(const HttpResponse& response);

} // namespace Cinvara
