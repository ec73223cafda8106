/*
 * Builds a database copy beside its target under a hidden random name and renames it over the
 * target only on commit. copyFrom() clears leftovers first, then reserves a name, locks it and
 * copies into it; commit() or discard() ends that state and releases the lock.
 */
#include "accounts/staged_copy.h"

#include "core/file_write.h"
#include "db/database_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// A temporary copy is held with an exclusive flock while its copy runs; one that can be locked
// belongs to no running copy.

namespace mireva {

namespace {

// Gives -1 both when the file cannot be opened, a symbolic link included, and when the lock is
// held elsewhere. The caller owns the descriptor, and closing it releases the lock.
int lockFile(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The side-file suffix of a file name, "" for a main file.
QString sideSuffix(const QString &fileName)
{
    for (const QString &suffix : db::databaseSideFiles(QString()))
        if (fileName.endsWith(suffix))
            return suffix;
    return {};
}

void removeStaleCopies(const QString &folder)
{
    const QDir dir(folder);
    for (const QString &name :
         dir.entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (!isStagedCopyName(name))
            continue;
        // A side file is traced to its main file: ".a.bak.Ab12Cd-wal" loses four characters and
        // gives ".a.bak.Ab12Cd", whose lock decides for the whole group.
        const QString main = dir.filePath(name.chopped(sideSuffix(name).size()));
        // -2 stands for a main file that is gone, so its orphaned side files are still removed,
        // while -1 skips the group.
        const int fd = QFileInfo::exists(main) ? lockFile(main) : -2;
        if (fd == -1)
            continue; // a copy at work
        db::removeDatabaseFiles(main);
        if (fd >= 0)
            ::close(fd);
    }
}

} // namespace

bool isStagedCopyName(const QString &fileName)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\..+\\.(bak|mdb)\\.[A-Za-z0-9]{6}(-journal|-wal|-shm)?$"));
    return pattern.match(fileName).hasMatch();
}

StagedCopy::StagedCopy(const QString &target) : m_target(target) {}

StagedCopy::~StagedCopy()
{
    discard();
}

db::CopyResult StagedCopy::copyFrom(const QString &source, const db::BackupProgress &progress)
{
    discard();
    const QFileInfo target(m_target);
    removeStaleCopies(target.absolutePath());
    QTemporaryFile reserved(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                            QStringLiteral(".XXXXXX"));
    if (!reserved.open())
        return db::CopyResult::TargetUnwritable;
    // The file must outlive this local object, since the copy is written into it and commit()
    // renames it later.
    reserved.setAutoRemove(false);
    m_temporary = reserved.fileName();
    reserved.close();
    m_lock = lockFile(m_temporary);
    const db::CopyResult result = db::copyDatabase(source, m_temporary, progress);
    if (result != db::CopyResult::Copied)
        discard();
    return result;
}

bool StagedCopy::commit()
{
    if (m_temporary.isEmpty())
        return false;
    // The old target's side files go before the rename, because a journal left beside the new
    // database could be taken for its own. A failed step stops the chain.
    if (!givePermissionsOfTarget(m_temporary, m_target) || !db::removeSideFiles(m_target) ||
        !renameOver(m_temporary, m_target)) {
        discard();
        return false;
    }
    // With the name cleared, the discard() in the destructor finds nothing to remove.
    m_temporary.clear();
    if (m_lock >= 0)
        ::close(m_lock);
    m_lock = -1;
    return true;
}

void StagedCopy::discard()
{
    if (!m_temporary.isEmpty())
        db::removeDatabaseFiles(m_temporary);
    m_temporary.clear();
    if (m_lock >= 0)
        ::close(m_lock);
    m_lock = -1;
}

} // namespace mireva
