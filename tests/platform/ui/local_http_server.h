#pragma once

#include <QByteArray>
#include <QStringList>
#include <QTcpServer>
#include <functional>
#include <optional>

// A tiny HTTP server on 127.0.0.1 (a free port) for tests. Each request gets the raw response
// the handler returns for its path, then the connection closes; no response (nullopt) leaves
// the connection open and silent.
class LocalHttpServer : public QObject {
public:
    using Handler = std::function<std::optional<QByteArray>(const QByteArray &path)>;

    explicit LocalHttpServer(Handler handler);

    bool isListening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }
    QString url(const QString &path) const;
    const QStringList &requestedPaths() const { return m_paths; }
    // Each request as received: request line, header lines and the body its Content-Length names.
    const QList<QByteArray> &requests() const { return m_requests; }
    void close() { m_server.close(); }

    // A complete HTTP/1.1 response.
    static QByteArray response(int status, const QByteArray &body,
                               const QByteArray &contentType = "text/html; charset=utf-8",
                               bool withLength = true);

private:
    void onConnection();

    QTcpServer m_server;
    Handler m_handler;
    QStringList m_paths;
    QList<QByteArray> m_requests;
};
