#include "accounts/account_set_use.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// The mark is a shared flock on the file. SQLite locks byte ranges with fcntl only while it reads
// or writes, so an idle open connection shows only through this mark.

namespace mireva {

namespace {

int openForLock(const QString &path)
{
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}

// Whether the open file `fd` is the file at `path`.
bool sameFile(int fd, const QString &path)
{
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

} // namespace

AccountSetMark markAccountSetInUse(const QString &path)
{
    static QHash<QString, int> marks; // kept open for the rest of the run
    const QString key = QFileInfo(path).canonicalFilePath();
    if (key.isEmpty())
        return AccountSetMark::NoFile;
    if (marks.contains(key)) {
        if (sameFile(marks.value(key), key))
            return AccountSetMark::Marked;
        // A restore put another file in its place: the mark moves to it.
        ::close(marks.take(key));
    }
    const int fd = openForLock(key);
    if (fd < 0)
        return AccountSetMark::NoFile;
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        // A file system without such locks has no mark to take.
        return held ? AccountSetMark::BeingDeleted : AccountSetMark::Marked;
    }
    marks.insert(key, fd);
    return AccountSetMark::Marked;
}

SoleAccountSetUse::SoleAccountSetUse(const QString &path) : m_fd(openForLock(path))
{
    if (m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) != 0)
        m_usedElsewhere = errno == EWOULDBLOCK;
}

SoleAccountSetUse::~SoleAccountSetUse()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace mireva
