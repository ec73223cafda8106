/*
 * Copies one SQLite database into another through the backup API, in steps, so that progress can
 * be reported and the copy cancelled between them. copyDatabase() opens the source under a read
 * transaction, opens the target, steps until done, cancelled, failed or locked for too long, and
 * then maps SQLite's code to a CopyResult. The backup is finished before any result is returned,
 * and the target's journal mode is set last, since the copied header brings the source's mode with
 * it.
 */
#include "online_backup.h"

#include "journal_mode.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <sqlite3.h>

namespace mireva::db {

namespace {

// Progress is told and cancelling possible once per this many pages, 1 MiB at 4096-byte pages.
constexpr int kPagesPerStep = 256;
// How long a lock of another program is waited for, at the start and at each step.
constexpr int kBusyWaitMs = 5000;
constexpr int kBusyRetryMs = 50;
constexpr int kTargetTimeoutMs = 5000;

// Closes its connection on each return path; closing a null handle does nothing.
struct Handle {
    sqlite3 *db = nullptr;
    ~Handle() { sqlite3_close_v2(db); }
};

CopyResult fail(QString *error, CopyResult result, const QString &path, const QString &reason)
{
    if (error)
        *error = path + QStringLiteral(": ") + reason;
    return result;
}

QString messageOf(sqlite3 *db, int rc)
{
    return QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
}

// The low byte is the primary code, so extended codes match too: SQLITE_BUSY_SNAPSHOT is 517, and
// 517 & 0xff is 5, SQLITE_BUSY.
bool isBusy(int rc)
{
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

int openSource(Handle &source, const QString &path)
{
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &source.db,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    // Set before BEGIN, which takes no lock itself; the SELECT after it takes the read lock and
    // may have to wait.
    sqlite3_busy_timeout(source.db, kBusyWaitMs);
    // One read transaction for the whole copy.
    return sqlite3_exec(source.db, "BEGIN; SELECT count(*) FROM sqlite_master;", nullptr, nullptr,
                        nullptr);
}

} // namespace

CopyResult copyDatabase(const QString &sourcePath, const QString &targetPath,
                        const BackupProgress &progress, QString *error)
{
    Handle source;
    int rc = openSource(source, sourcePath);
    if (rc != SQLITE_OK)
        return fail(error, isBusy(rc) ? CopyResult::Busy : CopyResult::SourceUnreadable, sourcePath,
                    messageOf(source.db, rc));
    Handle target;
    rc = sqlite3_open_v2(QFile::encodeName(targetPath).constData(), &target.db,
                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
        return fail(error, CopyResult::TargetUnwritable, targetPath, messageOf(target.db, rc));
    sqlite3_busy_timeout(target.db, kTargetTimeoutMs);

    sqlite3_backup *backup = sqlite3_backup_init(target.db, "main", source.db, "main");
    if (!backup)
        return fail(error, CopyResult::TargetUnwritable, targetPath, messageOf(target.db, 0));
    // Invalid while no lock is being met; started at the first busy step.
    QElapsedTimer busySince;
    bool cancelled = false;
    do {
        rc = sqlite3_backup_step(backup, kPagesPerStep);
        if (isBusy(rc)) {
            if (!busySince.isValid())
                busySince.start();
            else if (busySince.hasExpired(kBusyWaitMs))
                break;
            QThread::msleep(kBusyRetryMs);
            // In a do-while loop this goes to the condition, where the busy code keeps the loop
            // running.
            continue;
        }
        // A step that got through ends the busy spell, so the limit applies to each unbroken spell
        // and not to the whole copy.
        busySince.invalidate();
        const qint64 total = sqlite3_backup_pagecount(backup);
        // With 1000 pages, the first step leaves 744 remaining and reports 256 of 1000.
        if (progress && !progress(total - sqlite3_backup_remaining(backup), total))
            cancelled = true;
    } while (!cancelled && (rc == SQLITE_OK || isBusy(rc)));
    // Needed on every outcome: it frees the backup and rolls back a target transaction still open,
    // before the connections close.
    const int finished = sqlite3_backup_finish(backup);
    sqlite3_exec(source.db, "COMMIT", nullptr, nullptr, nullptr);
    // Tested first, because a cancelled copy usually still has SQLITE_OK in rc.
    if (cancelled)
        return fail(error, CopyResult::Cancelled, targetPath, QStringLiteral("cancelled"));
    if (isBusy(rc))
        return fail(error, CopyResult::Busy, targetPath, QString::fromUtf8(sqlite3_errstr(rc)));
    if (rc != SQLITE_DONE) {
        // A page of the source that does not read fails the step as it fails the source.
        const bool sourceFault = (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB;
        return fail(error,
                    sourceFault ? CopyResult::SourceUnreadable : CopyResult::TargetUnwritable,
                    targetPath, QString::fromUtf8(sqlite3_errstr(rc)));
    }
    // A failure of the target's last write (a full disk) shows only here.
    if (finished != SQLITE_OK)
        return fail(error, CopyResult::TargetUnwritable, targetPath,
                    messageOf(target.db, finished));
    // The copy has the source's mode in its header.
    if (!pinRollbackJournal(target.db, kTargetTimeoutMs))
        return fail(error, CopyResult::TargetUnwritable, targetPath, messageOf(target.db, 0));
    return CopyResult::Copied;
}

} // namespace mireva::db
