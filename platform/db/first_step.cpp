#include "first_step.h"

#include "memory_bounds.h"

#include <sqlite3.h>

#include <string>

namespace mireva::db {

namespace {

bool isFileFailure(int rc)
{
    const int primary = rc & 0xFF;
    return primary == SQLITE_FULL || primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN;
}

void setCache(sqlite3 *db, int kib)
{
    const std::string pragma = "PRAGMA cache_size = -" + std::to_string(kib);
    sqlite3_exec(db, pragma.c_str(), nullptr, nullptr, nullptr);
}

// After a failed step the cache stays small until the next small-sort step that succeeds, since
// setting it would clear the connection's error message, which the caller reads.
int stepWith(sqlite3_stmt *stmt, SortMemory sorts)
{
    if (sorts == SortMemory::AsPageCache)
        return sqlite3_step(stmt);
    sqlite3 *db = sqlite3_db_handle(stmt);
    setCache(db, kSortKib);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE)
        setCache(db, kPageCacheKib);
    return rc;
}

} // namespace

int firstStep(sqlite3_stmt *stmt, SortMemory sorts)
{
    if (!sqlite3_stmt_readonly(stmt))
        return sqlite3_step(stmt);
    const int rc = stepWith(stmt, sorts);
    if (!isFileFailure(rc))
        return rc;
    sqlite3_reset(stmt);
    if (sqlite3_exec(sqlite3_db_handle(stmt), "PRAGMA temp_store = MEMORY", nullptr, nullptr,
                     nullptr) != SQLITE_OK)
        return rc;
    return stepWith(stmt, sorts);
}

} // namespace mireva::db
