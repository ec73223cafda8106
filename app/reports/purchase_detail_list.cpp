#include "reports/purchase_detail_list.h"

#include "db/connection.h"
#include "grid/grid.h"
#include "lists/list_cells.h"
#include "reports/report_grid.h"

namespace mireva {

QStringList purchaseDetailCaptions()
{
    return {QStringLiteral("类别"),     QStringLiteral("编码"),   QStringLiteral("名称"),
            QStringLiteral("单位"),     QStringLiteral("进货价"), QStringLiteral("进货量"),
            QStringLiteral("进货额"),   QStringLiteral("销售价"), QStringLiteral("销售量"),
            QStringLiteral("销售额"),   QStringLiteral("库存量"), QStringLiteral("库存额"),
            QStringLiteral("进货日期"), QStringLiteral("供货商"), QStringLiteral("备注")};
}

ReportStatement purchaseDetailStatement(const ReportFilter &filter)
{
    ReportStatement statement = reportConditions(filter);
    statement.sql = QStringLiteral("SELECT 类别, 编码, 名称, 单位, 进货价, 进货量, 进货金额, "
                                   "销售价, 销售量, 销售金额, 库存量, 库存金额, 进货日期, 供货商, "
                                   "备注 FROM 库存") +
                    statement.sql + QStringLiteral(" ORDER BY ID DESC");
    return statement;
}

db::RecordSet queryPurchaseDetailRows(db::Connection &connection, const ReportFilter &filter)
{
    const ReportStatement statement = purchaseDetailStatement(filter);
    return connection.query(statement.sql, statement.params);
}

void fillPurchaseDetailRows(Grid &grid, db::RecordSet &records)
{
    if (grid.ColumnGetCount() < kPurchaseDetailColumnCount)
        grid.ColumnSetCount(kPurchaseDetailColumnCount);
    grid.GridSetRedraw(false);
    resetListRows(grid, records.recordCount());
    int row = 1;
    for (bool more = records.first(); more; more = records.next(), ++row) {
        for (int col = kPurchaseColCategory; col <= kPurchaseColUnit; ++col)
            grid.CellSetValue(row, col, records.text(col));
        for (int col = kPurchaseColPrice; col <= kPurchaseColStockAmount; ++col)
            setAmountCell(grid, row, col, records.number(col));
        grid.CellSetValue(row, kPurchaseColDate, listDateText(records.text(kPurchaseColDate)));
        grid.CellSetValue(row, kPurchaseColSupplier, records.text(kPurchaseColSupplier));
        grid.CellSetValue(row, kPurchaseColRemark, records.text(kPurchaseColRemark));
    }
    grid.GridSetRedraw(true);
}

void addPurchaseDetailTotals(Grid &grid)
{
    addReportTotals(grid, {kPurchaseColQuantity, kPurchaseColSold, kPurchaseColInStock},
                    {kPurchaseColPrice, kPurchaseColAmount, kPurchaseColSalePrice,
                     kPurchaseColSaleAmount, kPurchaseColStockAmount});
}

} // namespace mireva
