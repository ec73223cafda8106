#pragma once

#include "connection.h"
#include "pinyin_order.h"

#include <sqlite3.h>

namespace mireva::db {

struct Connection::State {
    sqlite3 *db = nullptr;
    QString path;
    QString error;
    qint64 lastInsertId = 0;
    qint64 changedRows = 0;
    int transactionDepth = 0;
    PinyinCollator collator; // outlives `db`, whose collation uses it

    ~State();
    void close();
    void setError(const QString &message) { error = message; }
    void setSqliteError() { error = QString::fromUtf8(sqlite3_errmsg(db)); }
    // Runs statements without parameters; sets `error`.
    bool exec(const char *sql);
};

} // namespace mireva::db
