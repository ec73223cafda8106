#include "online_backup.h"

#include <QFile>
#include <QThread>

#include <sqlite3.h>

namespace mireva::db {

namespace {

constexpr int kPagesPerStep = 256;
constexpr int kBusyRetries = 100;
constexpr int kBusyWaitMs = 50;

struct Handle {
    sqlite3 *db = nullptr;
    ~Handle() { sqlite3_close_v2(db); }
};

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

QString messageOf(sqlite3 *db, int rc)
{
    return QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
}

} // namespace

bool copyDatabase(const QString &sourcePath, const QString &targetPath,
                  const BackupProgress &progress, QString *error)
{
    Handle source;
    int rc = sqlite3_open_v2(QFile::encodeName(sourcePath).constData(), &source.db,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
        return fail(error, sourcePath + QStringLiteral(": ") + messageOf(source.db, rc));
    Handle target;
    rc = sqlite3_open_v2(QFile::encodeName(targetPath).constData(), &target.db,
                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
        return fail(error, targetPath + QStringLiteral(": ") + messageOf(target.db, rc));

    sqlite3_backup *backup = sqlite3_backup_init(target.db, "main", source.db, "main");
    if (!backup)
        return fail(error, targetPath + QStringLiteral(": ") + messageOf(target.db, 0));
    int busy = 0;
    bool cancelled = false;
    do {
        rc = sqlite3_backup_step(backup, kPagesPerStep);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            if (++busy > kBusyRetries)
                break;
            QThread::msleep(kBusyWaitMs);
            continue;
        }
        const qint64 total = sqlite3_backup_pagecount(backup);
        if (progress && !progress(total - sqlite3_backup_remaining(backup), total))
            cancelled = true;
    } while (!cancelled && (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED));
    const int finished = sqlite3_backup_finish(backup);
    if (cancelled)
        return fail(error, QStringLiteral("cancelled"));
    if (rc != SQLITE_DONE)
        return fail(error,
                    targetPath + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errstr(rc)));
    // A failure of the target's last write (a full disk) shows only here.
    if (finished != SQLITE_OK)
        return fail(error, targetPath + QStringLiteral(": ") + messageOf(target.db, finished));
    return true;
}

} // namespace mireva::db
