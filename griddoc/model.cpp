/*
 * Sets up a document's starting values and answers which cell a grid position holds. The cell map
 * is sparse: for a position without an entry, freshCell builds a cell from the default that
 * defaultCellAt selects by the fixed row and column counts. cellAt hands out a copy and leaves the
 * map alone, while storedCell inserts the fresh cell and gives access to it. Font name helpers, a
 * table linking cell kinds to class names, and two resets complete the code.
 */
#include <algorithm>
#include <cstring>

#include "griddoc/document.h"

namespace mireva::griddoc {

void setFaceName(Font &font, std::string_view name)
{
    // Clearing first and copying at most one byte less than the array keeps a NUL at the end. A
    // longer name is cut.
    font.faceName.fill(0);
    std::memcpy(font.faceName.data(), name.data(), std::min(name.size(), font.faceName.size() - 1));
}

std::string_view faceName(const Font &font)
{
    // Without a NUL the whole array counts as the name. The view points into `font` and is valid
    // only as long as that object.
    auto end = std::find(font.faceName.begin(), font.faceName.end(), '\0');
    return {font.faceName.data(), static_cast<std::size_t>(end - font.faceName.begin())};
}

Font defaultFont()
{
    Font font;
    setFaceName(font, "Arial");
    font.height = -12;
    font.weight = 400;
    return font;
}

namespace {

struct KindName {
    CellKind kind;
    std::string_view name;
};

// Both lookups below use this table. The names follow no single pattern (CGridTreeCell,
// CGridURLCell), so they cannot be built from the kind.
constexpr KindName kKindNames[] = {
    {CellKind::Ordinary, "CGridCell"},         {CellKind::Combo, "CGridCellCombo"},
    {CellKind::Check, "CGridCellCheck"},       {CellKind::CheckCombo, "CGridCellCheckCombo"},
    {CellKind::DateTime, "CGridCellDateTime"}, {CellKind::Numeric, "CGridCellNumeric"},
    {CellKind::Button, "CGridCellButton"},     {CellKind::Tree, "CGridTreeCell"},
    {CellKind::Url, "CGridURLCell"},           {CellKind::SuperEdit, "CGridCellSuperEdit"},
    {CellKind::Formula, "CGridCellFormula"},   {CellKind::Image, "CGridCellImage"},
};

} // namespace

std::string_view cellClassName(CellKind kind)
{
    for (const auto &entry : kKindNames)
        if (entry.kind == kind)
            return entry.name;
    return {};
}

// The match is exact, including case; a name that is not in the table gives -1.
std::int32_t cellTypeCodeFromClassName(std::string_view className)
{
    for (const auto &entry : kKindNames)
        if (entry.name == className)
            return static_cast<std::int32_t>(entry.kind);
    return -1;
}

// Members not listed here, such as `editable`, keep their values.
void resetStoredDefaultSetting(DefaultSetting &setting)
{
    setting.borderFlags = 0;
    setting.borders = {};
    setting.rowHeight = -1;
    setting.columnWidth = -1;
    setting.cellBackground = -1;
    setting.textColour = -1;
    setting.fontXml.clear();
    setting.resetInitRowHeight = 0;
    setting.resetInitColumnWidth = 0;
    setting.textAlign = -1;
    setting.settingWord = -1;
    setting.settingText.clear();
}

Document::Document(const SystemColours &colours) : system(colours)
{
    for (auto &dc : defaultCells) {
        dc.cell.background = colours.window;
        dc.cell.textColour = colours.windowText;
        dc.cell.colourWord = colours.buttonFace;
    }
    using namespace option;
    // The whole list is assigned first and the named entries then overwrite their places, so this
    // order must stay.
    options = {1, 1, 1, 0, 1, 1, 1, 0,        0, 0, 0, 0,       0,
               0, 0, 0, 1, 1, 0, 0, 0xF5ECEA, 0, 0, 0, 0xE5D7D0};
    options[kColourA] = colours.buttonFace;
    options[kColourB] = colours.buttonShadow;
    options[kColourC] = colours.window;
    options[kColourD] = colours.window;
    options[kColourE] = colours.window;
    options[kColourF] = colours.windowText;
    options[kOptionO] = 3;
    options[kScrollBarState] = 0;
    options[kVirtualLineStyle] = 3;
    options[kSelectMode] = 1;
    options[kSortColumn] = 0xFFFFFFFFu;
}

bool isFixedRow(const Document &doc, std::uint32_t row)
{
    return row < doc.fixedRows;
}

bool isFixedColumn(const Document &doc, std::uint32_t column)
{
    return column < doc.fixedColumns;
}

const DefaultCell &defaultCellAt(const Document &doc, std::uint32_t row, std::uint32_t column)
{
    bool fixedRow = isFixedRow(doc, row);
    bool fixedColumn = isFixedColumn(doc, column);
    // The corner has to be tested first, or the fixed row test would claim it. With 1 fixed row
    // and 2 fixed columns, (0,1) is the corner, (0,5) a fixed row, (3,1) a fixed column and (3,5)
    // ordinary.
    if (fixedRow && fixedColumn)
        return doc.defaultCells[kDefaultFixedBoth];
    if (fixedRow)
        return doc.defaultCells[kDefaultFixedRow];
    if (fixedColumn)
        return doc.defaultCells[kDefaultFixedColumn];
    return doc.defaultCells[kDefaultOrdinary];
}

Cell freshCell(const Document &doc, std::uint32_t row, std::uint32_t column)
{
    const DefaultCell &dc = defaultCellAt(doc, row, column);
    Cell cell;
    // The flags add up, so a corner cell carries the row flag, the column flag and the common
    // fixed flag.
    if (isFixedRow(doc, row))
        cell.state |= kStateFixed | kStateFixedRow;
    if (isFixedColumn(doc, column))
        cell.state |= kStateFixed | kStateFixedColumn;
    cell.formatFlags = dc.cell.formatFlags;
    cell.textColour = dc.cell.textColour;
    cell.background = doc.system.window;
    cell.colourWord = doc.system.buttonFace;
    return cell;
}

Cell cellAt(const Document &doc, std::uint32_t row, std::uint32_t column)
{
    auto it = doc.cells.find({row, column});
    return it != doc.cells.end() ? it->second : freshCell(doc, row, column);
}

// Even a mere look through this function leaves an entry in the map; use cellAt where nothing is
// to be changed.
Cell &storedCell(Document &doc, std::uint32_t row, std::uint32_t column)
{
    auto it = doc.cells.find({row, column});
    if (it == doc.cells.end())
        it = doc.cells.emplace(CellPosition{row, column}, freshCell(doc, row, column)).first;
    return it->second;
}

// Default cells, options and images survive. The counts go to 0 together with the lists sized by
// them, so neither outlives the other.
void clearGrid(Document &doc)
{
    doc.cells.clear();
    doc.mergeMasters.clear();
    doc.formulaCells.clear();
    doc.columnWidths.clear();
    doc.rowHeights.clear();
    doc.cellIds.clear();
    doc.treeColumns.clear();
    doc.columnSort.clear();
    doc.binds.clear();
    doc.connections.clear();
    doc.rowObjects.clear();
    doc.columnObjects.clear();
    doc.rows = doc.columns = doc.fixedRows = doc.fixedColumns = 0;
}

DocumentHeader::DocumentHeader()
{
    held[0] = 1;
}

} // namespace mireva::griddoc
