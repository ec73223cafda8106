#pragma once

// The journal mode the program writes in: the rollback journal, deleted at each commit. The mode
// is a property of the file, so a file made elsewhere in WAL mode stays so until a connection
// sets it back.

struct sqlite3;

namespace mireva::db {

// Sets the rollback-journal mode on `db`, after a read that makes SQLite take the mode from the
// file's header. A file in WAL mode is brought back to it, which needs the file to itself: while
// another connection has it open it stays in WAL mode, without waiting for that. `busyTimeoutMs`
// is the connection's wait for locks, used for the read and restored afterwards. True when the
// mode is now the rollback journal.
bool pinRollbackJournal(sqlite3 *db, int busyTimeoutMs);

} // namespace mireva::db
