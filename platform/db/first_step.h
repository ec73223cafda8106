#pragma once

struct sqlite3_stmt;

namespace mireva::db {

// How much memory the sorts of a statement may keep. A fill streams its rows into a grid beside
// the sorts, so it asks for small ones: its first step, where SQLite sets its sorts up, runs with
// the page cache at kSortKib, which bounds each sort, and the cache is set back after. A record
// set keeps its whole result anyway and sorts as large as the page cache.
enum class SortMemory { AsPageCache, Small };

// The first step of a statement. A large sort of a reading statement goes through temporary
// files; when those cannot be written (a full or unwritable temporary folder), the connection
// sorts in memory from then on and the statement runs again, so that a list still shows.
int firstStep(sqlite3_stmt *stmt, SortMemory sorts);

} // namespace mireva::db
