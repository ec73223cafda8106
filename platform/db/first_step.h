#pragma once

struct sqlite3_stmt;

namespace mireva::db {

// The first step of a reading statement. The connections keep little sort memory, so a large
// sort goes through temporary files; when those cannot be written (a full or unwritable
// temporary folder), the connection sorts in memory from then on and the statement runs again,
// so that a list still shows.
int firstStep(sqlite3_stmt *stmt);

} // namespace mireva::db
