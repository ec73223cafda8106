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
    // The statement of the last execute(), kept for the next execute() of the same SQL text
    // (an import writes thousands of rows with one insert).
    sqlite3_stmt *lastExecute = nullptr;
    QString lastExecuteSql;

    ~State();
    void close();
    void setError(const QString &message) { error = message; }
    void setSqliteError() { error = QString::fromUtf8(sqlite3_errmsg(db)); }
    // Runs statements without parameters; sets `error`.
    bool exec(const char *sql);
};

} // namespace mireva::db
