#pragma once

#include "db/value.h"
#include "sales/sales_ranges.h"

#include <QList>
#include <QString>

#include <optional>

namespace mireva {

namespace db {
class Connection;
class RowStream;
} // namespace db

// The debt filter's items, in the order of its combo box.
enum SalesDebtFilter { kDebtAll = 0, kDebtNone = 1, kDebtOwed = 2 };

// What the sales list filters on.
struct SalesFilter {
    QString category;               // "所有商品" for every category
    int debtFilter = kDebtAll;      // SalesDebtFilter
    QString searchText;             // used when not empty and searching
    bool searching = false;         // the tab "搜索" is current
    std::optional<DateRange> dates; // sale dates, both ends included; none for every date
};

struct SqlStatement {
    QString sql;
    QList<db::Value> params;
};

// The columns of the list, in the grid's column order.
enum SalesColumn {
    kSalesColId = 0,
    kSalesColNumber = 1,
    kSalesColCode = 2,
    kSalesColName = 3,
    kSalesColUnit = 4,
    kSalesColPurchasePrice = 5,
    kSalesColPrice = 6,
    kSalesColQuantity = 7,
    kSalesColAmount = 8,
    kSalesColDebt = 9,
    kSalesColProfit = 10,
    kSalesColSaleDate = 11,
    kSalesColPurchaseDate = 12,
    kSalesColCustomer = 13,
    kSalesColRemark = 14,
    kSalesColUser = 15,
    kSalesColLotId = 16,
    kSalesColumnCount = 17,
};

// The query of the list: the rows of 销售明细 that pass the filter, newest first, with the
// columns in the grid's order. Every value is a bound parameter.
SqlStatement salesListQuery(const SalesFilter &filter);

// The rows of salesListQuery(), streamed for one walk.
db::RowStream querySalesList(db::Connection &connection, const SalesFilter &filter);

} // namespace mireva
