#include "finance/income_fill.h"

#include "core/numbers.h"
#include "db/row_stream.h"
#include "grid/grid.h"
#include "grid/grid_model.h"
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
    const quint8 amountIndex = grid.model().formatIndex(amountFormat());
    fillListRows(grid, records, [&](int row) {
        const QStringView kind = records.textView(kIncomeColKind);
        GridModel::RowWriter cells = grid.model().rowWriter(row);
        cells.setText(kIncomeColId, records.textView(kIncomeColId));
        cells.setText(kIncomeColKind, kind);
        cells.setText(kIncomeColItem, records.textView(kIncomeColItem));
        cells.setNumber(kIncomeColAmount, records.number(kIncomeColAmount), amountIndex);
        cells.setText(kIncomeColDate, listDateView(records.textView(kIncomeColDate)));
        cells.setText(kIncomeColRemark, records.textView(kIncomeColRemark));
        if (kind == kIncomeKind) {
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
