#pragma once

// A consistent copy of a database file made with SQLite's online backup, page by page, while
// other connections (the program's own included) stay open on it.

#include <QString>

#include <functional>

namespace mireva::db {

// Told the pages copied so far and the pages in all, after each step; false cancels.
using BackupProgress = std::function<bool(qint64 done, qint64 total)>;

// Copies the database at `sourcePath` (opened read-only) into the file `targetPath`, which is
// created or overwritten. False with `*error` set (when given) when the source cannot be read,
// the target cannot be written, or the progress cancelled; the target may then hold a part.
bool copyDatabase(const QString &sourcePath, const QString &targetPath,
                  const BackupProgress &progress = {}, QString *error = nullptr);

} // namespace mireva::db
