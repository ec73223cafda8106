#pragma once

#include <QtGlobal>

#include <optional>

namespace mireva {

class Grid;

namespace db {
class RowStream;
}

// The IDs of a sale row of 表格_销售明细.
struct SaleRowData {
    qint64 id = 0;    // 销售明细.ID
    qint64 lotId = 0; // 库存ID
};

// The list's sums over its rows, as the totals row shows them.
struct SalesTotals {
    double quantity = 0;
    double amount = 0;
    double debt = 0; // the shown debts only, so each sale's amount owed counts once
    double profit = 0;
};

// Refills the sales list from the rows of querySalesList(), walking them once: one row per
// record, the rows of one sale merged in the columns they share, red and olive amounts, the
// totals row; then the focus goes to row 1. A query that fails leaves the list empty. Needs the
// caption row in place.
SalesTotals fillSalesGrid(Grid &grid, db::RowStream &records);

// The data of a sale row; nullopt when the row is not one (caption, totals, -1, empty list).
std::optional<SaleRowData> saleRowData(const Grid &grid, int row);

} // namespace mireva
