#include "first_step.h"

#include <sqlite3.h>

namespace mireva::db {

namespace {

bool isFileFailure(int rc)
{
    const int primary = rc & 0xFF;
    return primary == SQLITE_FULL || primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN;
}

} // namespace

int firstStep(sqlite3_stmt *stmt)
{
    const int rc = sqlite3_step(stmt);
    if (!isFileFailure(rc) || !sqlite3_stmt_readonly(stmt))
        return rc;
    sqlite3_reset(stmt);
    if (sqlite3_exec(sqlite3_db_handle(stmt), "PRAGMA temp_store = MEMORY", nullptr, nullptr,
                     nullptr) != SQLITE_OK)
        return rc;
    return sqlite3_step(stmt);
}

} // namespace mireva::db
