#include "file_write.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace mireva {

bool writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // write() may only buffer, and commit() renames the file even when its own flush fails:
    // every byte must be on disk before the old file is replaced.
    if (file.write(bytes) != bytes.size() || !file.flush() ||
        file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace mireva

namespace mireva {

namespace {

constexpr qint64 kCopyBlock = 1 << 20;

bool sameContents(QFile &a, QFile &b)
{
    if (a.size() != b.size() || !a.seek(0) || !b.seek(0))
        return false;
    while (!a.atEnd()) {
        const QByteArray left = a.read(kCopyBlock);
        if (left.isEmpty() || b.read(left.size()) != left)
            return false;
    }
    return b.atEnd();
}

} // namespace

bool copyFileVerified(const QString &from, const QString &to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QFileInfo target(to);
    QTemporaryFile copy(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                        QStringLiteral(".XXXXXX"));
    if (!copy.open())
        return false;
    while (!source.atEnd()) {
        const QByteArray block = source.read(kCopyBlock);
        if (block.isEmpty() || copy.write(block) != block.size())
            return false;
    }
    if (!copy.flush() || ::fsync(copy.handle()) != 0 || !sameContents(source, copy) ||
        !givePermissionsOfTarget(copy.fileName(), to))
        return false;
    copy.close();
    if (!renameOver(copy.fileName(), to))
        return false;
    copy.setAutoRemove(false);
    return true;
}

bool renameOver(const QString &from, const QString &to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

namespace {

// The process's umask. The kernel tells it without changing it; umask() itself can only set it,
// and setting it back at once could still let another thread create a file under the other mask.
mode_t currentUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return mode_t(mask & 0777);
            }
        }
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

} // namespace

bool givePermissionsOfTarget(const QString &temporary, const QString &target)
{
    struct stat existing {};
    const mode_t mode = ::stat(QFile::encodeName(target).constData(), &existing) == 0
                            ? existing.st_mode & 07777
                            : 0666 & ~currentUmask();
    return ::chmod(QFile::encodeName(temporary).constData(), mode) == 0;
}

} // namespace mireva
