#include "finance/income_fill.h"

#include "core/numbers.h"
#include "db/row_stream.h"
#include "grid/grid.h"
#include "lists/list_cells.h"
#include "lists/list_fill.h"

#include <cmath>

namespace mireva {

namespace {

constexpr quint32 kIncomeColour = 0xFF0000;  // blue
constexpr quint32 kExpenseColour = 0x0000FF; // red

} // namespace

double fillIncomeGrid(Grid &grid, db::RowStream &records)
{
    if (grid.ColumnGetCount() < kIncomeColumnCount)
        grid.ColumnSetCount(kIncomeColumnCount);
    grid.GridSetRedraw(false);
    fillListRows(grid, records, [&](int row) {
        grid.CellSetValue(row, kIncomeColId, records.textView(kIncomeColId));
        grid.CellSetValue(row, kIncomeColKind, records.textView(kIncomeColKind));
        grid.CellSetValue(row, kIncomeColItem, records.textView(kIncomeColItem));
        setAmountCell(grid, row, kIncomeColAmount, records.number(kIncomeColAmount));
        grid.CellSetValue(row, kIncomeColDate, listDateView(records.textView(kIncomeColDate)));
        grid.CellSetValue(row, kIncomeColRemark, records.textView(kIncomeColRemark));
        if (records.textView(kIncomeColKind) == kIncomeKind) {
            grid.CellSetTextColor(row, kIncomeColKind, kIncomeColour);
        } else {
            grid.CellSetTextColor(row, kIncomeColKind, kExpenseColour);
            grid.CellSetTextColor(row, kIncomeColAmount, kExpenseColour);
        }
    });

    // The net sum of the listed amounts, in double.
    double total = 0;
    for (int row = 1; row <= grid.RowGetCount() - 2; ++row)
        total += grid.CellGetValueEx(row, kIncomeColAmount);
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
    e.amount = std::fabs(grid.CellGetValueEx(row, kIncomeColAmount));
    e.date = QDate::fromString(grid.CellGetValue(row, kIncomeColDate), Qt::ISODate);
    e.remark = grid.CellGetValue(row, kIncomeColRemark);
    return listed;
}

} // namespace mireva
