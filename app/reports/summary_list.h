#pragma once

// The list of the window "汇总统计": one row per product (编码, 名称, 单位 and 类别 alike) with
// the running totals of its purchase lots, summed over the lots that pass the filter.

#include "reports/report_filter.h"

namespace mireva {

class Grid;

namespace db {
class Connection;
class RowStream;
} // namespace db

// Grid columns; the query's columns come in the same order.
enum SummaryColumn {
    kSummaryColCategory,
    kSummaryColCode,
    kSummaryColName,
    kSummaryColUnit,
    kSummaryColPurchased,      // 进货数量: sum of 进货量
    kSummaryColPurchaseAmount, // 进货额: sum of 进货金额
    kSummaryColSold,           // 销售数量
    kSummaryColSaleAmount,     // 销售额
    kSummaryColInStock,        // 库存数量
    kSummaryColStockAmount,    // 库存额
    kSummaryColumnCount
};

// Row 0 of the grid.
QStringList summaryCaptions();

// The grouped query, products in the stock list's order (code, category, name, unit).
ReportStatement summaryStatement(const ReportFilter &filter);
db::RowStream querySummaryRows(db::Connection &connection, const ReportFilter &filter);

// Refills the grid from the rows, walking them once: caption row kept, one row per record, an
// empty totals row. A query that failed leaves no record row.
void fillSummaryRows(Grid &grid, db::RowStream &records);
// The totals row over the data rows of the grid.
void addSummaryTotals(Grid &grid);

} // namespace mireva
