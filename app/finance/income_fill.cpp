/*
 * Moves income entries between database rows, grid cells and the entry window's form.
 * fillIncomeGrid() writes the streamed records and their net sum into the grid, and
 * listedIncomeEntry() reads one row back from the cells, without a new query.
 */
#include "finance/income_fill.h"

#include "core/numbers.h"
#include "db/row_stream.h"
#include "grid/grid.h"
#include "grid/grid_model.h"
#include "grid/win_color.h"
#include "lists/list_cells.h"
#include "lists/list_fill.h"

#include <cmath>

namespace mireva {

namespace {

// Windows colours keep blue in the high byte and red in the low one, hence the conversion by
// rgbFromWindowsColor() before use.
constexpr quint32 kIncomeColour = 0xFF0000;  // blue
constexpr quint32 kExpenseColour = 0x0000FF; // red

} // namespace

double fillIncomeGrid(Grid &grid, db::RowStream &records)
{
    if (grid.ColumnGetCount() < kIncomeColumnCount)
        grid.ColumnSetCount(kIncomeColumnCount);
    // Redrawing stays off until the rows, totals and column widths are all set.
    grid.GridSetRedraw(false);
    const quint8 amountIndex = grid.model().formatIndex(amountFormat());
    const QRgb incomeColour = rgbFromWindowsColor(kIncomeColour);
    const QRgb expenseColour = rgbFromWindowsColor(kExpenseColour);
    // The net sum of the listed amounts, in double.
    double total = 0;
    const bool complete = fillListRows(grid, records, [&](int row) {
        const QStringView kind = records.textView(kIncomeColKind);
        GridModel::RowWriter cells = grid.model().rowWriter(row);
        const auto writeText = [&](int col, QStringView text) {
            cells.setText(col, text, records.textNumber(col));
        };
        // An ID not available as an integer is shown as its text instead.
        if (const std::optional<qint64> id = records.storedInteger(kIncomeColId))
            cells.setIntegerText(kIncomeColId, *id);
        else
            cells.setText(kIncomeColId, records.textView(kIncomeColId));
        writeText(kIncomeColKind, kind);
        writeText(kIncomeColItem, records.textView(kIncomeColItem));
        const double amount = records.number(kIncomeColAmount);
        cells.setNumber(kIncomeColAmount, amount, amountIndex);
        // Expenses are stored negative, so plain addition gives the net: 100 and -30 make 70.
        total += amount;
        writeText(kIncomeColDate, listDateView(records.textView(kIncomeColDate)));
        writeText(kIncomeColRemark, records.textView(kIncomeColRemark));
        // A kind other than the exact income text is coloured as an expense.
        if (kind == kIncomeKind) {
            cells.setTextColor(kIncomeColKind, incomeColour);
        } else {
            cells.setTextColor(kIncomeColKind, expenseColour);
            cells.setTextColor(kIncomeColAmount, expenseColour);
        }
    });
    // A query that failed part-way lists nothing.
    if (!complete)
        total = 0;
    writeTotalsCaption(grid, kIncomeColKind);
    writeNumberTotal(grid, kIncomeColAmount, total);
    grid.GridAutoSizeCols();
    grid.GridSetRedraw(true);
    return total;
}

std::optional<ListedIncomeEntry> listedIncomeEntry(const Grid &grid, int row)
{
    if (!isRecordRow(grid, row))
        return std::nullopt;
    ListedIncomeEntry listed;
    listed.id = truncateToWhole(textToNumber(grid.CellGetValue(row, kIncomeColId)));
    IncomeEntry &e = listed.entry;
    e.kind = grid.CellGetValue(row, kIncomeColKind) == kExpenseKind ? kExpenseKind : kIncomeKind;
    e.item = grid.CellGetValue(row, kIncomeColItem);
    // An expense listed as -30 is handed over as 30; storedIncomeAmount() puts the sign back on
    // saving.
    e.amount = std::fabs(grid.CellGetValueEx(row, kIncomeColAmount));
    // Text that is not an ISO date gives an invalid date, which the entry window replaces with the
    // operation date.
    e.date = QDate::fromString(grid.CellGetValue(row, kIncomeColDate), Qt::ISODate);
    e.remark = grid.CellGetValue(row, kIncomeColRemark);
    return listed;
}

} // namespace mireva
