#pragma once

// A small HTTP client for one request at a time, on Qt Network: the program's own user agent and
// default header lines, no cache, a time-out, an optional HTTP proxy and, on request, the raw
// response headers. The caller's thread waits for the answer while its events keep being
// processed, so it may run on the user-interface thread or on a thread of its own.

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace mireva::net {

inline constexpr int kHttpTimeoutMs = 18000;
// The bounds of every exchange unless the caller narrows them: its whole duration and the body's
// bytes kept.
inline constexpr int kHttpTotalTimeoutMs = 30000;
inline constexpr qint64 kHttpMaxBodyBytes = 1 << 20;
inline constexpr char kHttpUserAgent[] = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";

// The optional arguments of HttpRequest().
struct HttpOptions {
    // Proxy address ("host:port"): the request goes through that HTTP proxy; none: direct, never
    // through a proxy of the system.
    std::optional<QString> proxy;
    // Extra request header lines, each ended by "\r\n"; the default lines are appended to it.
    QString *headers = nullptr;
    // The body of a POST.
    QByteArray body;
    // When given: receives the status line and the response header lines, each ended by "\r\n".
    QString *responseHeaders = nullptr;
    // Given up when nothing arrives (or can be sent) for this long: connection, sending, reading.
    int timeoutMs = kHttpTimeoutMs;
    // Given up when the whole exchange, redirects included, has taken this long, however steadily
    // bytes arrive.
    int totalTimeoutMs = kHttpTotalTimeoutMs;
    // At most this many bytes of the body are read; a longer body is cut there and the
    // connection closed.
    qint64 maxBodyBytes = kHttpMaxBodyBytes;
    // Polled while waiting; true abandons the request (the result is then empty).
    std::function<bool()> stopRequested;
};

// "POST" in any letter case stays as it is; anything else becomes "GET".
void NormalizeHttpMethod(QString &method);

// Appends each default header line whose name the text does not hold yet (anywhere, letter case
// ignored): "Accept: ...", "Referer: " + address, "Accept-Language: zh-cn".
void AppendDefaultHeaders(QString &headers, const QString &address);

// Appends the form content type and the body's length in bytes, whatever the text holds.
void AppendPostHeaders(QString &headers, const QByteArray &body);

// Sends one request to `address` and returns the response body, whatever the status code. The
// method follows NormalizeHttpMethod() (in the caller's variable); a POST with a body gets
// AppendPostHeaders(). Redirects are followed only to http and https addresses. Empty when the
// address is no http or https address with a host and a port, when nothing could be sent, when a
// redirect leads elsewhere and when the request was stopped; a time-out (idle or whole) or a broken
// connection gives what was read until then, and a body over the bound its first bytes.
QByteArray HttpRequest(const QString &address, QString &method, const HttpOptions &options = {});

} // namespace mireva::net
