#pragma once

// Cells as the document stores them: one flat record per cell; which fields a kind uses is
// noted per group.

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "griddoc/font.h"
#include "griddoc/formula.h"

namespace mireva::griddoc {

// Cell type codes. Code 8 has no kind.
enum class CellKind : std::uint32_t {
    Ordinary = 0,
    Combo = 1,
    Check = 2,
    CheckCombo = 3,
    DateTime = 4,
    Numeric = 5,
    Button = 6,
    Tree = 7,
    Url = 9,
    SuperEdit = 10,
    Formula = 11,
    Image = 12,
};

// The grid control's class name of a kind ("CGridCell", "CGridCellCombo", ...).
std::string_view cellClassName(CellKind kind);
// The type code of a class name, -1 when it names no kind (exact comparison).
std::int32_t cellTypeCodeFromClassName(std::string_view className);

struct Border {
    std::uint32_t colour = 0;
    std::uint32_t style = 0;
    std::uint32_t width = 0;
    bool operator==(const Border &) const = default;
};

// Cell state bits; only kStateReadOnly travels in the document.
inline constexpr std::uint32_t kStateFocused = 0x01;
inline constexpr std::uint32_t kStateSelected = 0x02;
inline constexpr std::uint32_t kStateDropHighlighted = 0x04;
inline constexpr std::uint32_t kStateReadOnly = 0x08;
inline constexpr std::uint32_t kStateFixed = 0x10;
inline constexpr std::uint32_t kStateFixedRow = 0x20;
inline constexpr std::uint32_t kStateFixedColumn = 0x40;
inline constexpr std::uint32_t kStateModified = 0x80;

// Texts are GBK bytes without NUL. Colours are Windows colour values (0x00BBGGRR).
struct Cell {
    CellKind kind = CellKind::Ordinary;

    // Base attributes, every kind.
    std::uint32_t borderMask = 0; // bit i set: borders[i] is stored
    std::array<Border, 8> borders{};
    std::uint32_t ellipsis = 0;
    std::uint32_t shown = 1;
    std::uint32_t mergeRegistered = 0;
    std::uint32_t selectionColourSet = 0;
    std::uint32_t selectionBackground = 0xF5ECEA;
    std::uint32_t hidden = 0;
    std::uint32_t mergedInto = 0;
    std::int32_t masterColumn = -1; // master cell of the merge that covers this cell
    std::int32_t masterRow = -1;
    std::int32_t mergeFirstRow = -1; // range of that merge
    std::int32_t mergeFirstColumn = -1;
    std::int32_t mergeLastRow = -1;
    std::int32_t mergeLastColumn = -1;
    std::uint32_t valueKind = 0; // 0 text, 1 number
    // Fixed bits follow the cell's position when a document is read; the writer takes
    // fixedness from the position, never from these bits.
    std::uint32_t state = 0;
    std::uint32_t colourWord = 0; // only read, never written
    std::string fontDefinition;
    std::string formatDefinition;
    std::string displayText; // not written when a value item is (readers empty it then)
    std::string id;          // at most 31 bytes
    std::string memo;
    std::string tip;

    // Ordinary-cell attributes: every kind but Tree, which keeps only background,
    // textColour, ownFont, number and text of this group.
    std::uint32_t inputLimit = 0;
    double inputMaximum = 0;
    double inputMinimum = 0;
    std::uint32_t wrap = 0;
    std::uint32_t background = 0xFFFFFF;
    std::uint32_t backgroundSet = 0;
    std::uint32_t textColour = 0;
    std::uint32_t textColourSet = 0;
    std::int32_t fixedBackground = -1;
    double number = 0;          // the value when valueKind is not 0
    std::string text;           // the value when valueKind is 0
    std::uint32_t userData = 0; // written, but a read always gives 0
    std::uint32_t formatFlags = 0x8824;
    std::int32_t imageIndex = -1;
    std::uint32_t inputType = 0;
    std::int32_t margin = -1;
    std::optional<Font> ownFont; // none: the font of the cell's default cell

    // Control definition text: Combo, Check, CheckCombo, DateTime, Numeric, Button, Url, Image.
    std::string controlText;
    // Combo and CheckCombo.
    std::int32_t selectedIndex = -1;
    // CheckCombo: last whole-list command (0 select all, 1 cancel all, 2 invert).
    std::int32_t listCommand = -1;
    std::string checkedItems;
    std::string checkedIndexes;
    // Button: the position it reports in its click notifications.
    std::int32_t buttonRow = -1;
    std::int32_t buttonColumn = -1;
    // SuperEdit (rich text).
    std::uint32_t displayFlag1 = 1;
    std::uint32_t displayFlag2 = 1;
    std::uint32_t extentSet = 0;
    std::uint32_t extentFirst = 0;
    std::uint32_t extentSecond = 0;
    std::string richText;
    // Formula.
    std::uint8_t formulaFlag1 = 1;
    std::uint8_t formulaFlag2 = 1;
    std::vector<FormulaToken> tokens;
    std::uint32_t formulaWord32 = 0xFFFFFFFF;
    std::uint16_t formulaWord16 = 0;
    std::string formulaText;
    std::uint8_t formulaByte = 255;

    bool operator==(const Cell &) const = default;
};

// One of the grid's four default cells.
struct DefaultCell {
    Cell cell;
    std::uint32_t style = 0;
    Font font = defaultFont();
    std::uint32_t width = 80; // size of new cells
    std::uint32_t height = 24;
    bool operator==(const DefaultCell &) const = default;
};

struct CellPosition {
    std::uint32_t row = 0;
    std::uint32_t column = 0;
    auto operator<=>(const CellPosition &) const = default; // row-major
};

} // namespace mireva::griddoc
