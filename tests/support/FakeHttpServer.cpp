/*
 * Serves canned HTTP answers to tests over local TCP connections. Each socket gets a byte buffer
 * in m_buffers; onReadyRead cuts complete request heads out of it, records each as a Request, and
 * picks a Response from the exact-target table, then the path table, then the "*" entry. answer()
 * sends that response at once, after a timer, or never. start() must succeed before baseUrl()
 * gives a usable port.
 */
#include "FakeHttpServer.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace Cinvara::Test {

FakeHttpServer::FakeHttpServer(QObject* parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &FakeHttpServer::onNewConnection);
}

FakeHttpServer::~FakeHttpServer()
{
    // The connections are children of the listening server; they must not call back into this object
    // while its members are being destroyed.
    const auto sockets = m_server.findChildren<QTcpSocket*>();
    for (QTcpSocket* socket : sockets) {
        socket->disconnect(this);
        socket->abort();
        delete socket;
    }
    m_server.close();
}

bool FakeHttpServer::start()
{
    // Port 0 lets the system pick a free port, which serverPort() then reports.
    return m_server.listen(QHostAddress::LocalHost, 0);
}

QString FakeHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

void FakeHttpServer::route(const QByteArray& path, const Response& response)
{
    m_routes.insert(path, response);
}

void FakeHttpServer::routeExact(const QByteArray& target, const Response& response)
{
    m_exact.insert(target, response);
}

FakeHttpServer::Response FakeHttpServer::json(const QByteArray& body, int status)
{
    Response r;
    r.status = status;
    r.body = body;
    return r;
}

FakeHttpServer::Response FakeHttpServer::bytes(const QByteArray& body, const QByteArray& contentType, int status)
{
    Response r;
    r.status = status;
    r.body = body;
    r.contentType = contentType;
    return r;
}

FakeHttpServer::Response FakeHttpServer::redirect(const QByteArray& location, int status)
{
    Response r;
    r.status = status;
    r.contentType = "text/html";
    r.headers.append({"Location", location});
    return r;
}

void FakeHttpServer::onNewConnection()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        // Dropping the buffer here keeps m_buffers from holding the address of a deleted socket.
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

void FakeHttpServer::onReadyRead(QTcpSocket* socket)
{
    // Bytes accumulate per socket across readyRead calls, so a head split over two packets is
    // parsed only once its blank line arrives.
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();
    // GET requests carry no body: a request is complete at its blank line.
    for (qsizetype end = buffer.indexOf("\r\n\r\n"); end >= 0; end = buffer.indexOf("\r\n\r\n")) {
        const QByteArray head = buffer.left(end);
        // Removes the head and its four-byte blank line, so a further request sent in the same
        // chunk is next at the front.
        buffer.remove(0, end + 4);
        const QList<QByteArray> lines = head.split('\n');
        // A line such as "GET /a?b=1 HTTP/1.1" gives method "GET" and target "/a?b=1"; trimmed()
        // removes the '\r' left by splitting on '\n'.
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        Request request;
        request.method = requestLine.value(0);
        request.target = requestLine.value(1);
        for (int i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const qsizetype colon = line.indexOf(':');
            // Lines without a colon, or starting with one, are skipped; a repeated header name
            // keeps its last value.
            if (colon > 0)
                request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
        }
        requests.append(request);

        // The query is cut off: "/a?b=1" routes as "/a", and a target without '?' routes whole.
        const QByteArray path =
            request.target.left(request.target.indexOf('?') >= 0 ? request.target.indexOf('?') : request.target.size());
        Response response;
        if (m_exact.contains(request.target))
            response = m_exact.value(request.target);
        else if (m_routes.contains(path))
            response = m_routes.value(path);
        else if (m_routes.contains("*"))
            response = m_routes.value("*");
        else
            response = bytes("not found", "text/plain", 404);

        // The request stays recorded but gets no reply; the loop goes on with any further request
        // in the buffer.
        if (response.neverAnswer)
            continue;
        if (response.delayMs > 0) {
            // The socket may disconnect and be deleted before the timer fires; the guard then
            // reads null and nothing is written.
            QPointer<QTcpSocket> guard(socket);
            QTimer::singleShot(response.delayMs, this, [this, guard, response] {
                if (guard)
                    answer(guard, response);
            });
        } else {
            answer(socket, response);
        }
    }
}

void FakeHttpServer::answer(QTcpSocket* socket, const Response& response)
{
    // Content-Length comes from the body, so the client can find the end of each reply on the
    // kept-alive connection.
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + " Fake\r\n";
    out += "Content-Type: " + response.contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    for (const auto& header : response.headers)
        out += header.first + ": " + header.second + "\r\n";
    out += "Connection: keep-alive\r\n\r\n";
    socket->write(out);
    socket->write(response.body);
}

} // namespace Cinvara::Test
