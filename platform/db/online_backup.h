#pragma once

// A consistent copy of a database file made with SQLite's online backup, page by page, while
// other connections (the program's own and other programs') stay open on it.

#include <QString>

#include <functional>

namespace mireva::db {

// Told the pages copied so far and the pages in all, after each step; false cancels.
using BackupProgress = std::function<bool(qint64 done, qint64 total)>;

enum class CopyResult {
    Copied,
    Busy,             // another program kept the source or the target locked: nothing was copied
    SourceUnreadable, // no such file, not a database, a hot journal on a read-only medium
    TargetUnwritable, // the target cannot be created or written (a full disk, no write right)
    Cancelled,        // the progress said stop
};

// Copies the committed content of the database at `sourcePath` (its WAL included) into the file
// `targetPath`, which is created or overwritten in one transaction and left in the rollback-
// journal mode. The copy holds one read transaction of the source from the first page to the
// last, so another program writing meanwhile neither restarts it nor gets into it: that writer
// waits for the copy to end. When either file stays locked past a few seconds the copy gives up
// with Busy. A failed copy leaves a target that existed as it was; a new one may be left empty.
// `*error` (when given) gets SQLite's reason.
CopyResult copyDatabase(const QString &sourcePath, const QString &targetPath,
                        const BackupProgress &progress = {}, QString *error = nullptr);

} // namespace mireva::db
