#pragma once

// The document model: everything a grid document carries, as plain data. Cells are sparse:
// only stored cells are kept; any other position holds a fresh cell derived from its default
// cell (freshCell). Texts are GBK bytes (see gbk.h).

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "griddoc/auxiliary.h"
#include "griddoc/binding.h"
#include "griddoc/cell.h"
#include "griddoc/print_setup.h"

namespace mireva::griddoc {

// The Windows system colours of the grid's environment; not stored in the document.
struct SystemColours {
    std::uint32_t window = 0xFFFFFF;
    std::uint32_t windowText = 0x000000;
    std::uint32_t buttonFace = 0xF0F0F0; // also the 3-D face colour
    std::uint32_t buttonShadow = 0xA0A0A0;
    bool operator==(const SystemColours &) const = default;
};

// Indices into Document::options, the 35 option words in stored order.
namespace option {
enum : std::size_t {
    kSelectionEnabled,
    kOptionD,
    kOptionE,
    kOptionF,
    kOptionG,
    kOptionH,
    kOptionI,
    kOptionJ,
    kOptionK,
    kEvenRowColouring,
    kOddRowColouring,
    kOddRowBackground,
    kEvenRowBackground,
    kOptionL,
    kOptionM,
    kClickHeaderSort,
    kTitleTip,
    kOptionN,
    kCellStorageMode,
    kColourA,
    kSelectionBackground,
    kSizeOptionA,
    kSizeOptionB,
    kBackground,
    kVirtualLineColour,
    kColourB,
    kColourC,
    kColourD,
    kColourE,
    kColourF,
    kOptionO,
    kScrollBarState, // bit 0 horizontal bar shown, bit 1 vertical bar shown
    kVirtualLineStyle,
    kSelectMode,
    kSortColumn, // -1 for none
    kCount
};
} // namespace option

// Indices into Document::defaultCells.
enum DefaultCellIndex : std::size_t {
    kDefaultOrdinary,    // cells in neither a fixed row nor a fixed column
    kDefaultFixedColumn, // cells in fixed columns only
    kDefaultFixedRow,    // cells in fixed rows only
    kDefaultFixedBoth,   // cells in both
};

struct Document {
    explicit Document(const SystemColours &colours = {});

    SystemColours system; // environment of the grid, not stored
    std::string password; // the grid's document password (its digest is stored)

    // Grid properties.
    std::uint32_t spare1 = 0;
    std::uint32_t spare2 = 0;
    std::uint32_t rows = 0;
    std::uint32_t columns = 0;
    std::uint32_t fixedRows = 0;
    std::uint32_t fixedColumns = 0;
    // One width per column and one height per row; the writer fills missing ones with the
    // ordinary default cell's width or height and drops extra ones.
    std::vector<std::uint32_t> columnWidths;
    std::vector<std::uint32_t> rowHeights;
    std::vector<CellIdentifier> cellIds;
    std::uint32_t optionA = 1;
    std::uint32_t optionB = 1;
    std::uint32_t rowResize = 1;
    std::uint32_t columnResize = 1;
    std::uint32_t dragAndDrop = 1;
    std::uint32_t allowDraw = 1; // written as held; a read sets it to 1
    std::uint32_t lastSortFlag = 1;
    std::uint32_t optionC = 0;
    std::array<DefaultCell, 4> defaultCells; // by DefaultCellIndex
    std::vector<TreeColumn> treeColumns;
    std::array<std::uint32_t, option::kCount> options{};
    std::vector<ColumnSort> columnSort;
    std::uint16_t rowRefFlags = 0;
    std::uint16_t columnRefFlags = 0;
    std::uint16_t wordOption = 0;
    std::vector<Bind> binds;
    std::vector<Connection> connections;
    DefaultSetting defaultSetting;
    std::vector<FunctionName> functions;
    std::vector<ConstantName> constants;
    std::vector<ImageEntry> images;
    std::uint32_t nextImageId = 0; // stored only with at least one image
    std::vector<std::uint32_t> rowObjects;
    std::vector<std::uint32_t> columnObjects;
    // Frozen top rows, left columns, bottom rows, right columns; draw the freeze line; draw
    // the freeze blank line.
    std::array<std::uint32_t, 6> freeze{};
    std::uint8_t enterDirection = 0;
    std::uint8_t selectionBoxLineWidth = 3;
    std::uint8_t byteOption = 1;
    std::uint32_t allowCopy = 0;
    std::uint32_t allowCut = 0;
    std::uint32_t allowPaste = 0;
    std::uint32_t allowAutoSizeRow = 0;
    std::uint32_t optionP = 1;

    PrintSetup print;
    Summary summary;

    // Stored cells, row-major. Cells outside rows x columns are not written.
    std::map<CellPosition, Cell> cells;
    // Master positions that cell records registered while being read.
    std::vector<CellPosition> mergeMasters;
    // Positions of the formula cells read, in reading order.
    std::vector<CellPosition> formulaCells;

    bool operator==(const Document &) const = default;
};

bool isFixedRow(const Document &doc, std::uint32_t row);
bool isFixedColumn(const Document &doc, std::uint32_t column);
// The default cell for a position, by its fixed row and fixed column state.
const DefaultCell &defaultCellAt(const Document &doc, std::uint32_t row, std::uint32_t column);
// The cell a position holds when nothing is stored there.
Cell freshCell(const Document &doc, std::uint32_t row, std::uint32_t column);
// The stored cell, or a fresh one.
Cell cellAt(const Document &doc, std::uint32_t row, std::uint32_t column);
// The stored cell at a position, stored fresh first when there is none.
Cell &storedCell(Document &doc, std::uint32_t row, std::uint32_t column);

// Empties the grid as a load does: cells, widths, heights, identifiers, tree columns, sort
// entries, bindings, connections, object lists, merge masters and formula cell positions go,
// and the row, column and fixed counts become 0. Default cells, options, images, formula name
// lists, the default setting, print setup and summary stay.
void clearGrid(Document &doc);

// The record the document header keeps: magic and version text of the last read, and the
// bytes at offsets 15 to 70 (of the last successful read), which the next save writes back.
struct DocumentHeader {
    DocumentHeader();

    std::array<std::uint8_t, 5> magic{'D', 'I', 'D', 'A', 0};
    std::string version; // drives the version tests of a load; the writer puts "04.03"
    std::array<std::uint8_t, 56> held{};
    bool operator==(const DocumentHeader &) const = default;
};

inline constexpr const char *kCurrentVersion = "04.03";

} // namespace mireva::griddoc
