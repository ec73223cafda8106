#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

// An HTTP server on 127.0.0.1 (a free port) on a thread of its own, for the bounds of a client:
// each connection gets the head, then the body is written in pieces of `piece` bytes, one every
// `pause`, until `bodyBytes` are sent (none: without end), the client closes, or the server is
// destroyed. The client's own event loop is never needed to feed it.
class StreamingHttpServer {
public:
    struct Body {
        QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n";
        qint64 bodyBytes = -1; // -1: without end
        int piece = 64 * 1024;
        std::chrono::milliseconds pause{0};
    };

    explicit StreamingHttpServer(Body body);
    ~StreamingHttpServer();
    StreamingHttpServer(const StreamingHttpServer &) = delete;
    StreamingHttpServer &operator=(const StreamingHttpServer &) = delete;

    bool isListening() const { return m_listener >= 0; }
    QString url(const QString &path) const;
    // Body bytes written so far, over all connections.
    qint64 sentBytes() const { return m_sent; }

private:
    void serve();
    void stream(int connection);

    Body m_body;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_sent{0};
    std::thread m_thread;
};
