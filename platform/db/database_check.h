#pragma once

// Whether a database file can be used, and if not why: checked on a read-only connection of its
// own, which changes nothing in the file.

#include <QString>
#include <QStringList>

namespace mireva::db {

enum class FileProblem {
    None,
    Missing,      // no such file
    Unreadable,   // a folder, no read right, an I/O error
    Locked,       // another program holds it and did not let go within a short wait
    NotADatabase, // some other kind of file
    Damaged,      // a database whose pages do not read back sound
};

enum class CheckDepth {
    Quick,    // every page read, structure checked (PRAGMA quick_check)
    Complete, // also every index against its table (PRAGMA integrity_check)
};

// Opens `path` read-only, reads its schema and runs the check of `depth` over it.
FileProblem checkDatabaseFile(const QString &path, CheckDepth depth = CheckDepth::Quick);

// The columns of every table as "table.column", sorted, read on a read-only connection; empty
// when the file cannot be read.
QStringList tableColumns(const QString &path);

} // namespace mireva::db
