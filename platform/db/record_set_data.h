#pragma once

#include "columns.h"
#include "record_set.h"

#include <QByteArray>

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
    Columns columns;
    std::vector<Cell> cells; // row after row
    QByteArray texts;
    int rows = 0;

    const Cell *cell(int row, int column) const;
};

} // namespace mireva::db
