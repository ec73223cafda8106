#pragma once

#include <QList>
#include <QtGlobal>

namespace mireva {

// A purchase lot as stored in 库存, as far as a sale reads it.
struct StoredLot {
    qint64 id = 0;
    double purchasePrice = 0; // 进货价
    double soldQuantity = 0;  // 销售量
    double saleAmount = 0;    // 销售金额
    double stockQuantity = 0; // 库存量
};

// One 销售明细 row of a sale: what is taken from lots[lot].
struct SaleRowPlan {
    int lot = 0;
    double quantity = 0; // 销售量
    double amount = 0;   // 销售额: price x quantity
    double profit = 0;   // 利润: (price - the lot's 进货价) x quantity
    double debt = 0;     // 欠款, by the amount-owed convention
};

// The new values of a lot's 库存 row after the sale.
struct LotUpdatePlan {
    qint64 id = 0;
    double soldQuantity = 0;  // 销售量
    double saleAmount = 0;    // 销售金额
    double stockQuantity = 0; // 库存量
    double stockAmount = 0;   // 库存金额: the stock left at the lot's 进货价
};

struct SaleAllocation {
    QList<SaleRowPlan> rows;      // in the order of the lots used
    QList<LotUpdatePlan> updates; // one per row, same order
    bool covered = false;         // false when the lots' stock does not cover the quantity
};

// Takes `quantity` at `price` from the lots in their order: each lot with stock gives what it
// has until the quantity is covered, the lot that completes the sale gives the rest. Lots
// without stock (0 or less) are passed over. The row that completes the sale carries the
// amount owed, the rows before it the convention's mark. Nothing is planned when the lots do not
// cover the quantity.
SaleAllocation allocateSale(const QList<StoredLot> &lots, double quantity, double price,
                            double amountOwed);

} // namespace mireva
