#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

namespace Cinvara::Test {

// A small HTTP server on 127.0.0.1 that tests start themselves. It answers each path from a table of
// canned responses and records every request it received, so tests can check the exact address the
// program asked for. It runs in the test's own thread: the program's waiting loop serves it.
class FakeHttpServer : public QObject
{
    Q_OBJECT
public:
    struct Response
    {
        int status = 200;
        QByteArray contentType = "application/json; charset=utf-8";
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        int delayMs = 0; // answer after this long
        bool neverAnswer = false; // keep the connection open and say nothing
    };

    struct Request
    {
        QByteArray method;
        QByteArray target; // path and query exactly as sent
        QHash<QByteArray, QByteArray> headers; // names in lower case
    };

    explicit FakeHttpServer(QObject* parent = nullptr);
    ~FakeHttpServer() override;

    bool start();
    QString baseUrl() const; // "http://127.0.0.1:PORT"

    // The answer for a path (the target without its query); "*" answers every path not listed.
    void route(const QByteArray& path, const Response& response);
    // The answer for a whole target, query included; takes precedence over route().
    void routeExact(const QByteArray& target, const Response& response);

    QList<Request> requests;

    static Response json(const QByteArray& body, int status = 200);
    static Response bytes(const QByteArray& body, const QByteArray& contentType, int status = 200);
    static Response redirect(const QByteArray& location, int status = 302);

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const Response& response);

    QTcpServer m_server;
    QHash<QByteArray, Response> m_routes;
    QHash<QByteArray, Response> m_exact;
    QHash<QTcpSocket*, QByteArray> m_buffers;
};

} // namespace Cinvara::Test
