/*
 * Changes or returns a whole sale, starting from any one of its rows. readSaleRows finds the rows
 * that share the row's 销售单号; updateSaleInfo rewrites them, and returnSale deletes them while
 * giving their quantities back to 库存. Both do the lookup and the writes under one transaction and
 * reach commit() only after every write has succeeded.
 */
#include "sales/sale_changes.h"

#include "db/connection.h"
#include "db/transaction.h"
#include "sales/sale_debt.h"

#include <algorithm>

namespace mireva {

namespace {

// The IDs of a sale's rows, highest first, and the sale's amount (its rows' 销售额); `ok` false
// when a query failed.
struct SaleRows {
    QList<qint64> ids;
    double amount = 0;
    bool ok = false;
};

SaleRows readSaleRows(db::Connection &connection, qint64 rowId)
{
    SaleRows rows;
    db::RecordSet row = connection.query(
        QStringLiteral("SELECT 销售单号, 销售额 FROM 销售明细 WHERE ID = ?"), {rowId});
    if (!row.isValid())
        return rows;
    // ok with an empty id list means that the lookup worked but the row is gone; callers report
    // this as NoSuchSale rather than WriteFailed.
    rows.ok = true;
    if (row.atEnd())
        return rows;
    const QString number = row.text(0);
    // An empty number must not be searched for: it would gather all rows stored with an empty
    // number into one sale.
    if (number.isEmpty()) {
        rows.ids.append(rowId);
        rows.amount = row.number(1);
        return rows;
    }
    db::RecordSet sale = connection.query(
        QStringLiteral("SELECT ID, 销售额 FROM 销售明细 WHERE 销售单号 = ? ORDER BY ID DESC"),
        {number});
    rows.ok = sale.isValid();
    for (bool more = sale.first(); more; more = sale.next()) {
        rows.ids.append(qint64(sale.number(0)));
        rows.amount += sale.number(1);
    }
    return rows;
}

} // namespace

QList<qint64> saleRowIds(db::Connection &connection, qint64 rowId)
{
    return readSaleRows(connection, rowId).ids;
}

// Collects 欠款 from all rows of the sale and lets saleAmountOwed pick the shown value, so any row
// of the sale leads to the same result.
double storedAmountOwed(db::Connection &connection, qint64 rowId)
{
    QList<double> debts;
    for (qint64 id : saleRowIds(connection, rowId)) {
        db::RecordSet row =
            connection.query(QStringLiteral("SELECT 欠款 FROM 销售明细 WHERE ID = ?"), {id});
        debts.append(row.number(0));
    }
    return saleAmountOwed(debts);
}

SaleChangeResult updateSaleInfo(db::Connection &connection, qint64 rowId, double amountOwed,
                                const QString &customer, const QString &remark)
{
    // Opened before the rows are read, so the ids and the amount used for the limit come from the
    // same transaction as the updates.
    db::Transaction transaction(connection);
    const SaleRows rows = readSaleRows(connection, rowId);
    if (!transaction.isActive() || !rows.ok)
        return SaleChangeResult::WriteFailed;
    if (rows.ids.isEmpty())
        return SaleChangeResult::NoSuchSale;
    // Never more owed than the sale's amount, as the sale window keeps it.
    amountOwed = clampDebtToAmount(amountOwed, rows.amount);
    // The ids run from the highest down, so i == 0 is the sale's last row and carries the debt:
    // owing 50 on a sale of 200 with three rows stores 50, -1 and -1.
    for (int i = 0; i < rows.ids.size(); ++i) {
        if (!connection.execute(
                QStringLiteral("UPDATE 销售明细 SET 欠款 = ?, 客户 = ?, 备注 = ? WHERE ID = ?"),
                {saleRowDebt(i == 0, amountOwed), customer, remark, rows.ids[i]}))
            return SaleChangeResult::WriteFailed;
    }
    return transaction.commit() ? SaleChangeResult::Written : SaleChangeResult::WriteFailed;
}

SaleChangeResult returnSale(db::Connection &connection, qint64 rowId)
{
    db::Transaction transaction(connection);
    SaleRows rows = readSaleRows(connection, rowId);
    if (!transaction.isActive() || !rows.ok)
        return SaleChangeResult::WriteFailed;
    if (rows.ids.isEmpty())
        return SaleChangeResult::NoSuchSale;
    std::reverse(rows.ids.begin(), rows.ids.end());
    for (qint64 id : rows.ids) {
        db::RecordSet row = connection.query(
            QStringLiteral("SELECT 库存ID, 销售量, 销售额 FROM 销售明细 WHERE ID = ?"), {id});
        if (row.atEnd())
            return SaleChangeResult::WriteFailed;
        // Copied out before the DELETE, because the lot's new values are worked out from them
        // afterwards.
        const qint64 lotId = qint64(row.number(0));
        const double quantity = row.number(1);
        const double amount = row.number(2);
        if (!connection.execute(QStringLiteral("DELETE FROM 销售明细 WHERE ID = ?"), {id}))
            return SaleChangeResult::WriteFailed;
        // Read anew for each row, because two rows of a sale can name the same lot: the second
        // then adds to what the first has written.
        db::RecordSet lot = connection.query(
            QStringLiteral("SELECT 库存量, 进货价, 销售量, 销售金额 FROM 库存 WHERE ID = ?"),
            {lotId});
        if (!lot.isValid())
            return SaleChangeResult::WriteFailed;
        if (lot.atEnd())
            continue;
        // A lot with stock 4 at 进货价 10, 销售量 6 and 销售金额 90 that gets back 2 sold for 30 ends with
        // stock 6, 库存金额 60, 销售量 4 and 销售金额 60.
        const double stock = lot.number(0) + quantity;
        if (!connection.execute(QStringLiteral("UPDATE 库存 SET 库存量 = ?, 库存金额 = ?, "
                                               "销售量 = ?, 销售金额 = ? WHERE ID = ?"),
                                {stock, stock * lot.number(1), lot.number(2) - quantity,
                                 lot.number(3) - amount, lotId}))
            return SaleChangeResult::WriteFailed;
    }
    return transaction.commit() ? SaleChangeResult::Written : SaleChangeResult::WriteFailed;
}

} // namespace mireva
