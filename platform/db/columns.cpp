/*
 * Notes the name and declared type of each result column, so that texts from date columns can be
 * shown without changing other texts.
 */
#include "columns.h"

#include "core/date_text.h"

namespace mireva::db {

namespace {

bool isDateColumn(const char *declaredType)
{
    if (!declaredType)
        return true; // an expression: its stored date texts are shown like a column's
    const QByteArray type = QByteArray(declaredType).toUpper();
    return type.contains("DATE") || type.contains("TIME");
}

} // namespace

void Columns::read(sqlite3_stmt *stmt)
{
    const int columns = sqlite3_column_count(stmt);
    for (int c = 0; c < columns; ++c) {
        names.append(QString::fromUtf8(sqlite3_column_name(stmt, c)));
        dateColumns.push_back(isDateColumn(sqlite3_column_decltype(stmt, c)));
    }
    // Runs backwards because insert() replaces: for columns ID, Name, id the key "id" ends at 0,
    // the first.
    for (int c = columns - 1; c >= 0; --c)
        indexOfName.insert(names[c].toLower(), c);
}

QString storedTextToText(const QString &stored, bool dateColumn)
{
    return dateColumn ? storedDateTextToText(stored) : stored;
}

} // namespace mireva::db
