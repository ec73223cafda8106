#pragma once

// Whole grid documents put together byte by byte from the format's field tables, without our
// writer: a header, section 2 of a grid of two rows (the first fixed) and three columns, an
// empty print setup, the given cell entries and a summary.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "test_bytes.h"

namespace mireva::griddoc::hand {

using test::Bytes;

// An item: DWORD tag, DWORD length word, then the value bytes, which need not be as many as
// the length word says.
Bytes item(std::uint32_t tag, std::uint32_t length, const Bytes &value);
// A record without parent that declares the bytes it takes: DWORD size, items, end tag.
Bytes record(const Bytes &items, std::uint32_t endTag);
// A text item's value: the bytes and a NUL.
Bytes textValue(std::string_view s);
// A fixed character array of `width` bytes, NUL-padded.
Bytes array(std::string_view s, std::size_t width);

// Section 2, field by field. `level` is the number of the section's version gates ("03.41",
// "03.51", "03.61", "03.71", "04.01", "04.02") that the document's version is newer than; the
// fields behind the other gates are left out.
struct GridProperties {
    int level = 6;
    std::string digest; // the stored password text, at most 64 bytes
    std::uint32_t treeColumns = 0;
    Bytes treeColumnEntries; // per tree column: DWORD record size, the record
    // Newer than "03.41".
    Bytes referenceWords = test::words({0, 0, 0});
    std::uint32_t binds = 0;
    Bytes bindList; // the whole list, its count at its head
    std::uint32_t connections = 0;
    Bytes connectionList;
    Bytes defaultSetting; // the record; empty: size 0 and no record
    // Newer than "03.51".
    std::uint32_t functions = 0;
    Bytes functionRecords;
    std::uint32_t constants = 0;
    Bytes constantRecords;
    // Newer than "03.61": the image entries and the next identifier.
    std::uint32_t images = 0;
    Bytes imageRecords;
    // Newer than "03.71": the object lists, the freeze, byte and copy options.
    Bytes objectsAndOptions =
        test::dwords({0, 0, 0, 0, 0, 0, 0, 0}) + Bytes{0, 3, 1} + test::dwords({0, 0, 0});
    std::uint32_t allowAutoSizeRow = 0; // newer than "04.01"
    std::uint32_t optionP = 1;          // newer than "04.02"
};

// The declared size, then the fields. The declared size is the section's size formula over
// the bytes given, each record counted as the bytes it takes.
Bytes gridProperties(const GridProperties &p);

// A cell entry: DWORD type code, DWORD row, DWORD column, the record.
Bytes cellEntry(std::uint32_t code, std::uint32_t row, std::uint32_t column, const Bytes &record);

// The summary with these two texts in its title and last text, every other field empty or 0
// and the date 2008-07-20.
Bytes summary(std::string_view title, std::string_view last);

// Header of `version`, tag bytes, section 2, a print setup of size 0, the entries with the
// end marker, the summary.
Bytes document(std::string_view version, const Bytes &section2, const std::vector<Bytes> &cells,
               const Bytes &summary);

} // namespace mireva::griddoc::hand
