#pragma once

#include "columns.h"
#include "row_stream.h"

#include <vector>

namespace mireva::db {

// The state of a row stream: its statement, which it finalizes, and a text buffer per column that
// keeps its memory from row to row.
struct RowStream::Data {
    sqlite3_stmt *stmt = nullptr;
    Columns columns;
    QString error;
    bool valid = false;
    bool onRow = false;
    int position = 0;
    mutable std::vector<std::vector<char16_t>> buffers;

    ~Data() { sqlite3_finalize(stmt); }
};

} // namespace mireva::db
