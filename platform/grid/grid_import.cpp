#include "grid.h"

#include "ui/busy_cursor.h"
#include "ui/dialogs.h"
#include "workbook_reader.h"

#include <vector>

namespace mireva {

namespace {

// Row 0 takes the column letters and column 0 the row numbers; sheet cell (r, c) goes to grid
// cell (r + 1, c + 1).
void fillFromSheet(Grid &grid, const Sheet &sheet)
{
    const bool redraw = grid.GridGetRedraw();
    grid.GridSetRedraw(false);
    grid.RowSetCount(0);
    grid.ColumnSetCount(sheet.columnCount + 1);
    grid.RowSetCount(sheet.rowCount + 1);
    grid.GridSetFixedRows(1);
    grid.GridSetFixedCols(1);
    for (int c = 0; c < sheet.columnCount; ++c)
        grid.CellSetValue(0, c + 1, columnLetters(c));
    for (int r = 0; r < sheet.rowCount; ++r)
        grid.CellSetValue(r + 1, 0, QString::number(r + 1));
    // Cells that show one text of the sheet share its storage: the first cell of each text
    // stores it, the others take it over.
    GridModel &model = grid.model();
    struct Position {
        int row = -1, col = -1;
    };
    std::vector<Position> stored(sheet.texts.size());
    for (const SheetCell &cell : sheet.cells) {
        const int row = cell.row + 1, col = cell.column + 1;
        if (cell.kind == SheetCell::Kind::Number) {
            model.setNumber(row, col, cell.number);
            continue;
        }
        Position &first = stored[cell.text];
        const QStringView text = sheet.textView(cell);
        // The first cell may have been written over since by a later cell at its position.
        if (first.row < 0 || model.textView(first.row, first.col).view() != text ||
            !model.shareText(row, col, first.row, first.col)) {
            model.setText(row, col, text);
            first = {row, col};
        }
    }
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
