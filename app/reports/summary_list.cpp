/*
 * Groups the lots of 库存 that pass the report filter into one row per product and fills a grid with
 * them. The captions, the SELECT list and the SummaryColumn values share one column order, which
 * lets fillSummaryRows use the same index for the grid cell and the record field. Rows stream from
 * querySummaryRows into fillSummaryRows; addSummaryTotals works on the filled grid.
 */
#include "reports/summary_list.h"

#include "db/connection.h"
#include "db/pinyin_order.h"
#include "db/row_stream.h"
#include "grid/grid.h"
#include "lists/list_cells.h"
#include "lists/list_fill.h"
#include "reports/report_grid.h"

namespace mireva {

QStringList summaryCaptions()
{
    return {QStringLiteral("类别"),   QStringLiteral("编码"),   QStringLiteral("名称"),
            QStringLiteral("单位"),   QStringLiteral("进货量"), QStringLiteral("进货额"),
            QStringLiteral("销售量"), QStringLiteral("销售额"), QStringLiteral("库存量"),
            QStringLiteral("库存额")};
}

ReportStatement summaryStatement(const ReportFilter &filter)
{
    ReportStatement statement = reportConditions(filter);
    // The filter's conditions go between FROM and GROUP BY, and their parameters stay in the
    // statement. arg() binds tighter than +, so it replaces %1 in the last literal only and never
    // touches the filter's text.
    statement.sql =
        QStringLiteral("SELECT 类别, 编码, 名称, 单位, SUM(进货量) AS 进货数量, "
                       "SUM(进货金额) AS 进货额, SUM(销售量) AS 销售数量, SUM(销售金额) AS 销售额, "
                       "SUM(库存量) AS 库存数量, SUM(库存金额) AS 库存额 FROM 库存") +
        statement.sql +
        QStringLiteral(
            " GROUP BY 编码, 名称, 单位, 类别 ORDER BY 编码 COLLATE %1, 类别 COLLATE %1, "
            "名称 COLLATE %1, 单位 COLLATE %1")
            .arg(QLatin1String(db::kPinyinCollation));
    return statement;
}

db::RowStream querySummaryRows(db::Connection &connection, const ReportFilter &filter)
{
    const ReportStatement statement = summaryStatement(filter);
    return connection.stream(statement.sql, statement.params);
}

void fillSummaryRows(Grid &grid, db::RowStream &records)
{
    // Columns are only added here; a grid that already has more keeps them.
    if (grid.ColumnGetCount() < kSummaryColumnCount)
        grid.ColumnSetCount(kSummaryColumnCount);
    grid.GridSetRedraw(false);
    // Looked up once, then reused for every number cell.
    const quint8 amountIndex = grid.model().formatIndex(amountFormat());
    fillListRows(grid, records, [&](int row) {
        GridModel::RowWriter cells = grid.model().rowWriter(row);
        for (int col = kSummaryColCategory; col <= kSummaryColUnit; ++col)
            cells.setText(col, records.textView(col));
        for (int col = kSummaryColPurchased; col < kSummaryColumnCount; ++col)
            cells.setNumber(col, records.number(col), amountIndex);
    });
    grid.GridSetRedraw(true);
}

void addSummaryTotals(Grid &grid)
{
    addReportTotals(grid, {kSummaryColPurchased, kSummaryColSold, kSummaryColInStock},
                    {kSummaryColPurchaseAmount, kSummaryColSaleAmount, kSummaryColStockAmount});
}

} // namespace mireva
