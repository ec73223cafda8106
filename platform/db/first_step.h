#pragma once

struct sqlite3_stmt;

namespace mireva::db {

// The first step of a reading statement, where SQLite sets up its sorts: it runs with the page
// cache at kSortKib, which bounds each sort's memory, and the cache is set back after, so a
// large sort goes through temporary files. When those cannot be written (a full or unwritable
// temporary folder), the connection sorts in memory from then on and the statement runs again,
// so that a list still shows.
int firstStep(sqlite3_stmt *stmt);

} // namespace mireva::db
