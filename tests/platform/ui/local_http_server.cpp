#include "local_http_server.h"

#include <QTcpSocket>

LocalHttpServer::LocalHttpServer(Handler handler) : m_handler(std::move(handler))
{
    connect(&m_server, &QTcpServer::newConnection, this, &LocalHttpServer::onConnection);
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
    if (withLength)
        out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    return out + "\r\n" + body;
}

void LocalHttpServer::onConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        auto *request = new QByteArray;
        connect(socket, &QObject::destroyed, [request] { delete request; });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, request] {
            *request += socket->readAll();
            if (!request->contains("\r\n\r\n") || request->isEmpty())
                return;
            const QByteArray path = request->split(' ').value(1);
            request->clear();
            m_paths << QString::fromUtf8(path);
            if (const std::optional<QByteArray> reply = m_handler(path)) {
                socket->write(*reply);
                socket->disconnectFromHost();
            }
        });
    }
}
