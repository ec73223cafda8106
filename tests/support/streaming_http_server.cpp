/*
 * Serves one connection at a time on a worker thread: serve accepts, and stream reads the request
 * head and writes the response. Socket waits go through waitFor, which looks at the stop flag
 * between polls of 20 ms, so that the destructor can join the thread. The stop flag and the byte
 * count are shared between threads and atomic; the other members are set before the thread starts
 * and stay unchanged until it is joined.
 */
#include "streaming_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace {

constexpr int kPollMs = 20;

// Waits until the descriptor is ready for `events` or the stop flag is set; false on stop.
bool waitFor(int fd, short events, const std::atomic<bool> &stop)
{
    while (!stop) {
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, kPollMs);
        // Also true for a hang-up or an error on the socket, which the caller's next recv or send
        // then reports.
        if (n > 0)
            return true;
        if (n < 0)
            return false;
    }
    return false;
}

} // namespace

StreamingHttpServer::StreamingHttpServer(Body body) : m_body(std::move(body))
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, which getsockname reads back for url().
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(fd, 4) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        if (fd >= 0)
            ::close(fd);
        return;
    }
    m_listener = fd;
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { serve(); });
}

StreamingHttpServer::~StreamingHttpServer()
{
    // The order matters: the thread polls the listener until it is joined, so the descriptor may
    // be closed only afterwards.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        ::close(m_listener);
}

QString StreamingHttpServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path);
}

void StreamingHttpServer::serve()
{
    while (waitFor(m_listener, POLLIN, m_stop)) {
        const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        stream(connection);
        ::close(connection);
    }
}

void StreamingHttpServer::stream(int connection)
{
    // The request's head, up to its empty line.
    QByteArray request;
    char buffer[4096];
    // The search covers all bytes received so far, so an empty line split over two reads is found.
    while (!request.contains("\r\n\r\n") && waitFor(connection, POLLIN, m_stop)) {
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0)
            return;
        request.append(buffer, n);
    }
    const auto send = [&](const char *data, qint64 size) {
        while (size > 0) {
            if (!waitFor(connection, POLLOUT, m_stop))
                return false;
            // Without MSG_NOSIGNAL, a client that has closed the connection would raise SIGPIPE,
            // which ends the process by default.
            const ssize_t n = ::send(connection, data, size_t(size), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            data += n;
            size -= n;
        }
        return true;
    };
    if (!send(m_body.head.constData(), m_body.head.size()))
        return;
    // At least one byte, since an empty piece would never bring the loop below to its end.
    const QByteArray piece(std::max(m_body.piece, 1), '9');
    // 150000 bytes in pieces of 65536 go out as 65536, 65536 and 18928; a negative count is never
    // reduced and so never reaches 0.
    for (qint64 left = m_body.bodyBytes; left != 0 && !m_stop;) {
        const qint64 size = left < 0 ? piece.size() : std::min<qint64>(left, piece.size());
        if (!send(piece.constData(), size))
            return;
        m_sent += size;
        if (left > 0)
            left -= size;
        if (m_body.pause.count() > 0)
            std::this_thread::sleep_for(m_body.pause);
    }
}
