#pragma once

// The parts of a web address as the request helper takes them apart: an address with or without
// "http://" (or "https://"), a host, an optional ":port" and an optional path.

#include <QString>

namespace mireva::net {

// The host in lower case: the text between the scheme (when given) and the first "/", cut before
// the first ":". "WWW.Example.com:8080/a" -> "www.example.com".
QString UrlHost(const QString &address);

// The number after the first ":" of the host part, its fraction cut off (0 when it is no number);
// without a ":" 80, or 443 for an "https://" address.
int UrlPort(const QString &address);

// The address from the first "/" after the host to the end; "/" when there is none.
QString UrlPath(const QString &address);

// True when the address begins with "https://" (letter case ignored).
bool UrlIsHttps(const QString &address);

} // namespace mireva::net
