#include "journal_mode.h"

#include <QByteArray>

#include <sqlite3.h>

namespace mireva::db {

bool pinRollbackJournal(sqlite3 *db, int busyTimeoutMs)
{
    // A read makes the connection take the mode from the file's header, which a backup into it may
    // just have written.
    if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) !=
        SQLITE_OK)
        return false;
    sqlite3_busy_timeout(db, 0);
    sqlite3_stmt *stmt = nullptr;
    bool pinned = false;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode = DELETE", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        const auto *mode = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
        pinned = mode && qstricmp(mode, "delete") == 0;
    }
    sqlite3_finalize(stmt);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    return pinned;
}

} // namespace mireva::db
