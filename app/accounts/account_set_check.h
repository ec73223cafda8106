#pragma once

#include <QString>

class QWidget;

namespace mireva {

namespace db {
class Connection;
}

// The user's words for why the account set at `path` cannot be used ("" when it can), after a
// cheap check that first makes it ready for use (a hot journal rolled back, the journal mode
// pinned; see db::prepareDatabaseFile): a missing file, one held by another program, a damaged
// database (its size or a table's first or last pages), a file that is no database or lacks a
// table or column of the template.
QString accountSetProblemText(const QString &path);

// Opens `connection` on the account set at `path` after marking it in use and checking it as
// accountSetProblemText does. A file that cannot be used, or that another copy of the program is
// deleting, is named to the user once, with the reason, and left as it is; the connection then
// stays closed. True when it opened.
bool openAccountSet(db::Connection &connection, const QString &path, QWidget *parent);

// Whether the file at `path` is a sound account set: a database that passes the complete check
// (PRAGMA integrity_check), has every table and column of the template and no trigger or view
// the template does not have. Read only; a file with a hot journal is not one.
bool isValidAccountSet(const QString &path);

} // namespace mireva
