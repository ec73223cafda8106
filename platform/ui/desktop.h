#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace mireva {

// True for an absolute http or https address with a host (scheme in any letter case).
bool isWebAddress(const QString &address);

// Opens an http or https address with the desktop's browser; any other address is refused
// (false, nothing is started). True when the desktop accepted it.
bool openWebAddress(const QString &address);

// Opens a local file with the program the desktop associates with it. A relative path is taken
// inside the program folder. False for an empty path or when the desktop refused.
bool openLocalFile(const QString &path);

// What actually hands a URL to the desktop (QDesktopServices::openUrl unless replaced). Tests
// install their own so no browser is started.
using UrlOpener = std::function<bool(const QUrl &url)>;
// Installs an opener; an empty one restores the desktop's.
void setUrlOpener(UrlOpener opener);

// Installs an opener for the lifetime of the object and restores the previous one afterwards.
class ScopedUrlOpener {
public:
    explicit ScopedUrlOpener(UrlOpener opener);
    ~ScopedUrlOpener();
    ScopedUrlOpener(const ScopedUrlOpener &) = delete;
    ScopedUrlOpener &operator=(const ScopedUrlOpener &) = delete;

private:
    UrlOpener m_previous;
};

} // namespace mireva
