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
