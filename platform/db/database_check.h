#pragma once

// Whether a database file can be used, and if not why, checked on a connection of its own.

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

// Opens `path` read-only, reads its schema and runs the check of `depth` over it. A file with a
// hot journal (a writer was killed in a transaction) cannot be read so: it reads as Unreadable.
FileProblem checkDatabaseFile(const QString &path, CheckDepth depth = CheckDepth::Quick);

// Makes the file at `path` ready for the program's read-write connections and tells whether it
// can be used, cheaply: opened read-write, so that a hot journal is rolled back and a file in WAL
// mode is brought back to the rollback journal (see journal_mode.h); its schema is read, its size
// held against the page count of its header, and the first and last row of every table read (a
// few pages each, however large the file). Nothing else is written; a file that does not open is
// left as it was.
FileProblem prepareDatabaseFile(const QString &path);

// Every entry of the schema as "type name" ("table 库存", "trigger t1"), sorted, read on a
// read-only connection; empty when the file cannot be read.
QStringList schemaEntries(const QString &path);

// The columns of every table as "table.column", sorted, read on a read-only connection; empty
// when the file cannot be read.
QStringList tableColumns(const QString &path);

} // namespace mireva::db
