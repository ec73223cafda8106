#pragma once

// A table `t (id, text)` of numbered rows, for the tests of whole-file operations.

#include "db/connection.h"

#include <QStringList>

namespace mireva::test {

// Creates the table and fills it with `rows` rows whose texts are their numbers in `width` digits.
[[nodiscard]] inline bool createTestTable(db::Connection &db, int rows, int width)
{
    return db.executeScript(
        QStringLiteral(
            "CREATE TABLE t (id INTEGER PRIMARY KEY, text TEXT);"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ") +
        QString::number(rows) + QStringLiteral(") INSERT INTO t (text) SELECT printf('%0") +
        QString::number(width) + QStringLiteral("d', i) FROM n;"));
}

// Every row as "id|text", in ID order.
inline QStringList rowsOf(const QString &path)
{
    db::Connection db(path);
    QStringList rows;
    db::RecordSet rs = db.query(QStringLiteral("SELECT id, text FROM t ORDER BY id"));
    for (bool more = rs.first(); more; more = rs.next())
        rows << rs.text(0) + u'|' + rs.text(1);
    return rows;
}

} // namespace mireva::test
