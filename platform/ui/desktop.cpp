/*
 * Checks web addresses and completes local paths, then passes both as URLs through one replaceable
 * opener. The opener is shared by the whole process and read at each call, so a replacement takes
 * effect at once. An empty one means the desktop's own service.
 */
#include "ui/desktop.h"

#include "core/program_folder.h"

#include <QDesktopServices>
#include <QDir>

namespace mireva {

namespace {

UrlOpener &installedOpener()
{
    static UrlOpener opener;
    return opener;
}

bool openUrl(const QUrl &url)
{
    const UrlOpener &opener = installedOpener();
    return opener ? opener(url) : QDesktopServices::openUrl(url);
}

} // namespace

bool isWebAddress(const QString &address)
{
    const QUrl url(address);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == u"http" || scheme == u"https";
}

bool openWebAddress(const QString &address)
{
    if (!isWebAddress(address))
        return false;
    return openUrl(QUrl(address));
}

bool openLocalFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QString absolute =
        QDir::isRelativePath(path) ? QDir(programFolder()).absoluteFilePath(path) : path;
    return openUrl(QUrl::fromLocalFile(QDir::cleanPath(absolute)));
}

void setUrlOpener(UrlOpener opener)
{
    installedOpener() = std::move(opener);
}

// The previous opener is saved before the body replaces it; nested scopes must therefore end in
// reverse order.
ScopedUrlOpener::ScopedUrlOpener(UrlOpener opener) : m_previous(installedOpener())
{
    installedOpener() = std::move(opener);
}

ScopedUrlOpener::~ScopedUrlOpener()
{
    installedOpener() = std::move(m_previous);
}

} // namespace mireva
