#include "grid.h"

#include "ui/busy_cursor.h"
#include "ui/dialogs.h"
#include "workbook_reader.h"

#include <vector>

namespace mireva {

namespace {

// Rows of the grid added at a time while the sheet's cells come in.
constexpr int kRowsAddedAtOnce = 4096;

// Row 0 takes the column letters and column 0 the row numbers; sheet cell (r, c) goes to grid
// cell (r + 1, c + 1). The sheet's cells are given up as they are filled in, and the grid's rows
// are added as the cells reach them, so the rows can take the room the cells leave.
void fillFromSheet(Grid &grid, Sheet &sheet)
{
    const bool redraw = grid.GridGetRedraw();
    grid.GridSetRedraw(false);
    grid.RowSetCount(0);
    grid.ColumnSetCount(sheet.columnCount + 1);
    grid.RowSetCount(1);
    grid.GridSetFixedRows(1);
    grid.GridSetFixedCols(1);
    for (int c = 0; c < sheet.columnCount; ++c)
        grid.CellSetValue(0, c + 1, columnLetters(c));
    const auto addRowsTo = [&](int rows) {
        const int from = grid.RowGetCount();
        grid.RowSetCount(rows);
        for (int r = from; r < rows; ++r)
            grid.CellSetValue(r, 0, QString::number(r));
    };
    // Cells that show one text of the sheet share its storage: the first cell of each text
    // stores it, the others take it over.
    GridModel &model = grid.model();
    struct Position {
        int row = -1, col = -1;
    };
    std::vector<Position> stored(sheet.texts.size());
    sheet.cells.drain([&](const SheetCell &cell) {
        const int row = cell.row + 1, col = cell.column + 1;
        if (row >= grid.RowGetCount())
            addRowsTo(std::min(sheet.rowCount, row + kRowsAddedAtOnce) + 1);
        if (cell.kind == SheetCell::Kind::Number) {
            model.setNumber(row, col, cell.number);
            return;
        }
        Position &first = stored[cell.text];
        const QStringView text = sheet.textView(cell);
        // The first cell may have been written over since by a later cell at its position.
        if (first.row < 0 || model.textView(first.row, first.col).view() != text ||
            !model.shareText(row, col, first.row, first.col)) {
            model.setText(row, col, text);
            first = {row, col};
        }
    });
    addRowsTo(sheet.rowCount + 1);
    grid.GridSetRedraw(redraw);
}

} // namespace

bool Grid::GridImportExcelFileForOle(const QString &path, const QString &password, int sheet)
{
    Q_UNUSED(password);
    SheetReadResult result;
    {
        const BusyCursor busy(BusyCursor::Now);
        result = readWorkbookSheet(path, sheet);
        if (result.ok())
            fillFromSheet(*this, result.sheet);
    }
    if (!result.ok()) {
        dialogs().message(this, workbookErrorMessage(result.error));
        return false;
    }
    return true;
}

void Grid::CellSetDateType(int row, int col, int type)
{
    if (type != 1 || m_model.kind(row, col) != GridModel::CellKind::Number)
        return;
    const QString date = serialDateText(m_model.number(row, col), false, NumberFormatKind::Date);
    if (!date.isEmpty())
        m_model.setText(row, col, date);
}

} // namespace mireva
