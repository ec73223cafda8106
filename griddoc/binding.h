#pragma once

// Data-binding and connection definitions. The document only keeps them; opening connections
// and filling the grid are the host's. Texts are GBK bytes; the fixed-array texts hold at most
// their array's width.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "griddoc/cell.h"

namespace mireva::griddoc {

// Reserved members of binds, bind fields and group rows; signed numbers below 0 are unset.
struct BindExtension {
    std::string text1;
    std::string text2;
    std::string array16; // at most 16 bytes
    std::string array8;  // at most 8 bytes
    std::int32_t number1 = -1;
    std::int32_t number2 = -1;
    std::int16_t word1 = -1;
    std::int16_t word2 = -1;
    bool operator==(const BindExtension &) const = default;
};

// Reserved members of connections and datasets.
struct ConnectionExtension {
    std::string text1;
    std::string text2;
    std::int32_t number = -1;
    std::int16_t word = -1;
    bool operator==(const ConnectionExtension &) const = default;
};

struct BindField {
    std::string fieldName; // at most 60 bytes
    std::int32_t row = -1;
    std::int32_t column = -1;
    std::uint16_t bindType = 2;
    std::string controlXml;
    std::string formatXml;
    std::string fontXml;
    std::uint32_t readOnly = 0;
    std::int32_t background = -1;
    std::int32_t textColour = -1;
    std::uint16_t borderFlags = 0; // bits 0x01 to 0x08: borders[0..3] stored
    std::array<Border, 4> borders{};
    std::int32_t align = 0;
    std::uint32_t wrap = 0;
    std::uint32_t ellipsis = 0;
    std::int32_t columnWidth = -1;
    std::int32_t defaultDataType = -1;
    std::string defaultText;
    double defaultNumber = 0;
    std::uint16_t statisticsType = 0;
    std::uint32_t mergeData = 0;
    std::int16_t group = 0;
    std::uint32_t option1 = 0;
    std::uint32_t option2 = 0;
    std::string fieldText; // at most 60 bytes
    std::int16_t fieldWord = -1;
    BindExtension extension;
    std::string sourceConnection; // at most 16 bytes
    std::string sourceDataSet;    // at most 16 bytes
    bool operator==(const BindField &) const = default;
};

// " 分组合计 " in GBK.
inline constexpr std::string_view kDefaultGroupName = "\x20\xB7\xD6\xD7\xE9\xBA\xCF\xBC\xC6\x20";

struct GroupRow {
    std::string name{kDefaultGroupName}; // at most 64 bytes
    std::uint32_t addColumnValue = 0;
    std::int32_t background = -1;
    std::int32_t textColour = -1;
    std::string formatXml;
    std::string fontXml;
    std::uint32_t readOnly = 0;
    std::int32_t nameColumn = -1;
    std::uint16_t borderFlags = 0;
    std::array<Border, 4> borders{};
    BindExtension extension;
    bool operator==(const GroupRow &) const = default;
};

struct Bind {
    std::string name; // at most 32 bytes each
    std::string bodyBind;
    std::string connection;
    std::string dataSet;
    std::int32_t fillStartRow = -1;
    std::int32_t fillStartColumn = -1;
    std::string text; // at most 64 bytes
    std::vector<BindField> fields;
    std::uint16_t fillType = 1;
    std::uint32_t option1 = 0;
    std::uint32_t option2 = 0;
    std::uint32_t autoRow = 1;
    std::uint32_t autoColumn = 0;
    GroupRow groupRow;
    BindExtension extension;
    std::uint16_t openType = 0;
    bool operator==(const Bind &) const = default;
};

struct DataSet {
    std::string name; // at most 32 bytes
    std::string sql;
    std::uint16_t commandType = 1;
    std::uint16_t option1 = 0;
    std::uint16_t closeType = 0;
    std::uint16_t option2 = 0;
    ConnectionExtension extension;
    bool operator==(const DataSet &) const = default;
};

struct Connection {
    std::string name; // at most 32 bytes
    std::string connectionString;
    std::string password;
    std::string userName;
    std::uint32_t timeout = 15;
    std::uint16_t option1 = 0;
    std::uint16_t option2 = 0;
    std::uint16_t option3 = 3;
    std::uint16_t cursorLocation = 3;
    std::vector<DataSet> dataSets;
    ConnectionExtension extension;
    bool operator==(const Connection &) const = default;
};

} // namespace mireva::griddoc
