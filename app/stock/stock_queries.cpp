/*
 * Builds the SQL for the table 库存 and turns its records into keys and lot structures. A product
 * has no row of its own here: it is the group of lots that agree in code, category, name and unit,
 * where a field may be null. Records are read by position, so the column list and the enum
 * LotColumn must change together. A lot is read either whole, by lotFromRecord, or split for the
 * grid, with lotCellsOf giving what the cells show and addLotFields keeping the rest in a table.
 */
#include "stock/stock_queries.h"

#include "core/date_text.h"

#include "db/id_list.h"
#include "db/pinyin_order.h"
#include "lists/list_cells.h"

namespace mireva {

namespace {

QString columnName(StockColumn column)
{
    switch (column) {
    case StockColumn::Category:
        return QStringLiteral("类别");
    case StockColumn::Name:
        return QStringLiteral("名称");
    case StockColumn::Unit:
        return QStringLiteral("单位");
    case StockColumn::Supplier:
        return QStringLiteral("供货商");
    }
    // A value that matches no case falls back to the category column.
    return QStringLiteral("类别");
}

std::optional<QString> keyField(const db::Record &record, int column)
{
    // Null stays distinct from empty text, as the two select different lots. A negative column
    // also counts as null: productKeyAt with firstColumn -1 gives no code and reads the other
    // three fields from columns 0 to 2.
    if (column < 0 || record.isNull(column))
        return std::nullopt;
    return record.text(column);
}

const QString kAllProducts = QStringLiteral("所有商品");

QString pinyinOrderOfProducts()
{
    return QStringLiteral("编码 COLLATE %1, 类别 COLLATE %1, 名称 COLLATE %1, 单位 COLLATE %1")
        .arg(QLatin1String(db::kPinyinCollation));
}

} // namespace

QStringList queryDistinctStockValues(db::Connection &connection, StockColumn column)
{
    // SQL cannot bind a column name as a parameter, so it goes into the text. It comes from the
    // fixed names in columnName, not from user input.
    const QString name = columnName(column);
    db::RecordSet values = connection.query(
        QStringLiteral("SELECT DISTINCT %1 FROM 库存 WHERE %1 IS NOT NULL ORDER BY %1 COLLATE %2")
            .arg(name, QLatin1String(db::kPinyinCollation)));
    QStringList result;
    result.reserve(values.recordCount());
    for (bool more = values.first(); more; more = values.next())
        result.append(values.text(0));
    return result;
}

StockStatement productsStatement(const QString &searchText, const QString &category)
{
    // The condition 1 = 1 lets each filter below start with AND, whether or not another came
    // before it. Parameters must be added in the order of the question marks: with both filters
    // set they are pattern, pattern, category.
    QString sql = QStringLiteral(
        "SELECT 编码, 类别, 名称, 单位, SUM(进货量) AS 进货数量, SUM(销售量) AS 销售数量, "
        "SUM(库存量) AS 库存数量 FROM 库存 WHERE 1 = 1");
    QList<db::Value> params;
    if (!searchText.isEmpty()) {
        sql += QStringLiteral(" AND (编码 LIKE ? OR 名称 LIKE ?)");
        const QString pattern = listSearchPattern(searchText);
        params << pattern << pattern;
    }
    // kAllProducts is a caption that switches the filter off. Other text, even an empty one, is
    // compared as a category, and lots with a null 类别 then drop out because = does not match null.
    if (category != kAllProducts) {
        sql += QStringLiteral(" AND 类别 = ?");
        params << category;
    }
    sql += QStringLiteral(" GROUP BY 编码, 类别, 名称, 单位 ORDER BY ") + pinyinOrderOfProducts();
    return {sql, params};
}

db::RowStream queryProducts(db::Connection &connection, const QString &searchText,
                            const QString &category)
{
    const StockStatement statement = productsStatement(searchText, category);
    return connection.stream(statement.sql, statement.params);
}

ProductRowKey productKeyAt(const db::Record &record, int firstColumn)
{
    return {keyField(record, firstColumn), keyField(record, firstColumn + 1),
            keyField(record, firstColumn + 2), keyField(record, firstColumn + 3)};
}

namespace {

// The columns of a lot query, in the order of kLotColumns.
constexpr char16_t kLotColumns[] = u"ID, 编码, 类别, 名称, 单位, 进货量, 进货价, 进货金额, 销售价, "
                                   u"销售量, 销售金额, 库存量, 库存金额, 进货日期, 供货商, 备注";
// The order must equal that of kLotColumns. kCode to kUnit must also stay adjacent and in this
// order, because productKeyAt reads four consecutive columns starting at kCode.
enum LotColumn {
    kId,
    kCode,
    kCategory,
    kName,
    kUnit,
    kPurchaseQuantity,
    kPurchasePrice,
    kPurchaseAmount,
    kSalePrice,
    kSoldQuantity,
    kSaleAmount,
    kStockQuantity,
    kStockAmount,
    kPurchaseDate,
    kSupplier,
    kRemark
};

// The rows of a product's lots that pass `tail` (more conditions, the order), with `columns`.
StockStatement lotsStatement(const QString &columns, const ProductRowKey &key, const char *tail)
{
    // The tail follows the key condition directly, so it needs a leading space and must start with
    // AND or ORDER BY. It cannot contain a question mark, since only the key's parameters are
    // returned.
    return {QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM 库存 WHERE ") +
                productKeyCondition() + QString::fromUtf8(tail),
            productKeyParams(key)};
}

StockStatement lotsStatement(const ProductRowKey &key, const char *tail)
{
    return lotsStatement(QString::fromUtf16(kLotColumns), key, tail);
}

// Only a stock of exactly zero is left out; a lot with negative stock is still listed. The ID
// settles the order of lots bought on the same date.
constexpr char kInStockInOrder[] = " AND 库存量 <> 0 ORDER BY 进货日期, ID";

db::RecordSet run(db::Connection &connection, const StockStatement &statement)
{
    return connection.query(statement.sql, statement.params);
}

} // namespace

StockStatement lotsInStockStatement(const ProductRowKey &key)
{
    return lotsStatement(key, kInStockInOrder);
}

// Splits the query in two: the first statement yields only the sorted IDs, the second fetches the
// full rows for a list of them. The second has no ORDER BY. It relies on SQLite keeping the left
// table of a CROSS JOIN as the outer loop, so rows come out in the order of the list.
StockByIdStatements lotsInStockByIdStatements(const ProductRowKey &key)
{
    const StockStatement ids = lotsStatement(QStringLiteral("ID"), key, kInStockInOrder);
    // Splitting relies on the exact separator, a comma and one space, in kLotColumns. Each name is
    // then qualified, ID becoming 库存.ID, so that it cannot clash with a column of the ID list.
    QStringList columns = QString::fromUtf16(kLotColumns).split(QStringLiteral(", "));
    for (QString &column : columns)
        column.prepend(QStringLiteral("库存."));
    return {ids.sql, ids.params,
            QStringLiteral("SELECT %1 FROM %2(?) AS 顺序 CROSS JOIN 库存 ON 库存.ID = 顺序.value")
                .arg(columns.join(QStringLiteral(", ")), QLatin1String(db::kIdListFunction))};
}

db::RecordSet queryLotsInStock(db::Connection &connection, const ProductRowKey &key)
{
    return run(connection, lotsInStockStatement(key));
}

db::RowStream streamLotsInStock(db::Connection &connection, const ProductRowKey &key)
{
    const StockByIdStatements statements = lotsInStockByIdStatements(key);
    return connection.streamById(statements.idSql, statements.params, statements.rowSql);
}

db::RecordSet queryOldestLot(db::Connection &connection, const ProductRowKey &key)
{
    // Stock is not checked, so this finds a lot even when the whole product is sold out.
    return run(connection, lotsStatement(key, " ORDER BY 进货日期, ID LIMIT 1"));
}

namespace {

// The ID and the numbers that no cell of a lot row shows, of the current record of a lot query,
// into a LotRowData or a LotRowFields.
template <typename Lot> void readKeptNumbers(const db::Record &record, Lot &lot)
{
    // Fields are matched by name, so LotRowData and LotRowFields must both have these six.
    lot.id = qint64(record.number(kId));
    lot.purchasePrice = record.number(kPurchasePrice);
    lot.purchaseAmount = record.number(kPurchaseAmount);
    lot.salePrice = record.number(kSalePrice);
    lot.saleAmount = record.number(kSaleAmount);
    lot.stockAmount = record.number(kStockAmount);
}

// The numbers of the current record of a lot query.
void readLotNumbers(const db::Record &record, LotRowData &lot)
{
    readKeptNumbers(record, lot);
    lot.purchaseQuantity = record.number(kPurchaseQuantity);
    lot.soldQuantity = record.number(kSoldQuantity);
    lot.stockQuantity = record.number(kStockQuantity);
}

// True when the key field is the same as `before`'s: both Null, or the same text.
bool sameKeyField(const db::RowStream &rows, int column, const std::optional<QString> &before)
{
    if (rows.isNull(column))
        return !before;
    return before && rows.textView(column) == *before;
}

std::optional<QString> keyFieldOf(const db::RowStream &rows, int column)
{
    if (rows.isNull(column))
        return std::nullopt;
    return rows.text(column);
}

} // namespace

LotRowData lotFromRecord(const db::Record &record)
{
    LotRowData lot;
    readLotNumbers(record, lot);
    lot.key = productKeyAt(record, kCode);
    lot.purchaseDate = isoDate(lotDateTextOf(record));
    lot.supplier = record.text(kSupplier);
    lot.remark = record.text(kRemark);
    return lot;
}

LotCells lotCellsOf(const db::RowStream &rows)
{
    LotCells cells;
    cells.date = lotDateViewOf(rows);
    cells.name = rows.textView(kName);
    cells.purchaseQuantity = rows.number(kPurchaseQuantity);
    cells.soldQuantity = rows.number(kSoldQuantity);
    cells.stockQuantity = rows.number(kStockQuantity);
    cells.supplier = rows.textView(kSupplier);
    cells.remark = rows.textView(kRemark);
    return cells;
}

void addLotFields(LotRowTable &table, const db::RowStream &rows)
{
    // The reference stays valid because nothing else is appended to table.lots before the function
    // ends.
    LotRowFields &lot = table.lots.emplace_back();
    readKeptNumbers(rows, lot);
    // Compares with the last key only, so lots share a key when they arrive one after another.
    // Three lots of one product store one key and get index 0 each, while products A, B, A would
    // store three keys.
    if (table.keys.empty() || !sameKeyField(rows, kCode, table.keys.back().code) ||
        !sameKeyField(rows, kCategory, table.keys.back().category) ||
        !sameKeyField(rows, kName, table.keys.back().name) ||
        !sameKeyField(rows, kUnit, table.keys.back().unit))
        table.keys.push_back({keyFieldOf(rows, kCode), keyFieldOf(rows, kCategory),
                              keyFieldOf(rows, kName), keyFieldOf(rows, kUnit)});
    lot.key = int(table.keys.size()) - 1;
}

QStringView lotDateViewOf(const db::RowStream &rows)
{
    // The result is a view that owns no text, so use it before the stream moves to the next row.
    return listDateView(rows.textView(kPurchaseDate));
}

QString lotDateTextOf(const db::Record &record)
{
    return listDateText(record.text(kPurchaseDate));
}

db::RecordSet queryProductsOfCategory(db::Connection &connection, const QString &category)
{
    // Products without stock are included, as nothing here tests 库存量.
    return connection.query(QStringLiteral("SELECT 编码, 类别, 名称, 单位 FROM 库存 WHERE 类别 = ? "
                                           "GROUP BY 编码, 类别, 名称, 单位 ORDER BY ") +
                                pinyinOrderOfProducts(),
                            {category});
}

db::RecordSet queryOldestLotByNameAndUnit(db::Connection &connection,
                                          const std::optional<QString> &name,
                                          const std::optional<QString> &unit)
{
    // IS matches null with null, where = would find nothing. Code and category are not compared,
    // so the lot may come from any product with this name and unit.
    return connection.query(QStringLiteral("SELECT ") + QString::fromUtf16(kLotColumns) +
                                QStringLiteral(" FROM 库存 WHERE 名称 IS ? AND 单位 IS ? ORDER BY "
                                               "进货日期, ID LIMIT 1"),
                            {keyFieldValue(name), keyFieldValue(unit)});
}

bool lotHasSales(db::Connection &connection, qint64 lotId)
{
    return connection
               .query(QStringLiteral("SELECT 1 FROM 销售明细 WHERE 库存ID = ? LIMIT 1"), {lotId})
               .recordCount() > 0;
}

bool deleteUnsoldLot(db::Connection &connection, qint64 lotId)
{
    // Checking for sales inside the DELETE leaves no gap between test and removal. The result is
    // false if the statement fails, if the lot has sales or if no lot has this ID; the row count
    // is read only after the statement succeeded.
    return connection.execute(QStringLiteral("DELETE FROM 库存 WHERE ID = ? AND NOT EXISTS "
                                             "(SELECT 1 FROM 销售明细 WHERE 库存ID = ?)"),
                              {lotId, lotId}) &&
           connection.changedRows() == 1;
}

} // namespace mireva
