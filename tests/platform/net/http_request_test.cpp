// The request helper against a real HTTP server on 127.0.0.1; nothing else is contacted.
#include "local_http_server.h"
#include "net/http_request.h"
#include "resident_memory.h"
#include "streaming_http_server.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

namespace mireva::net {
namespace {

QByteArray plain(const QByteArray &body, int status = 200)
{
    return LocalHttpServer::response(status, body, "text/plain");
}

// A server with a few fixed answers.
std::optional<QByteArray> answer(const QByteArray &path)
{
    if (path == "/tongji/mrv/banben.txt")
        return plain("3.02");
    if (path == "/missing")
        return plain("not here", 404);
    if (path == "/to-web")
        return QByteArray("HTTP/1.1 302 Found\r\nLocation: /tongji/mrv/banben.txt\r\n"
                          "Content-Length: 0\r\nConnection: close\r\n\r\n");
    if (path == "/to-file")
        return QByteArray("HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\n"
                          "Content-Length: 0\r\nConnection: close\r\n\r\n");
    if (path == "/to-ftp")
        return QByteArray("HTTP/1.1 302 Found\r\nLocation: ftp://127.0.0.1/x\r\n"
                          "Content-Length: 0\r\nConnection: close\r\n\r\n");
    // A client that uses a proxy puts the full address into the request line, so this answer is
    // given only when the server is used as a proxy.
    if (path.startsWith("http://127.0.0.2"))
        return plain("via proxy");
    if (path == "/form")
        return plain("ok");
    // A path that is not foreseen gets a body that no test expects.
    return plain("?");
}

// Gives the value of the first line with this header name, upper or lower case, or an empty array
// if there is none. The colon is part of the comparison, so "Accept" does not find
// "Accept-Language"; trimmed() takes off the carriage return left by splitting at line feeds.
QByteArray header(const QByteArray &request, const QByteArray &name)
{
    for (const QByteArray &line : request.split('\n'))
        if (line.toLower().startsWith(name.toLower() + ":"))
            return line.mid(name.size() + 1).trimmed();
    return QByteArray();
}

// Compares what the caller gets back in `method` and `headers` with what the server really
// received.
TEST(HttpRequest, GetSendsTheProgramsHeadersAndGivesTheBody)
{
    LocalHttpServer server(answer);
    ASSERT_TRUE(server.isListening());
    const QString address = server.url("/tongji/mrv/banben.txt");
    QString method;
    // Passed in and out: the caller's lines stay in front and the request adds its own after them,
    // so afterwards the string holds both.
    QString headers = "X-Test: 1\r\n";
    QString responseHeaders;
    HttpOptions options;
    options.headers = &headers;
    options.responseHeaders = &responseHeaders;
    EXPECT_EQ(HttpRequest(address, method, options), "3.02");
    // The method was passed empty; it is filled in with the one that was used.
    EXPECT_EQ(method, "GET");
    EXPECT_TRUE(headers.startsWith("X-Test: 1\r\nAccept: image/gif"));
    EXPECT_TRUE(headers.endsWith("Referer: " + address + "\r\nAccept-Language: zh-cn\r\n"));

    ASSERT_EQ(server.requests().size(), 1);
    const QByteArray request = server.requests()[0];
    EXPECT_TRUE(request.startsWith("GET /tongji/mrv/banben.txt HTTP/1.1\r\n"));
    EXPECT_EQ(header(request, "User-Agent"), kHttpUserAgent);
    EXPECT_EQ(header(request, "X-Test"), "1");
    EXPECT_TRUE(header(request, "Accept").startsWith("image/gif, "));
    EXPECT_EQ(header(request, "Referer"), address.toUtf8());
    EXPECT_EQ(header(request, "Accept-Language"), "zh-cn");

    EXPECT_TRUE(responseHeaders.startsWith("HTTP/1.1 200 OK\r\n"));
    EXPECT_TRUE(responseHeaders.contains("Content-Type: text/plain\r\n"));
    // The header block is given with its status line and with the blank line that ends it.
    EXPECT_TRUE(responseHeaders.endsWith("\r\n\r\n"));
}

// The method is written in lower case on purpose: the request line has to say POST while the
// caller's string stays "post".
TEST(HttpRequest, PostSendsTheBodyWithItsLength)
{
    LocalHttpServer server(answer);
    QString method = "post";
    QString headers;
    HttpOptions options;
    options.headers = &headers;
    // Nine bytes, which is the Content-Length expected below. The "%E4" is encoded already and has
    // to arrive as it is, not encoded a second time.
    options.body = "a=1&b=%E4";
    EXPECT_EQ(HttpRequest(server.url("/form"), method, options), "ok");
    EXPECT_EQ(method, "post");
    EXPECT_TRUE(headers.endsWith("Content-Type: application/x-www-form-urlencoded\r\n"
                                 "Content-Length: 9\r\n"));
    ASSERT_EQ(server.requests().size(), 1);
    const QByteArray request = server.requests()[0];
    EXPECT_TRUE(request.startsWith("POST /form HTTP/1.1\r\n"));
    EXPECT_EQ(header(request, "Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(header(request, "Content-Length"), "9");
    // The length is named in the helper's own headers and must still be sent only once.
    EXPECT_EQ(request.count("Content-Length:"), 1);
    EXPECT_TRUE(request.endsWith("\r\n\r\na=1&b=%E4"));
}

// The status code is not looked at; redirects are followed only to http and https; addresses that
// are not http give nothing.
TEST(HttpRequest, BodiesRedirectsAndFailures)
{
    LocalHttpServer server(answer);
    // The empty bodies are the refusals: redirects to file and ftp, an ftp address, port 0 and an
    // address without a host. The body of the 404 answer is returned like any other.
    const struct {
        QString address;
        QByteArray body;
    } cases[] = {
        {server.url("/missing"), "not here"},
        {server.url("/to-web"), "3.02"},
        {server.url("/to-file"), ""},
        {server.url("/to-ftp"), ""},
        {QString("127.0.0.1:%1/missing").arg(server.port()), "not here"}, // without "http://"
        {"ftp://127.0.0.1/x", ""},
        {"http://127.0.0.1:0/x", ""},
        {"http:///x", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        QString method = "GET";
        EXPECT_EQ(HttpRequest(c.address, method), c.body);
    }
    // A path that does not start with a slash would be a full address, as sent to a proxy.
    for (const QString &path : server.requestedPaths())
        EXPECT_TRUE(path.startsWith('/')) << path.toStdString();

    // A port on which nobody listens.
    const QString closed = server.url("/tongji/mrv/banben.txt");
    // The address is taken while the server is listening, because it holds the port; after the
    // close a connection to that port finds nobody.
    server.close();
    QString method;
    EXPECT_EQ(HttpRequest(closed, method), "");
}

TEST(HttpRequest, ThroughAProxy)
{
    LocalHttpServer proxy(answer);
    QString method;
    HttpOptions options;
    options.proxy = QString("127.0.0.1:%1").arg(proxy.port());
    EXPECT_EQ(HttpRequest("http://127.0.0.2:9/tongji/mrv/banben.txt", method, options),
              "via proxy");
    // The proxy saw the full address with its host and port, and the body was its own, so the
    // answer did not come from the host named there.
    EXPECT_EQ(proxy.requestedPaths(), QStringList({"http://127.0.0.2:9/tongji/mrv/banben.txt"}));
}

// A server that accepts and never answers is given up after the time-out; meanwhile the calling
// thread's events keep being processed.
TEST(HttpRequest, SilentServerIsGivenUpAfterTheTimeOut)
{
    // No value as the answer keeps the server silent after it has taken the request.
    LocalHttpServer silent([](const QByteArray &) { return std::nullopt; });
    // At one tick in 20 ms a wait of 400 ms has room for about 20. Five are enough to show that
    // events were handled and leave slack for a busy machine; a blocked thread would give none.
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(20);
    QElapsedTimer clock;
    clock.start();
    QString method;
    HttpOptions options;
    options.timeoutMs = 400;
    EXPECT_EQ(HttpRequest(silent.url("/tongji/mrv/banben.txt"), method, options), "");
    EXPECT_GE(clock.elapsed(), 300); // Qt's timer is not exact
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_GE(ticks, 5);
    // One request only: after the time-out it is not sent again.
    EXPECT_EQ(silent.requestedPaths(), QStringList({"/tongji/mrv/banben.txt"}));

    // A stop request ends the wait well before the time-out.
    clock.restart();
    // With a minute as the time-out, an end within a second can only come from the stop request,
    // which turns true 100 ms after the clock was restarted.
    options.timeoutMs = 60000;
    options.stopRequested = [&clock] { return clock.elapsed() > 100; };
    EXPECT_EQ(HttpRequest(silent.url("/x"), method, options), "");
    EXPECT_LT(clock.elapsed(), 1000);
}

// Bodies that would never end, or end only after hundreds of megabytes, are read up to the bound
// and the connection closed; a body that trickles in without pause ends with the whole exchange's
// time bound although the idle time-out never comes. Each ends within its bound in time and in
// memory (the peak resident growth of the process during the request).
TEST(HttpRequest, BodiesAreBoundedInSizeAndTime)
{
    using namespace std::chrono_literals;
    // Without a Content-Length the body lasts until the connection closes, so the client cannot
    // know beforehand how much will come.
    const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n";
    // In each case one bound is meant to end the request. The trickling body brings about 100
    // bytes in its 1,000 ms, far below the size bound, so only the total time can stop it; the
    // short body of 5 bytes stays under its bound of 16 and has to arrive whole.
    const struct {
        const char *name;
        StreamingHttpServer::Body body;
        qint64 maxBodyBytes;
        int totalTimeoutMs;
        qint64 expectedBytes; // -1: some, fewer than the bound
        qint64 maxElapsedMs;
    } cases[] = {
        {"endless, the default bound",
         {head},
         kHttpMaxBodyBytes,
         kHttpTotalTimeoutMs,
         kHttpMaxBodyBytes,
         5000},
        {"endless, a small bound", {head}, 16, kHttpTotalTimeoutMs, 16, 3000},
        {"300 MB with a length",
         {"HTTP/1.1 200 OK\r\nContent-Length: 300000000\r\n\r\n", 300'000'000},
         kHttpMaxBodyBytes,
         kHttpTotalTimeoutMs,
         kHttpMaxBodyBytes,
         5000},
        {"a byte every 10 ms", {head, -1, 1, 10ms}, kHttpMaxBodyBytes, 1000, -1, 3000},
        {"a short body", {head, 5}, 16, kHttpTotalTimeoutMs, 5, 3000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        StreamingHttpServer server(c.body);
        ASSERT_TRUE(server.isListening());
        HttpOptions options;
        // The idle time-out is far longer than any time allowed below, so it cannot be what ends a
        // request.
        options.timeoutMs = 60000;
        options.maxBodyBytes = c.maxBodyBytes;
        options.totalTimeoutMs = c.totalTimeoutMs;
        QString method;
        // The peak is reset for each case, or the growth measured would include that of an earlier
        // one.
        ASSERT_TRUE(test::resetResidentPeak());
        const qint64 before = test::residentKilobytes("VmRSS");
        QElapsedTimer clock;
        clock.start();
        const QByteArray body = HttpRequest(server.url("/x"), method, options);
        const qint64 elapsed = clock.elapsed();
        // VmHWM is the peak since the reset and VmRSS the size before the request. 48 MB is far
        // less than the 300 MB announced in one case, so a body held whole before being cut would
        // exceed it.
        EXPECT_LT(test::residentKilobytes("VmHWM") - before, 48 * 1024) << "kilobytes";
        EXPECT_LT(elapsed, c.maxElapsedMs);
        if (c.expectedBytes >= 0) {
            EXPECT_EQ(body.size(), c.expectedBytes);
        } else {
            // The body must have run for nearly the whole time allowed; 100 ms are granted for
            // timers that are not exact.
            EXPECT_GE(elapsed, c.totalTimeoutMs - 100);
            EXPECT_GT(body.size(), 0);
            EXPECT_LT(body.size(), c.maxBodyBytes);
        }
        // The server fills its bodies with the digit 9, so a body cut at the bound must hold
        // nothing else, such as bytes of the headers.
        EXPECT_EQ(body, QByteArray(body.size(), '9'));
    }
}

} // namespace
} // namespace mireva::net
