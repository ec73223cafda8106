/*
 * Answers test requests over plain sockets in the event loop of the thread that owns it, so the
 * handler runs while the test spins events. Bytes gather per socket until the request is whole;
 * then it is recorded and the handler's reply is sent.
 */
#include "local_http_server.h"

#include <QTcpSocket>

LocalHttpServer::LocalHttpServer(Handler handler) : m_handler(std::move(handler))
{
    connect(&m_server, &QTcpServer::newConnection, this, &LocalHttpServer::onConnection);
    // Port 0 lets the system pick a free port.
    m_server.listen(QHostAddress::LocalHost, 0);
}

QString LocalHttpServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

QByteArray LocalHttpServer::response(int status, const QByteArray &body,
                                     const QByteArray &contentType, bool withLength)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Error");
    out += "\r\nContent-Type: " + contentType + "\r\nConnection: close\r\n";
    // Without a length, closing the connection marks the end of the body.
    if (withLength)
        out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    return out + "\r\n" + body;
}

namespace {

qsizetype contentLength(const QByteArray &head)
{
    for (const QByteArray &line : head.split('\n')) {
        // The lowercased name with its colon is 15 characters long, so mid(15) is the value.
        if (line.toLower().startsWith("content-length:"))
            return line.mid(15).trimmed().toLongLong();
    }
    return 0;
}

} // namespace

void LocalHttpServer::onConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // Lives as long as its socket, whose destroyed signal frees it.
        auto *request = new QByteArray;
        connect(socket, &QObject::destroyed, [request] { delete request; });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, request] {
            *request += socket->readAll();
            const qsizetype headEnd = request->indexOf("\r\n\r\n");
            if (headEnd < 0)
                return;
            // With headEnd 50 and a length of 10, the request is complete at 64 bytes.
            if (request->size() < headEnd + 4 + contentLength(request->left(headEnd)))
                return; // the body is still on its way
            // "GET /d/x HTTP/1.1" gives "/d/x".
            const QByteArray path = request->split(' ').value(1);
            m_requests << *request;
            request->clear();
            m_paths << QString::fromUtf8(path);
            if (const std::optional<QByteArray> reply = m_handler(path)) {
                socket->write(*reply);
                socket->disconnectFromHost();
            }
        });
    }
}
