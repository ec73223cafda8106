#pragma once

// The files of one SQLite database: the main file and what SQLite keeps beside it, its rollback
// journal ("-journal") and, in WAL mode, the log ("-wal") and its index ("-shm"). A journal left
// beside a main file is replayed onto it at the next open, whichever file that then is, so a
// database is only ever removed or replaced together with them.

#include <QString>
#include <QStringList>

namespace mireva::db {

// The side files of the database at `path`, whether they exist or not.
QStringList databaseSideFiles(const QString &path);

// Whether any side file of the database at `path` exists.
bool hasSideFiles(const QString &path);

// Removes the side files of the database at `path`. True when none is left.
bool removeSideFiles(const QString &path);

// Removes the database at `path` with its side files, the main file first, so that no journal is
// left without its database. True when none of them is left.
bool removeDatabaseFiles(const QString &path);

} // namespace mireva::db
