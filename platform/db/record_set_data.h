#pragma once

#include "record_set.h"

#include <QByteArray>
#include <QHash>

#include <vector>

namespace mireva::db {

// Storage of a record set: one compact cell per field, texts as UTF-8 in one buffer.
struct RecordSet::Data {
    enum class Type : quint8 { Null, Integer, Real, Text };
    struct Cell {
        union {
            qint64 integer;
            double real;
            qint64 offset; // of a text in `texts`
        };
        qint32 length = 0; // bytes of a text
        Type type = Type::Null;
    };

    bool valid = false;
    QString error;
    QStringList names;
    QHash<QString, int> indexOfName; // lower-case name -> first column of that name
    std::vector<bool> dateColumns;   // columns whose stored texts are date-times
    std::vector<Cell> cells;         // row after row
    QByteArray texts;
    int rows = 0;

    const Cell *cell(int row, int column) const;
};

} // namespace mireva::db
