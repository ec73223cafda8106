#pragma once

#include "db/value.h"

#include <QList>
#include <QString>

namespace benchmark {
class State;
}

// The baseline of a list benchmark: the list's own SQL on plain SQLite (with the pinyin
// collation registered), every column of every row read in its stored type
// (sqlite3_column_int64, _double or _text), nothing kept. Times the whole loop of `state` and
// sets the counter "rows".
void runBareQuery(benchmark::State &state, const QString &path, const QString &sql,
                  const QList<mireva::db::Value> &params);

// The same for a list read by ID (db::Connection::streamById()): in one read transaction, the IDs
// of `idSql`, then the rows of those IDs with `rowSql`, every column read in its stored type.
void runBareQueryById(benchmark::State &state, const QString &path, const QString &idSql,
                      const QList<mireva::db::Value> &params, const QString &rowSql);
