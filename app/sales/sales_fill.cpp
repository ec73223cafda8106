/*
 * Fills the sales grid in a single pass over the record stream and reads the IDs back from a row.
 * For each record it writes the cells, colours them, adds to the sums and, where the sales number
 * equals that of the row above, merges the shared columns. The totals go into the last row once
 * all records are in. Row 0 has to hold the captions beforehand, so records start at row 1.
 */
#include "sales/sales_fill.h"

#include "core/numbers.h"
#include "db/row_stream.h"
#include "grid/grid.h"
#include "lists/list_cells.h"
#include "lists/list_fill.h"
#include "sales/sale_debt.h"
#include "sales/sales_query.h"
#include "stock/stock_queries.h"

#include <cmath>

namespace mireva {

namespace {

// Red sits in the lowest byte: 0x0000FF is pure red, and 0x008080 mixes green and red without
// blue.
constexpr quint32 kRed = 0x0000FF;
constexpr quint32 kOlive = 0x008080;

// Columns shown once for all rows of one sale.
constexpr int kMergedColumns[] = {
    kSalesColNumber, kSalesColCode,     kSalesColName,     kSalesColUnit,   kSalesColPrice,
    kSalesColDebt,   kSalesColSaleDate, kSalesColCustomer, kSalesColRemark, kSalesColUser};
// Bit n stands for column n, so column 3 contributes 8. Column indexes must stay below 64 for the
// shift to fit.
constexpr quint64 kMergedColumnBits = [] {
    quint64 bits = 0;
    for (int col : kMergedColumns)
        bits |= quint64(1) << col;
    return bits;
}();

constexpr int kTextColumns[] = {kSalesColId,     kSalesColNumber, kSalesColCode,
                                kSalesColName,   kSalesColUnit,   kSalesColCustomer,
                                kSalesColRemark, kSalesColUser,   kSalesColLotId};

constexpr int kAmountColumns[] = {kSalesColPurchasePrice, kSalesColPrice, kSalesColQuantity,
                                  kSalesColAmount, kSalesColProfit};

// Covers every column from quantity to profit, so it depends on the order of the column constants.
void colourAmounts(Grid &grid, int row, quint32 colour)
{
    for (int col = kSalesColQuantity; col <= kSalesColProfit; ++col)
        grid.CellSetTextColor(row, col, colour);
}

} // namespace

SalesTotals fillSalesGrid(Grid &grid, db::RowStream &records)
{
    if (grid.ColumnGetCount() < kSalesColumnCount)
        grid.ColumnSetCount(kSalesColumnCount);
    grid.GridSetRedraw(false);
    grid.GridClearSelection();
    SalesTotals totals;
    // Looked up once, since all amount cells of all rows share the format.
    const quint8 amountIndex = grid.model().formatIndex(amountFormat());
    const bool complete = fillListRows(grid, records, [&](int row) {
        GridModel::RowWriter cells = grid.model().rowWriter(row);
        // The row above holds the record before (row 1 has the captions above it).
        const auto writeText = [&](int col, QStringView text) {
            // Text equal to the previous record's is taken over from the cell above; if that does
            // not succeed, it is written in full. For dates the whole stored texts are compared,
            // and equal ones also have equal date parts.
            if (row == 1 || !records.sameTextAsBefore(col) || !cells.setTextOfAbove(col))
                cells.setText(col, text);
        };
        for (int col : kTextColumns)
            writeText(col, records.textView(col));
        // Indexed by column number. Only the slots of kAmountColumns are filled, so no other slot
        // may be read.
        double amounts[kSalesColumnCount];
        for (int col : kAmountColumns) {
            amounts[col] = records.number(col);
            cells.setNumber(col, amounts[col], amountIndex);
        }
        const double debt = records.number(kSalesColDebt);
        // A debt that is not shown leaves its cell unwritten and stays out of the total, which
        // keeps the total equal to the sum of the visible debts.
        if (isShownDebt(debt)) {
            cells.setNumber(kSalesColDebt, debt, amountIndex);
            totals.debt += debt;
        }
        writeText(kSalesColSaleDate, listDateView(records.textView(kSalesColSaleDate)));
        writeText(kSalesColPurchaseDate, listDateView(records.textView(kSalesColPurchaseDate)));

        const double quantity = amounts[kSalesColQuantity];
        const double amount = amounts[kSalesColAmount];
        if (numberLess(quantity, 0))
            colourAmounts(grid, row, kRed);
        // Comes after the red, so it wins: a row with quantity -1 and amount 0 ends up olive.
        if (std::abs(amount) <= kNumberTolerance)
            colourAmounts(grid, row, kOlive);
        // A shown debt is red over the row's colour.
        if (isShownDebt(debt))
            grid.CellSetTextColor(row, kSalesColDebt, kRed);
        totals.quantity += quantity;
        totals.amount += amount;
        totals.profit += amounts[kSalesColProfit];

        // Rows without a sales number are sales of their own, as returns and edits take them.
        if (row > 1 && grid.model().sameNonEmptyText(row - 1, row, kSalesColNumber))
            grid.model().mergeWithRowAbove(row, kMergedColumnBits);
    });
    // Sums gathered before a failure are dropped, so the totals row shows zeros rather than part
    // of the list.
    if (!complete)
        totals = {};

    writeTotalsCaption(grid, kSalesColNumber);
    const int totalsRow = grid.RowGetCount() - 1;
    grid.CellSetValue(totalsRow, kSalesColQuantity, numberToText(totals.quantity, 0));
    writeMoneyTotal(grid, kSalesColAmount, totals.amount);
    writeMoneyTotal(grid, kSalesColDebt, totals.debt);
    writeMoneyTotal(grid, kSalesColProfit, totals.profit);

    grid.CellSetFocus(1, 0);
    grid.RowSelect(1);
    grid.GridSetRedraw(true);
    return totals;
}

// An ID that is not a number makes the whole result nullopt, while an unreadable or empty lot ID
// just becomes 0. Callers have to expect a lotId of 0.
std::optional<SaleRowData> saleRowData(const Grid &grid, int row)
{
    // The row's IDs are its hidden ID cells, which the grid never lets the user change.
    if (!isRecordRow(grid, row))
        return std::nullopt;
    bool ok = false;
    const qint64 id = grid.model().textView(row, kSalesColId).view().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return SaleRowData{id, grid.model().textView(row, kSalesColLotId).view().toLongLong()};
}

} // namespace mireva
