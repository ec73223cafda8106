/*
 * Records one confirmed sale as database rows. It settles the sales number, reads the lots the
 * sale may draw on, lets allocateSale split the quantity over them, then writes one 销售明细 row and
 * one 库存 update for each part of the plan. Reading and writing share one transaction, so the plan
 * rests on the stock as stored, not on what a window showed. Each early return comes before the
 * commit, and callers may count on nothing having been written unless the result is Recorded.
 */
#include "sales/sale_record.h"

#include "core/numbers.h"
#include "db/connection.h"
#include "db/transaction.h"
#include "sales/sale_allocation.h"
#include "sales/sales_number.h"

#include <algorithm>

namespace mireva {

namespace {

struct LotsRead {
    QList<StoredLot> lots;
    QList<QDate> purchaseDates; // 进货日期 of each lot, its date part; invalid for Null
    bool ok = false;
};

// A lot sale reads its lot by ID whatever its stock, so an empty lot still reaches the allocation.
// A product sale skips lots whose stock is within the tolerance of zero and relies on the ORDER BY
// for oldest first, with the ID deciding between lots of the same date.
LotsRead readLots(db::Connection &connection, const SaleRequest &sale)
{
    const QString columns = QStringLiteral("SELECT ID, 进货价, 销售量, 销售金额, 库存量, 进货日期 "
                                           "FROM 库存 WHERE ");
    db::RecordSet records =
        sale.lot ? connection.query(columns + QStringLiteral("ID = ?"), {*sale.lot})
                 : connection.query(columns + productKeyCondition() +
                                        QStringLiteral(" AND 库存量 > ? ORDER BY 进货日期, ID"),
                                    productKeyParams(sale.product) << kNumberTolerance);
    LotsRead read;
    read.ok = records.isValid();
    for (bool more = records.first(); more; more = records.next()) {
        StoredLot lot;
        lot.id = qint64(records.number(0));
        lot.purchasePrice = records.number(1);
        lot.soldQuantity = records.number(2);
        lot.saleAmount = records.number(3);
        lot.stockQuantity = records.number(4);
        read.lots.append(lot);
        // Appended in step with lots, so one index serves both lists.
        read.purchaseDates.append(records.dateTime(5).date());
    }
    return read;
}

// A product field without a value becomes an empty QString for its column.
db::Value keyText(const std::optional<QString> &field)
{
    return field.value_or(QString());
}

// The proposed number while no row carries it, else the day's next free one; nullopt when a
// query failed (ok false) or the day's numbers are used up.
std::optional<QString> freeSalesNumber(db::Connection &connection, const QString &proposed,
                                       bool &ok)
{
    db::RecordSet used = connection.query(
        QStringLiteral("SELECT COUNT(*) FROM 销售明细 WHERE 销售单号 = ?"), {proposed});
    ok = used.isValid();
    if (!ok)
        return std::nullopt;
    if (used.number(0) == 0)
        return proposed;
    // The replacement is built on today's date, the default argument, and not on the sale's own
    // date.
    return NextSalesNumber(connection);
}

} // namespace

SaleResult recordSale(db::Connection &connection, const SaleRequest &sale, QString *usedNumber,
                      double *storedStock)
{
    db::Transaction transaction(connection);
    if (!transaction.isActive())
        return SaleResult::WriteFailed;
    bool numberRead = false;
    const std::optional<QString> salesNumber =
        freeSalesNumber(connection, sale.salesNumber, numberRead);
    if (!numberRead)
        return SaleResult::WriteFailed;
    if (!salesNumber)
        return SaleResult::NumbersUsedUp;
    const LotsRead read = readLots(connection, sale);
    if (!read.ok)
        return SaleResult::WriteFailed;
    const SaleAllocation plan = allocateSale(read.lots, sale.quantity, sale.price, sale.amountOwed);
    if (!plan.covered) {
        if (storedStock) {
            *storedStock = 0;
            // A lot with negative stock counts as 0 here: lots of 5 and -2 report 5, not 3.
            for (const StoredLot &lot : read.lots)
                *storedStock += std::max(lot.stockQuantity, 0.0);
        }
        return SaleResult::NotEnoughStock;
    }

    const QString insert = QStringLiteral(
        "INSERT INTO 销售明细 (类别, 编码, 名称, 单位, 进货价, 销售价, 销售量, 销售额, 欠款, 利润, "
        "进货日期, 客户, 备注, 销售日期, 库存ID, 用户, 销售单号) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QString update = QStringLiteral(
        "UPDATE 库存 SET 销售量 = ?, 销售金额 = ?, 库存量 = ?, 库存金额 = ? WHERE ID = ?");
    // rows[i] and updates[i] describe the same part of the sale, and row.lot is an index into the
    // lots as read, not a lot ID. The first refused statement ends the loop before the commit.
    for (int i = 0; i < plan.rows.size(); ++i) {
        const SaleRowPlan &row = plan.rows[i];
        const StoredLot &lot = read.lots[row.lot];
        const bool inserted = connection.execute(
            insert,
            {keyText(sale.product.category), keyText(sale.product.code), keyText(sale.product.name),
             keyText(sale.product.unit), lot.purchasePrice, sale.price, row.quantity, row.amount,
             row.debt, row.profit, read.purchaseDates[row.lot], sale.customer, sale.remark,
             sale.saleDate, lot.id, sale.user, *salesNumber});
        const LotUpdatePlan &u = plan.updates[i];
        if (!inserted || !connection.execute(update, {u.soldQuantity, u.saleAmount, u.stockQuantity,
                                                      u.stockAmount, u.id}))
            return SaleResult::WriteFailed;
    }
    if (!transaction.commit())
        return SaleResult::WriteFailed;
    // Set only after the commit, so the caller's string stays as it was on every failure.
    if (usedNumber)
        *usedNumber = *salesNumber;
    return SaleResult::Recorded;
}

} // namespace mireva
