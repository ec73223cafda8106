/*
 * Carries a grid document into a Grid and back. applyDocument() clears the model, sets defaults,
 * counts and sizes, then passes cells to applyCell(), which writes their values and looks and
 * collects their merge ranges for the end. captureDocument() sets the formula cells aside, clears
 * the document's grid, refills defaults and sizes, then builds a cell for each position with
 * cellFromGrid() and stores those that differ from a fresh one. Both directions compare cells with
 * the document's default cells, so the defaults have to be settled before the cells are handled.
 */
#include "grid_document.h"

#include "document_conversions.h"
#include "format_definition.h"
#include "grid.h"
#include "win_color.h"

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <set>

namespace mireva {

namespace {

using griddoc::Cell;
using griddoc::DefaultCell;
using griddoc::Document;

// Borders 1 to 4 of a document cell are its left, top, right and bottom lines.
constexpr std::array<CellBorder, 4> kBorderSides = {BorderLeft, BorderTop, BorderRight,
                                                    BorderBottom};

// Document counts and sizes are unsigned; a value above INT_MAX is capped, so 0xFFFFFFFF becomes
// 2147483647 and not -1.
int toInt(std::uint32_t value)
{
    return int(std::min<std::uint32_t>(value, INT_MAX));
}

const DefaultCell &ordinaryDefault(const Document &doc)
{
    return doc.defaultCells[griddoc::kDefaultOrdinary];
}

bool inFixedPart(const Document &doc, std::uint32_t row, std::uint32_t col)
{
    return griddoc::isFixedRow(doc, row) || griddoc::isFixedColumn(doc, col);
}

using MergeRange = std::array<int, 4>; // first row, first column, last row, last column

// The grid does not evaluate formulas: a formula cell shows what it stores, its value or, when
// it has none, its display text.
Cell shownValue(const Cell &cell)
{
    // Only the value members are filled; the rest keep a new Cell's defaults, so the result serves
    // for showing and for sameValue(), not for storing.
    Cell shown;
    shown.valueKind = cell.valueKind;
    shown.number = cell.number;
    shown.text = cell.text;
    if (cell.kind == griddoc::CellKind::Formula && cell.valueKind == 0 && cell.text.empty())
        shown.text = cell.displayText;
    return shown;
}

// The value kind decides which member counts: the number when it is not 0, else the text. The
// other member is ignored, and numbers must match exactly.
bool sameValue(const Cell &a, const Cell &b)
{
    if (a.valueKind != b.valueKind)
        return false;
    return a.valueKind != 0 ? a.number == b.number : a.text == b.text;
}

// A formula cell of the last document read stays one while the grid shows its value: the
// save writes back its formula and the value as it was stored.
void keepFormula(Cell &cell, const Cell &formula)
{
    // A formula that stored 12.5 survives while its cell still holds 12.5; once the cell holds 13,
    // the formula is dropped and 13 is saved as a plain number.
    if (!sameValue(cell, shownValue(formula)))
        return;
    cell.kind = griddoc::CellKind::Formula;
    // The stored value replaces the shown one because they can differ: a formula without a value
    // was shown by its display text, and that must not end up in its text member.
    cell.valueKind = formula.valueKind;
    cell.number = formula.number;
    cell.text = formula.text;
    cell.displayText = formula.displayText;
    cell.formulaFlag1 = formula.formulaFlag1;
    cell.formulaFlag2 = formula.formulaFlag2;
    cell.tokens = formula.tokens;
    cell.formulaWord32 = formula.formulaWord32;
    cell.formulaWord16 = formula.formulaWord16;
    cell.formulaText = formula.formulaText;
    cell.formulaByte = formula.formulaByte;
}

// Writes one document cell into the model, setting only what departs from the grid's defaults, so
// that an ordinary cell gets no style of its own. The merge range is only noted in `merges`;
// applyDocument() merges once the cells are in.
void applyCell(const Document &doc, GridModel &model, int row, int col, const Cell &cell,
               std::set<MergeRange> &merges)
{
    if (!model.contains(row, col))
        return;
    const Cell shown = shownValue(cell);
    if (shown.valueKind != 0)
        model.setNumber(row, col, shown.number);
    else if (!shown.text.empty())
        model.setText(row, col, textFromGbk(shown.text));

    if (!cell.formatDefinition.empty()) {
        const auto format = textFormatFromDefinition(textFromGbk(cell.formatDefinition));
        if (format && format->dataType != TextFormat::DataType::General)
            model.setFormat(row, col, *format);
    }

    const DefaultCell &ordinary = ordinaryDefault(doc);
    const bool fixed = inFixedPart(doc, std::uint32_t(row), std::uint32_t(col));
    // The grid's default text colour is the ordinary default cell's.
    if (cell.textColour != ordinary.cell.textColour)
        model.setTextColor(row, col, rgbFromWindowsColor(cell.textColour));
    // In the fixed part a fixedBackground other than -1 wins over the ordinary background.
    // Otherwise the background is taken when it is marked as set or differs from the document's
    // window colour.
    if (fixed && cell.fixedBackground != -1)
        model.setBackground(row, col, rgbFromWindowsColor(std::uint32_t(cell.fixedBackground)));
    else if (cell.backgroundSet || cell.background != doc.system.window)
        model.setBackground(row, col, rgbFromWindowsColor(cell.background));

    // The cell's own font comes first, then that of the default cell for its area. It is compared
    // with the ordinary font because applyDocument() made that the grid's font.
    const griddoc::Font &font =
        cell.ownFont ? *cell.ownFont
                     : griddoc::defaultCellAt(doc, std::uint32_t(row), std::uint32_t(col)).font;
    if (!(font == ordinary.font))
        model.setFont(row, col, fontFromLogFont(font));

    // Flags 0x6 (right, vertically centred) give AlignRight alone; 0x4 gives 0, the automatic
    // alignment, and nothing is set.
    const Qt::Alignment alignment = alignmentFromFormatFlags(cell.formatFlags);
    if (alignment)
        model.setAlignment(row, col, alignment);

    quint8 borders = 0;
    // Bit i of the mask stands for side i of kBorderSides: a mask of 0x5 gives the left and right
    // lines.
    for (std::size_t i = 0; i < kBorderSides.size(); ++i) {
        if (cell.borderMask & (1u << i))
            borders |= kBorderSides[i];
    }
    if (borders)
        model.setBorders(row, col, borders);

    // A negative corner means the cell names no block. The cells of one block may each name the
    // same range; the set keeps it once.
    if (cell.mergeFirstRow >= 0 && cell.mergeFirstColumn >= 0 && cell.mergeLastRow >= 0 &&
        cell.mergeLastColumn >= 0)
        merges.insert(
            {cell.mergeFirstRow, cell.mergeFirstColumn, cell.mergeLastRow, cell.mergeLastColumn});
}

// The document cell for a position of the grid, starting from the cell the position holds
// when nothing is stored.
Cell cellFromGrid(const Grid &grid, const Document &doc, int r, int c, const Cell &fresh)
{
    const GridModel &model = grid.model();
    const DefaultCell &dc = griddoc::defaultCellAt(doc, std::uint32_t(r), std::uint32_t(c));
    // Members that the grid has no value for stay as in `fresh`, so an untouched cell still
    // compares equal to it and captureDocument() can leave it out.
    Cell cell = fresh;
    switch (model.kind(r, c)) {
    case GridModel::CellKind::Text:
        cell.text = gbkFromText(model.text(r, c));
        break;
    case GridModel::CellKind::Number:
        cell.valueKind = 1;
        cell.number = model.number(r, c);
        break;
    case GridModel::CellKind::Empty:
        break;
    }
    cell.formatDefinition = gbkFromText(formatDefinitionText(model.format(r, c)));

    const CellStyle style = model.style(r, c);
    // A cell without a colour of its own shows the grid's; the default cell of a fixed cell
    // may have another.
    const quint32 textColour =
        style.textColor ? windowsColorFromRgb(*style.textColor) : grid.GridDefCellTextColor();
    // The comparison is with the colour the position would have anyway, so a colour is marked as
    // set only where the document's default would show another one.
    if (textColour != fresh.textColour) {
        cell.textColour = textColour;
        cell.textColourSet = 1;
    }
    if (style.background) {
        const quint32 colour = windowsColorFromRgb(*style.background);
        if (colour != fresh.background) {
            cell.background = colour;
            cell.backgroundSet = 1;
        }
    }
    const QFont *own = model.cellFont(r, c);
    // With the default cell's font as the base, a font that looks the same comes back equal to it,
    // and the cell gets no font of its own.
    const griddoc::Font font = logFontFromFont(own ? *own : grid.font(), dc.font);
    if (!(font == dc.font))
        cell.ownFont = font;
    // Only the four alignment bits are replaced. With default flags 0x25 and a right-aligned cell,
    // 0x20 is kept and 0x6 added, giving 0x26.
    cell.formatFlags =
        formatFlagsFromAlignment(Qt::Alignment(style.alignment), dc.cell.formatFlags);
    for (std::size_t i = 0; i < kBorderSides.size(); ++i) {
        if (style.borders & kBorderSides[i]) {
            cell.borderMask |= 1u << i;
            cell.borders[i] = griddoc::Border{0x000000, 0, 1};
        }
    }
    if (model.isMerged(r, c)) {
        // Every cell of a block names the block and its master; the master registers it.
        const QRect block = model.mergedBlock(r, c);
        // For a block over rows 2 to 3 and columns 1 to 2, cell (2, 1) is the master, with
        // mergeRegistered 1 and mergedInto 0; the other three have these the other way round.
        // QRect's bottom() and right() are the last row and column themselves, so they need no
        // adjustment.
        const bool master = block.top() == r && block.left() == c;
        cell.masterRow = block.top();
        cell.masterColumn = block.left();
        cell.mergeFirstRow = block.top();
        cell.mergeFirstColumn = block.left();
        cell.mergeLastRow = block.bottom();
        cell.mergeLastColumn = block.right();
        cell.mergeRegistered = master ? 1 : 0;
        cell.mergedInto = master ? 0 : 1;
    }
    return cell;
}

} // namespace

void applyDocument(const Document &doc, Grid &grid)
{
    GridModel &model = grid.model();
    // Whether zeros are drawn is a setting of the grid and is not read from the document, so it is
    // carried across clear().
    const bool drawZero = model.drawNumberZero();
    model.clear();
    model.setDrawNumberZero(drawZero);

    const DefaultCell &ordinary = ordinaryDefault(doc);
    grid.setFont(fontFromLogFont(ordinary.font));
    grid.GridSetDefCellTextColor(ordinary.cell.textColour);
    grid.GridSetDefCellBgColor(ordinary.cell.background);
    grid.GridSetDefSelBgColor(doc.options[griddoc::option::kSelectionBackground]);
    model.columnWidths().setDefaultSize(toInt(ordinary.width));
    model.rowHeights().setDefaultSize(toInt(ordinary.height));

    // The counts must be set before any cell is applied, as applyCell() skips positions that the
    // model does not contain. The loops below use the counts read back from the model.
    model.setColumnCount(toInt(doc.columns));
    model.setRowCount(toInt(doc.rows));
    model.setFixedRows(toInt(doc.fixedRows));
    model.setFixedColumns(toInt(doc.fixedColumns));
    const int cols = model.columnCount();
    const int rows = model.rowCount();
    // The document may list fewer sizes than it has columns or rows; those beyond the list get no
    // size of their own here.
    for (int c = 0; c < cols && std::size_t(c) < doc.columnWidths.size(); ++c)
        model.setColumnWidth(c, toInt(doc.columnWidths[std::size_t(c)]));
    for (int r = 0; r < rows && std::size_t(r) < doc.rowHeights.size(); ++r)
        model.setRowHeight(r, toInt(doc.rowHeights[std::size_t(r)]));

    // Fixed cells take their looks from their default cells, stored or not; other cells are
    // read only where the document stores them.
    std::set<MergeRange> merges;
    const int fixedRows = model.fixedRows();
    const int fixedCols = model.fixedColumns();
    for (int r = 0; r < rows; ++r) {
        // A fixed row is walked over its full width, other rows only over their fixed columns.
        // With 100 rows, 10 columns and one fixed row and column, that is 10 + 99 = 109 cells
        // instead of 1000.
        const int last = r < fixedRows ? cols : fixedCols;
        for (int c = 0; c < last; ++c)
            applyCell(doc, model, r, c, griddoc::cellAt(doc, std::uint32_t(r), std::uint32_t(c)),
                      merges);
    }
    for (const auto &[position, cell] : doc.cells) {
        // Stored cells of the fixed part were already applied by the loop above, through cellAt().
        if (!inFixedPart(doc, position.row, position.column))
            applyCell(doc, model, toInt(position.row), toInt(position.column), cell, merges);
    }
    for (const MergeRange &m : merges)
        model.mergeCells(m[0], m[1], m[2], m[3]);
}

// Rewrites the document's grid from the model. It works on the document already at hand, since
// formulas and the members the grid does not know are taken from there.
void captureDocument(const Grid &grid, Document &doc)
{
    const GridModel &model = grid.model();
    // The formula cells are copied out before clearGrid() and later matched by position and value.
    std::map<griddoc::CellPosition, Cell> formulas;
    for (const auto &[position, cell] : doc.cells) {
        if (cell.kind == griddoc::CellKind::Formula)
            formulas.emplace(position, cell);
    }
    griddoc::clearGrid(doc);
    doc.rows = std::uint32_t(model.rowCount());
    doc.columns = std::uint32_t(model.columnCount());
    doc.fixedRows = std::uint32_t(model.fixedRows());
    doc.fixedColumns = std::uint32_t(model.fixedColumns());

    // The ordinary defaults are updated before the cell walk because cellFromGrid() measures fonts
    // and flags against the document's default cells; with the old ones, cells that just follow
    // the grid could be stored as different.
    DefaultCell &ordinary = doc.defaultCells[griddoc::kDefaultOrdinary];
    ordinary.font = logFontFromFont(grid.font(), ordinary.font);
    ordinary.cell.textColour = grid.GridDefCellTextColor();
    ordinary.cell.background = grid.GridDefCellBgColor();
    // A negative size is raised to 0 first, as -1 would turn into 4294967295 when made unsigned.
    ordinary.width = std::uint32_t(std::max(0, model.columnWidths().defaultSize()));
    ordinary.height = std::uint32_t(std::max(0, model.rowHeights().defaultSize()));
    doc.options[griddoc::option::kSelectionBackground] = grid.GridDefSelBgColor();

    for (int c = 0; c < model.columnCount(); ++c)
        doc.columnWidths.push_back(std::uint32_t(std::max(0, model.columnWidths().size(c))));
    for (int r = 0; r < model.rowCount(); ++r)
        doc.rowHeights.push_back(std::uint32_t(std::max(0, model.rowHeights().size(r))));

    for (int r = 0; r < model.rowCount(); ++r) {
        for (int c = 0; c < model.columnCount(); ++c) {
            const griddoc::CellPosition position{std::uint32_t(r), std::uint32_t(c)};
            const Cell fresh = griddoc::freshCell(doc, position.row, position.column);
            Cell cell = cellFromGrid(grid, doc, r, c, fresh);
            if (const auto formula = formulas.find(position); formula != formulas.end()) {
                keepFormula(cell, formula->second);
                // keepFormula() may have declined, so the cell's kind tells whether the position
                // belongs in the formula list.
                if (cell.kind == griddoc::CellKind::Formula)
                    doc.formulaCells.push_back(position);
            }
            // Only cells that differ from a fresh one are stored, which keeps the document sparse.
            // This check has to follow keepFormula(), which still changes the cell.
            if (!(cell == fresh))
                doc.cells.emplace(position, std::move(cell));
        }
    }
}

} // namespace mireva
