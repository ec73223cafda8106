#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <vector>

namespace mireva::db {

// The result columns of a prepared statement: names, the index of each name, and which columns
// hold date-time texts.
struct Columns {
    QStringList names;
    QHash<QString, int> indexOfName; // lower-case name -> first column of that name
    std::vector<bool> dateColumns;   // columns whose stored texts are date-times

    void read(sqlite3_stmt *stmt);
    int count() const { return int(names.size()); }
    int indexOf(const QString &name) const { return indexOfName.value(name.toLower(), -1); }
};

// The text form of a stored text: a date-time of a date-time column at midnight loses its time.
QString storedTextToText(const QString &stored, bool dateColumn);

} // namespace mireva::db
