#pragma once

// The list of the window "进货明细": one row per purchase lot of 库存 that passes the filter,
// newest (highest ID) first.

#include "reports/report_filter.h"

namespace mireva {

class Grid;

namespace db {
class Connection;
class RowStream;
} // namespace db

// Grid columns; the query's columns come in the same order.
enum PurchaseDetailColumn {
    kPurchaseColCategory,
    kPurchaseColCode,
    kPurchaseColName,
    kPurchaseColUnit,
    kPurchaseColPrice,       // 进货价
    kPurchaseColQuantity,    // 进货量
    kPurchaseColAmount,      // 进货金额
    kPurchaseColSalePrice,   // 销售价
    kPurchaseColSold,        // 销售量
    kPurchaseColSaleAmount,  // 销售金额
    kPurchaseColInStock,     // 库存量
    kPurchaseColStockAmount, // 库存金额
    kPurchaseColDate,        // 进货日期, its date part
    kPurchaseColSupplier,
    kPurchaseColRemark,
    kPurchaseDetailColumnCount
};

// Row 0 of the grid.
QStringList purchaseDetailCaptions();

ReportStatement purchaseDetailStatement(const ReportFilter &filter);
db::RowStream queryPurchaseDetailRows(db::Connection &connection, const ReportFilter &filter);

// Refills the grid from the rows, walking them once: caption row kept, one row per record, an
// empty totals row. A query that failed leaves no record row.
void fillPurchaseDetailRows(Grid &grid, db::RowStream &records);
// The totals row over the data rows of the grid; the two price columns sum the unit prices.
void addPurchaseDetailTotals(Grid &grid);

} // namespace mireva
