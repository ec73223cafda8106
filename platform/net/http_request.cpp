#include "http_request.h"

#include "url_parts.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace mireva::net {

namespace {

constexpr int kStopPollMs = 50;
constexpr int kMaxRedirects = 10;

void appendUnlessNamed(QString &headers, const QString &name, const QString &line)
{
    if (!headers.contains(name, Qt::CaseInsensitive))
        headers += line + QStringLiteral("\r\n");
}

// The header lines of the text as name and value; lines without a name are skipped.
void setHeaderLines(QNetworkRequest &request, const QString &headers)
{
    for (const QString &line : headers.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const int colon = int(line.indexOf(u':'));
        if (colon <= 0)
            continue;
        request.setRawHeader(line.left(colon).trimmed().toUtf8(),
                             line.mid(colon + 1).trimmed().toUtf8());
    }
}

QString rawResponseHeaders(const QNetworkReply &reply)
{
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 0)
        return QString();
    QString text = QStringLiteral("HTTP/1.1 %1 %2\r\n")
                       .arg(status)
                       .arg(reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    for (const auto &[name, value] : reply.rawHeaderPairs())
        text += QString::fromUtf8(name) + QStringLiteral(": ") + QString::fromUtf8(value) +
                QStringLiteral("\r\n");
    return text + QStringLiteral("\r\n");
}

bool isWebScheme(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

} // namespace

void NormalizeHttpMethod(QString &method)
{
    if (method.toUpper() != QLatin1String("POST"))
        method = QStringLiteral("GET");
}

void AppendDefaultHeaders(QString &headers, const QString &address)
{
    appendUnlessNamed(headers, QStringLiteral("Accept: "),
                      QStringLiteral("Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, "
                                     "application/x-shockwave-flash, application/vnd.ms-excel, "
                                     "application/vnd.ms-powerpoint, application/msword, */*"));
    appendUnlessNamed(headers, QStringLiteral("Referer: "), QStringLiteral("Referer: ") + address);
    appendUnlessNamed(headers, QStringLiteral("Accept-Language: "),
                      QStringLiteral("Accept-Language: zh-cn"));
}

void AppendPostHeaders(QString &headers, const QByteArray &body)
{
    headers += QStringLiteral("Content-Type: application/x-www-form-urlencoded\r\n");
    headers += QStringLiteral("Content-Length: %1\r\n").arg(body.size());
}

QByteArray HttpRequest(const QString &address, QString &method, const HttpOptions &options)
{
    const QString host = UrlHost(address);
    const int port = UrlPort(address);
    const QUrl url(
        QStringLiteral("%1://%2:%3%4")
            .arg(UrlIsHttps(address) ? QStringLiteral("https") : QStringLiteral("http"), host)
            .arg(port)
            .arg(UrlPath(address)),
        QUrl::StrictMode);
    if (host.isEmpty() || port <= 0 || !url.isValid() || url.host() != host)
        return QByteArray();

    NormalizeHttpMethod(method);
    QString ownHeaders;
    QString &headers = options.headers ? *options.headers : ownHeaders;
    AppendDefaultHeaders(headers, address);
    const bool get = method == QLatin1String("GET");
    if (!get && !options.body.isEmpty())
        AppendPostHeaders(headers, options.body);

    QNetworkAccessManager manager;
    if (options.proxy)
        manager.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, UrlHost(*options.proxy),
                                       quint16(UrlPort(*options.proxy))));
    else
        manager.setProxy(QNetworkProxy::NoProxy);

    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QString::fromLatin1(kHttpUserAgent));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    request.setTransferTimeout(options.timeoutMs);
    setHeaderLines(request, headers);

    QNetworkReply *reply = get ? manager.get(request) : manager.post(request, options.body);
    // The body is taken as it arrives, and no more of it than the bound is ever held: the reply
    // buffers at most that much, and the connection is closed once the bound is reached.
    const qint64 maxBytes = std::max<qint64>(options.maxBodyBytes, 0);
    reply->setReadBufferSize(maxBytes + 1);
    QByteArray body;
    const auto take = [reply, &body, maxBytes] {
        if (!reply->isOpen())
            return;
        body += reply->read(maxBytes - body.size() + 1);
        if (body.size() > maxBytes) {
            body.truncate(maxBytes);
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::readyRead, reply, take);
    bool refused = false;
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, &refused](const QUrl &to) {
        if (isWebScheme(to)) {
            emit reply->redirectAllowed();
        } else {
            refused = true;
            reply->abort();
        }
    });

    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer whole;
    whole.setSingleShot(true);
    whole.setTimerType(Qt::PreciseTimer);
    QObject::connect(&whole, &QTimer::timeout, reply, &QNetworkReply::abort);
    whole.start(std::max(options.totalTimeoutMs, 0));
    QTimer poll;
    bool stopped = false;
    if (options.stopRequested) {
        QObject::connect(&poll, &QTimer::timeout, reply, [&] {
            if (!stopped && options.stopRequested()) {
                stopped = true;
                reply->abort();
            }
        });
        poll.start(kStopPollMs);
    }
    if (!reply->isFinished())
        loop.exec();
    poll.stop();
    whole.stop();

    take();
    if (options.responseHeaders)
        *options.responseHeaders = rawResponseHeaders(*reply);
    delete reply;
    return refused || stopped ? QByteArray() : body;
}

} // namespace mireva::net
