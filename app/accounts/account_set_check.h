#pragma once

#include <QString>

class QWidget;

namespace mireva {

namespace db {
class Connection;
}

// The user's words for why the account-set file at `path` cannot be used ("" when it can): a
// missing file, one held by another program, a damaged database, a file that is no database.
QString accountSetProblemText(const QString &path);

// Opens `connection` on the account set at `path` after checking the file on a read-only
// connection. A file that cannot be used is named to the user once, with the reason, and left
// as it is; the connection then stays closed. True when it opened.
bool openAccountSet(db::Connection &connection, const QString &path, QWidget *parent);

// Whether the file at `path` is a sound account set: a database that passes the complete check
// and has every table and column of the template.
bool isValidAccountSet(const QString &path);

} // namespace mireva
