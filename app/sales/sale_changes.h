#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace mireva {

namespace db {
class Connection;
}

// Corrections of a recorded sale, each in one transaction: nothing changes unless everything was
// written. A sale is every row of 销售明细 with the 销售单号 of the given row; a row without a
// sales number is a sale of its own.

enum class SaleChangeResult {
    Written,
    NoSuchSale, // the row is gone, e.g. returned by another program on the same account set
    WriteFailed,
};

// The IDs of the rows of the sale that row `rowId` belongs to, highest first; empty when the row
// does not exist.
QList<qint64> saleRowIds(db::Connection &connection, qint64 rowId);

// The amount owed of the sale of that row, as its rows store it.
double storedAmountOwed(db::Connection &connection, qint64 rowId);

// Writes the amount owed (by the convention, kept between 0 and the sale's amount), the
// customer and the remark into every row of the sale.
SaleChangeResult updateSaleInfo(db::Connection &connection, qint64 rowId, double amountOwed,
                                const QString &customer, const QString &remark);

// Deletes every row of the sale and puts each row's quantity and amount back into its lot.
// A row whose lot no longer exists is deleted without a lot to restore.
SaleChangeResult returnSale(db::Connection &connection, qint64 rowId);

} // namespace mireva
