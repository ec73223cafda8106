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
    // A text's length and three words of its bytes (see textWords() in row_stream.cpp).
    struct TextWords {
        quint64 head = 0, middle = 0, tail = 0;
        int length = 0;
        bool operator==(const TextWords &) const = default;
    };
    // A text of a column decoded once: its stored bytes (the words hold all of a text up to 24
    // bytes; its bytes are kept beside them when it is longer), its characters, the length
    // textView() gives of them and its number (textNumber(); 0 for an unused entry).
    struct DecodedText {
        TextWords words;
        std::vector<char> bytes;
        std::vector<char16_t> chars;
        qsizetype shown = 0;
        quint64 number = 0;
    };
    static constexpr std::size_t kDecodedTexts = 64; // a power of two
    // What textView() read of a column: the texts met last, by their bytes, so that a column's
    // few repeated texts are decoded once, and which it read last; the characters of a number
    // field; and the row it read last, the number of that field and whether it held the same
    // text as the row before it.
    struct ColumnReads {
        // One from the column's first text, kDecodedTexts once textNumber() is asked for.
        std::vector<DecodedText> texts;
        std::size_t last = 0; // the one read last
        bool numbered = false;
        std::vector<char16_t> digits;
        int row = -1;
        quint64 number = 0;
        bool sameAsBefore = false;
    };
    mutable std::vector<ColumnReads> reads;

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
