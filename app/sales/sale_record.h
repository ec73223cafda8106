#pragma once

#include "stock/stock_rows.h"

#include <QDate>
#include <QString>

#include <optional>

namespace mireva {

namespace db {
class Connection;
}

// A sale as the sale window confirms it.
struct SaleRequest {
    ProductRowKey product; // written into 类别, 编码, 名称, 单位; selects a product's lots
    std::optional<qint64> lot; // a lot sale takes from this lot only; else a product sale
    double price = 0;          // 销售价
    double quantity = 0;       // whole units
    double amountOwed = 0;     // 0 to price x quantity
    QDate saleDate;
    QString customer;
    QString remark;
    QString user;
    QString salesNumber;
};

enum class SaleResult {
    Recorded,
    NotEnoughStock, // the lots' stored stock does not cover the quantity; nothing written
    NumbersUsedUp,  // the proposed number was taken and the day has no free one; nothing written
    WriteFailed,    // the database refused a write; nothing written
};

// Writes the sale in one transaction: one 销售明细 row per lot used and the update of each of
// these lots. A product sale takes from the product's lots with stock, oldest purchase first;
// every figure comes from the lots as stored.
//
// The sales number is checked inside the transaction: when another program has used it since it
// was proposed, the day's next free number is taken instead. *usedNumber (when given) receives
// the number the sale was written with. On NotEnoughStock, *storedStock (when given) receives the
// stock the lots hold now, which another program may have lowered since the lists were filled.
SaleResult recordSale(db::Connection &connection, const SaleRequest &sale,
                      QString *usedNumber = nullptr, double *storedStock = nullptr);

} // namespace mireva
