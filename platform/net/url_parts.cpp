#include "url_parts.h"

#include "core/numbers.h"

namespace mireva::net {

namespace {

// The length of the scheme prefix the address starts with, 0 without one.
int schemeLength(const QString &address)
{
    if (address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive))
        return 7;
    if (address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return 8;
    return 0;
}

// Host and port as written: up to the first "/" after the scheme, or to the end.
QString authority(const QString &address)
{
    const int start = schemeLength(address);
    const int slash = int(address.indexOf(u'/', start));
    return slash < 0 ? address.mid(start) : address.mid(start, slash - start);
}

} // namespace

QString UrlHost(const QString &address)
{
    const QString hostPort = authority(address);
    const int colon = int(hostPort.indexOf(u':'));
    return (colon < 0 ? hostPort : hostPort.left(colon)).toLower();
}

int UrlPort(const QString &address)
{
    const QString hostPort = authority(address);
    const int colon = int(hostPort.indexOf(u':'));
    if (colon < 0)
        return UrlIsHttps(address) ? 443 : 80;
    const qint64 port = truncateToWhole(textToNumber(hostPort.mid(colon + 1)));
    return port < 0 || port > 65535 ? 0 : int(port);
}

QString UrlPath(const QString &address)
{
    // Right after the host part, not by searching for the host's text (a host such as "h" is also
    // found inside "http://").
    const QString path = address.mid(schemeLength(address) + authority(address).size());
    return path.isEmpty() ? QStringLiteral("/") : path;
}

bool UrlIsHttps(const QString &address)
{
    return schemeLength(address) == 8;
}

} // namespace mireva::net
