#pragma once

// Section-2 auxiliary definitions: the default setting, images, tree columns and the formula
// engine's name lists. Texts are GBK bytes.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "griddoc/cell.h"

namespace mireva::griddoc {

// The grid's default-setting object. Signed values below 0 mean "unset".
struct DefaultSetting {
    std::uint32_t editable = 1;    // stored in the grid properties, not in the record
    std::uint16_t borderFlags = 0; // bit value 1, 2, 4, 8: borders[0..3] stored
    std::array<Border, 4> borders{};
    std::int32_t rowHeight = -1;
    std::int32_t columnWidth = -1;
    std::int32_t selectionColour = -1; // not stored
    std::int32_t cellBackground = -1;
    std::int32_t textColour = -1;
    std::string fontXml;
    std::uint32_t tip = 1;               // not stored
    std::uint32_t allowResizeRow = 1;    // not stored
    std::uint32_t allowResizeColumn = 1; // not stored
    std::int32_t resetInitRowHeight = 0;
    std::int32_t resetInitColumnWidth = 0;
    std::int32_t textAlign = 0;
    std::int16_t settingWord = -1;
    std::string settingText;
    bool operator==(const DefaultSetting &) const = default;
};

// The stored fields at their unset values, which give a record of size 0.
void resetStoredDefaultSetting(DefaultSetting &setting);

struct ImageEntry {
    std::uint16_t id = 65535; // 65535: unset
    std::uint32_t byteCount = 0;
    std::vector<std::uint8_t> bytes; // the image file as loaded; the host decodes it
    std::int8_t byteValue1 = -1;
    std::int8_t byteValue2 = -1;
    std::int32_t dwordValue = -1;
    std::int16_t wordValue = -1;
    std::string name;
    bool operator==(const ImageEntry &) const = default;
};

struct TreeColumn {
    std::string definition;       // the tree column's own settings text; empty ones are not stored
    std::uint32_t startFirst = 0; // the two start values, in their order
    std::uint32_t startSecond = 0;
    bool operator==(const TreeColumn &) const = default;
};

struct FunctionName {
    std::string name;
    std::uint8_t kind = 0; // 0 to 10
    bool operator==(const FunctionName &) const = default;
};

struct ConstantName {
    std::string name;
    double value = 0;
    bool operator==(const ConstantName &) const = default;
};

struct CellIdentifier {
    std::uint32_t column = 0;
    std::uint32_t row = 0;
    std::string id; // at most 32 bytes
    bool operator==(const CellIdentifier &) const = default;
};

struct ColumnSort {
    std::uint32_t column = 0;
    std::uint32_t sortType = 0;
    bool operator==(const ColumnSort &) const = default;
};

} // namespace mireva::griddoc
