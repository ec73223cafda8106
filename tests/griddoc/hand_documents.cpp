#include "hand_documents.h"

#include <algorithm>
#include <cstring>

namespace mireva::griddoc::hand {

using test::dwords;

Bytes item(std::uint32_t tag, std::uint32_t length, const Bytes &value)
{
    return dwords({tag, length}) + value;
}

Bytes record(const Bytes &items, std::uint32_t endTag)
{
    return dwords({static_cast<std::uint32_t>(items.size() + 8)}) + items + dwords({endTag});
}

Bytes textValue(std::string_view s)
{
    return test::text(s) + Bytes{0};
}

Bytes array(std::string_view s, std::size_t width)
{
    Bytes bytes = test::text(s);
    bytes.resize(width, 0);
    return bytes;
}

namespace {

// A default cell record: its size 76, an empty ordinary cell record (declaring 0), the style,
// a zero font, the width and height of new cells. It takes 92 bytes.
const Bytes kDefaultCell = dwords({76, 0, 0, 1999, 2999, 0}) + Bytes(60, 0) + dwords({80, 24});
constexpr std::uint32_t kDefaultCellDeclared = 76;

} // namespace

Bytes gridProperties(const GridProperties &p)
{
    Bytes pwd(64, 0);
    std::memcpy(pwd.data(), p.digest.data(), std::min<std::size_t>(p.digest.size(), 64));
    auto piece = [&](std::size_t from, std::size_t to) {
        return Bytes(pwd.begin() + std::ptrdiff_t(from), pwd.begin() + std::ptrdiff_t(to));
    };

    // Fields 1 to 46 and, when newer than "03.41", 48 to 56: what the declared size counts.
    Bytes counted = dwords({0}) + piece(0, 4) + piece(4, 6) + dwords({0}) + piece(6, 12);
    counted = counted + dwords({2, 3, 1, 0});                     // rows, columns, fixed counts
    counted = counted + dwords({12, 50, 60, 70}) + piece(12, 18); // widths, then pwd 12-17
    counted = counted + dwords({8}) + piece(18, 26) + dwords({20, 22}); // heights
    counted = counted + dwords({0, 40}) + piece(26, 34);                // no cell identifiers
    counted = counted + dwords({1, 1, 1, 1, 1, 1, 1, 0, 1});            // fields 20 to 28
    counted = counted + dwords({76}) + kDefaultCell + piece(34, 44);
    counted = counted + dwords({76}) + piece(44, 46) + kDefaultCell + piece(46, 54);
    counted = counted + dwords({76}) + piece(54, 60) + kDefaultCell;
    counted = counted + dwords({76}) + piece(60, 62) + kDefaultCell + piece(62, 64);
    counted = counted + dwords({p.treeColumns});
    Bytes options;
    for (int i = 0; i < 35; ++i)
        options = options + dwords({i == 34 ? 0xFFFFFFFFu : 0u});
    Bytes afterTrees = options + dwords({0}); // no column sort entries
    if (p.level >= 1) {
        afterTrees = afterTrees + p.referenceWords + dwords({p.binds}) + p.bindList +
                     dwords({p.connections}) + p.connectionList +
                     dwords({static_cast<std::uint32_t>(p.defaultSetting.size())}) +
                     p.defaultSetting;
    }
    // Fields 57 to 71, not counted.
    Bytes rest;
    if (p.level >= 2)
        rest = rest + dwords({p.functions}) + p.functionRecords + dwords({p.constants}) +
               p.constantRecords;
    if (p.level >= 3)
        rest = rest + dwords({p.images}) + p.imageRecords;
    if (p.level >= 4)
        rest = rest + p.objectsAndOptions;
    if (p.level >= 5)
        rest = rest + dwords({p.allowAutoSizeRow});
    if (p.level >= 6)
        rest = rest + dwords({p.optionP});

    // Each default cell record counts as its size value while it takes 16 bytes more; the
    // tree-column entries are not counted.
    const auto declared = static_cast<std::uint32_t>(
        counted.size() + afterTrees.size() - 4 * (kDefaultCell.size() - kDefaultCellDeclared));
    return dwords({declared}) + counted + p.treeColumnEntries + afterTrees + rest;
}

Bytes cellEntry(std::uint32_t code, std::uint32_t row, std::uint32_t column, const Bytes &record)
{
    return dwords({code, row, column}) + record;
}

Bytes summary(std::string_view title, std::string_view last)
{
    auto textField = [](std::string_view s) {
        return dwords({static_cast<std::uint32_t>(s.size())}) + test::text(s);
    };
    return textField("") + textField(title) + textField("") + test::real(39649.0) + textField("") +
           dwords({0}) + textField("") + dwords({0}) + textField(last);
}

Bytes document(std::string_view version, const Bytes &section2, const std::vector<Bytes> &cells,
               const Bytes &summary)
{
    // Magic, version text padded to 6 bytes, DWORD 88, then the held fields of offsets 15 to
    // 70 as a fresh header has them.
    Bytes header = test::text(std::string_view("DIDA\0", 5)) + array(version, 6) + dwords({88, 1}) +
                   Bytes(52, 0);
    const Bytes printSetup = dwords({0});
    Bytes cellSection;
    for (const auto &entry : cells)
        cellSection = cellSection + entry;
    cellSection = cellSection + dwords({1024});
    const auto sections = static_cast<std::uint32_t>(test::dwordAt(section2, 0));
    return header + Bytes{1} + dwords({sections}) + Bytes{2} + section2 + Bytes{3} + printSetup +
           Bytes{4} + cellSection + Bytes{5} + summary;
}

} // namespace mireva::griddoc::hand
