#pragma once

#include "db/connection.h"
#include "stock/stock_rows.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace mireva {

// The SQL of the stock lists, on any connection to an account set. Every text from the user is a
// bound parameter.

// The columns of the stock table whose distinct values the lists offer.
enum class StockColumn { Category, Name, Unit, Supplier };

// The distinct values of a column in pinyin order; Null is no value and is left out.
QStringList queryDistinctStockValues(db::Connection &connection, StockColumn column);

// An SQL statement with its parameters in order.
struct StockStatement {
    QString sql;
    QList<db::Value> params;
};

// One row per product (编码, 类别, 名称, 单位) with the sums of 进货量, 销售量 and 库存量 as
// 进货数量, 销售数量 and 库存数量, in pinyin order of the four fields. An empty search text and
// the category "所有商品" filter nothing.
// Streamed for one walk.
db::RowStream queryProducts(db::Connection &connection, const QString &searchText,
                            const QString &category);
StockStatement productsStatement(const QString &searchText, const QString &category);
// The key of the current record: 编码, 类别, 名称 and 单位 from four columns in a row (the first
// columns of queryProducts()).
ProductRowKey productKeyAt(const db::Record &record, int firstColumn);

// The SQL of a list read by ID (db::Connection::streamById()): the IDs in the list's order with
// their parameters, then the rows of those IDs in that order.
struct StockByIdStatements {
    QString idSql;
    QList<db::Value> params;
    QString rowSql;
};

// The lots of a product whose 库存量 is not 0, oldest purchase first (ties by ID).
db::RecordSet queryLotsInStock(db::Connection &connection, const ProductRowKey &key);
StockStatement lotsInStockStatement(const ProductRowKey &key);
// The same lots streamed, for a fill that walks them once: their IDs are sorted and the lots are
// read by their IDs, so that the sort does not hold whole lots.
db::RowStream streamLotsInStock(db::Connection &connection, const ProductRowKey &key);
StockByIdStatements lotsInStockByIdStatements(const ProductRowKey &key);
// The oldest lot of a product, whatever its stock; no record when the product has no lot.
db::RecordSet queryOldestLot(db::Connection &connection, const ProductRowKey &key);
// The current record of a lot query.
LotRowData lotFromRecord(const db::Record &record);
// What a lot row of the lot list shows of the current record of a lot stream, as it is stored:
// views valid until the next step.
struct LotCells {
    QStringView date; // lotDateViewOf(rows)
    QStringView name; // empty for Null
    double purchaseQuantity = 0;
    double soldQuantity = 0;
    double stockQuantity = 0;
    QStringView supplier;
    QStringView remark;
};
LotCells lotCellsOf(const db::RowStream &rows);
// Adds what the row keeps beside those cells to the table of the fill; the lot takes the key of
// the lot before it when its key fields are the same.
void addLotFields(LotRowTable &table, const db::RowStream &rows);

// The products (编码, 类别, 名称, 单位) of one category, in pinyin order.
db::RecordSet queryProductsOfCategory(db::Connection &connection, const QString &category);
// The oldest lot with that name and unit, in any category; no record when there is none.
db::RecordSet queryOldestLotByNameAndUnit(db::Connection &connection,
                                          const std::optional<QString> &name,
                                          const std::optional<QString> &unit);

// The date part of 进货日期 of the current record of a lot query.
QString lotDateTextOf(const db::Record &record);
QStringView lotDateViewOf(const db::RowStream &rows);

// True when a sale refers to the lot.
bool lotHasSales(db::Connection &connection, qint64 lotId);
// Deletes the lot unless a sale refers to it; false when nothing was deleted.
bool deleteUnsoldLot(db::Connection &connection, qint64 lotId);

} // namespace mireva
