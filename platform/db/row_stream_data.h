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
    // Per column, the stored bytes whose text the buffer holds, and that text's length (-1 when
    // the buffer holds another form): a text equal to the row before's is not decoded again.
    mutable std::vector<std::vector<char>> decodedBytes;
    mutable std::vector<qsizetype> decodedLength;
    // Per column, the row whose field textView() read last, and whether that field held the same
    // text as the row before it.
    mutable std::vector<int> readRow;
    mutable std::vector<char> sameAsBefore;

    // A stream in the order of an ID query (Connection::streamById()): `stmt` reads the rows of
    // `ids` in their order. `idQuery` runs at the first step, which keeps its IDs and ends it;
    // `snapshot` stays on its row meanwhile, so that the IDs and every row read come from one
    // read transaction.
    sqlite3_stmt *idQuery = nullptr;
    sqlite3_stmt *snapshot = nullptr;
    std::vector<qint64> ids;

    ~Data()
    {
        sqlite3_finalize(idQuery);
        sqlite3_finalize(stmt);
        sqlite3_finalize(snapshot);
    }
};

} // namespace mireva::db
