/*
 * Supplies the captions, query, grid filling and totals of the purchase list as free functions,
 * which the window passes to its base class. The filter becomes a SELECT whose rows arrive as a
 * stream; the fill walks that stream into the grid and leaves an empty last row, which the totals
 * function then writes.
 */
#include "reports/purchase_detail_list.h"

#include "db/connection.h"
#include "db/row_stream.h"
#include "grid/grid.h"
#include "lists/list_cells.h"
#include "lists/list_fill.h"
#include "reports/report_grid.h"

namespace mireva {

QStringList purchaseDetailCaptions()
{
    // One caption per grid column, in the order of PurchaseDetailColumn.
    return {QStringLiteral("类别"),     QStringLiteral("编码"),   QStringLiteral("名称"),
            QStringLiteral("单位"),     QStringLiteral("进货价"), QStringLiteral("进货量"),
            QStringLiteral("进货额"),   QStringLiteral("销售价"), QStringLiteral("销售量"),
            QStringLiteral("销售额"),   QStringLiteral("库存量"), QStringLiteral("库存额"),
            QStringLiteral("进货日期"), QStringLiteral("供货商"), QStringLiteral("备注")};
}

ReportStatement purchaseDetailStatement(const ReportFilter &filter)
{
    // At this point sql holds only the WHERE part, or nothing for an empty filter. The SELECT is
    // put in front and the ORDER BY behind; neither contains a placeholder, so the parameters keep
    // their positions.
    ReportStatement statement = reportConditions(filter);
    // The fill reads each record column by its grid column number, so this order must match the
    // enum: 进货价 is fifth here and kPurchaseColPrice is 4. Moving a column means changing the enum,
    // the captions and this text together.
    statement.sql = QStringLiteral("SELECT 类别, 编码, 名称, 单位, 进货价, 进货量, 进货金额, "
                                   "销售价, 销售量, 销售金额, 库存量, 库存金额, 进货日期, 供货商, "
                                   "备注 FROM 库存") +
                    statement.sql + QStringLiteral(" ORDER BY ID DESC");
    return statement;
}

db::RowStream queryPurchaseDetailRows(db::Connection &connection, const ReportFilter &filter)
{
    const ReportStatement statement = purchaseDetailStatement(filter);
    return connection.stream(statement.sql, statement.params);
}

void fillPurchaseDetailRows(Grid &grid, db::RowStream &records)
{
    // Only widens the grid: one that already has enough columns keeps its count.
    if (grid.ColumnGetCount() < kPurchaseDetailColumnCount)
        grid.ColumnSetCount(kPurchaseDetailColumnCount);
    grid.GridSetRedraw(false);
    // Looked up once before the rows, since every number cell shares the same format.
    const quint8 amountIndex = grid.model().formatIndex(amountFormat());
    // The callback writes one grid row from the record the stream stands on at that moment; it
    // must not advance the stream itself.
    fillListRows(grid, records, [&](int row) {
        GridModel::RowWriter cells = grid.model().rowWriter(row);
        for (int col = kPurchaseColCategory; col <= kPurchaseColUnit; ++col)
            cells.setText(col, records.textView(col));
        // Covers columns 4 to 11, quantities as well as money, so all eight get the amount format.
        // This relies on the enum keeping the numeric columns side by side.
        for (int col = kPurchaseColPrice; col <= kPurchaseColStockAmount; ++col)
            cells.setNumber(col, records.number(col), amountIndex);
        cells.setText(kPurchaseColDate, listDateView(records.textView(kPurchaseColDate)));
        cells.setText(kPurchaseColSupplier, records.textView(kPurchaseColSupplier));
        cells.setText(kPurchaseColRemark, records.textView(kPurchaseColRemark));
    });
    grid.GridSetRedraw(true);
}

void addPurchaseDetailTotals(Grid &grid)
{
    // The three quantities are summed as whole numbers, the prices and amounts as money with two
    // decimals.
    addReportTotals(grid, {kPurchaseColQuantity, kPurchaseColSold, kPurchaseColInStock},
                    {kPurchaseColPrice, kPurchaseColAmount, kPurchaseColSalePrice,
                     kPurchaseColSaleAmount, kPurchaseColStockAmount});
}

} // namespace mireva
