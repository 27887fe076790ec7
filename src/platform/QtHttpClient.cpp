/*
 * Performs blocking HTTP GET requests and decodes bodies by their declared charset. get runs a
 * local event loop until the reply finishes. The loop is ended early by aborting the reply when
 * the deadline timer fires or the download passes maxBytes. The flags those handlers set then
 * decide which error the response carries, checked before the HTTP status. httpBodyText needs only
 * the response's contentType and body.
 */
#include "QtHttpClient.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>

namespace Cinvara {

QString httpBodyText(const HttpResponse& response)
{
    QByteArray charset;
    const QList<QByteArray> parts = response.contentType.split(';');
    for (const QByteArray& part : parts) {
        const QByteArray p = part.trimmed();
        // Parameters are matched without regard to case and quotes are removed, so text/html;
        // Charset="ISO-8859-1" yields ISO-8859-1. A later charset parameter replaces an earlier
        // one.
        if (p.toLower().startsWith("charset="))
            charset = p.mid(8).trimmed().replace('"', QByteArray());
    }
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid())
            return decoder(response.body);
    }
    // A missing or unknown charset falls back to UTF-8.
    return QString::fromUtf8(response.body);
}

QtHttpClient::QtHttpClient(int maxTimeoutMs)
    : m_manager(std::make_unique<QNetworkAccessManager>())
    , m_maxTimeoutMs(maxTimeoutMs)
{ }

QtHttpClient::~QtHttpClient() = default;

HttpResponse QtHttpClient::get(const HttpRequest& original)
{
    HttpRequest request = original;
    if (m_maxTimeoutMs > 0)
        request.timeoutMs = qMin(request.timeoutMs, m_maxTimeoutMs);
    HttpResponse response;
    const QUrl url(request.url, QUrl::TolerantMode);
    // Only http and https addresses are fetched. Anything else fails at once, without network
    // activity.
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        response.error = QStringLiteral("Not a web address: %1").arg(request.url);
        return response;
    }

    QNetworkRequest netRequest(url);
    netRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                            request.followRedirects ? QNetworkRequest::NoLessSafeRedirectPolicy
                                                    : QNetworkRequest::ManualRedirectPolicy);
    netRequest.setTransferTimeout(request.timeoutMs);
    for (const auto& header : request.headers)
        netRequest.setRawHeader(header.first, header.second);

    QPointer<QNetworkReply> reply = m_manager->get(netRequest);
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    bool timedOut = false;
    bool tooLarge = false;

    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64 total) {
        // Aborts as soon as either the bytes received or the announced total passes maxBytes, so
        // an oversized answer is refused without downloading all of it.
        if (received > request.maxBytes || total > request.maxBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    deadline.start(request.timeoutMs);
    // A reply that had already finished would not emit finished again, and the loop would then
    // wait for the deadline.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();

    response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    if (tooLarge) {
        response.error = QStringLiteral("The answer is larger than %1 bytes.").arg(request.maxBytes);
    } else if (timedOut || reply->error() == QNetworkReply::OperationCanceledError) {
        // With timeoutMs 2500 the message reads "No answer within 2.5 seconds."
        response.error = QStringLiteral("No answer within %1 seconds.").arg(request.timeoutMs / 1000.0, 0, 'g', 3);
    } else if (response.status != 0 && (response.status < 200 || response.status > 299)) {
        response.body = reply->readAll();
        const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        response.error = QStringLiteral("The server answered with status %1 %2.").arg(response.status).arg(reason);
    } else if (reply->error() != QNetworkReply::NoError) {
        response.body = reply->readAll();
        response.error = reply->errorString();
    } else {
        response.body = reply->readAll();
        response.ok = true;
    }
    reply->deleteLater();
    return response;
}

} // namespace Cinvara
