#include "sales_fixture.h"

#include "accounts/account_set_files.h"
#include "grid/grid.h"
#include "lists/list_cells.h"
#include "program/program_state.h"
#include "test_login.h"
#include "ui_sales_page.h"
#include "ui_stock_page.h"

#include <QVariant>

namespace mireva::test {

void SalesFixture::SetUp()
{
    const QString path = folder.filePath(QStringLiteral("测试.mdb"));
    ASSERT_TRUE(logInOnNewAccountSet(path, QStringLiteral("张三"), QDate(2012, 10, 15)));
    m_scoped = std::make_unique<ScopedDialogs>(dialogs);
    m_program = std::make_unique<TestProgram>();
    ASSERT_TRUE(db().open(path));
    sales().ui->表格_销售明细->ColumnSetCount(17);
    sales().ui->表格_销售明细->RowSetCount(1);
}

void SalesFixture::TearDown()
{
    m_program.reset();
    m_scoped.reset();
}

qint64 SalesFixture::addLot(const Lot &lot)
{
    EXPECT_TRUE(db().execute(
        QStringLiteral(
            "INSERT INTO 库存 (编码, 类别, 名称, 单位, 进货量, 进货价, 进货金额, 销售价, "
            "销售量, 销售金额, 库存量, 库存金额, 进货日期, 供货商, 备注) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?, ?, '')"),
        {lot.code, lot.category, lot.name, lot.unit, lot.quantity, lot.purchasePrice,
         lot.quantity * lot.purchasePrice, lot.salePrice, lot.quantity,
         lot.quantity * lot.purchasePrice, lot.purchaseDate, lot.supplier}))
        << db().lastError().toStdString();
    return db().lastInsertId();
}

qint64 SalesFixture::addSaleRow(const SaleRow &r)
{
    EXPECT_TRUE(db().execute(
        QStringLiteral(
            "INSERT INTO 销售明细 (类别, 编码, 名称, 单位, 进货价, 销售价, 销售量, 销售额, "
            "欠款, 利润, 销售日期, 进货日期, 客户, 备注, 用户, 库存ID, 销售单号) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '2012-09-01 00:00:00', ?, ?, "
            "?, ?, ?)"),
        {r.category, r.code, r.name, r.unit, r.purchasePrice, r.price, r.quantity,
         r.price * r.quantity, r.debt, (r.price - r.purchasePrice) * r.quantity, r.saleDate,
         r.customer, r.remark, r.user, r.lotId, r.number}))
        << db().lastError().toStdString();
    return db().lastInsertId();
}

void SalesFixture::showProduct(const Lot &product, int lotRow)
{
    const ProductRowKey key{product.code, product.category, product.name, product.unit};
    Grid &products = *stock().ui->表格_库存;
    Grid &lots = *stock().ui->表格_库存明细;
    products.ColumnSetCount(7);
    lots.ColumnSetCount(7);

    db::RecordSet rows = db().query(
        QStringLiteral("SELECT ID, 进货价, 销售价, 销售量, 库存量, 进货日期 FROM 库存 WHERE ") +
            productKeyCondition() + QStringLiteral(" AND 库存量 <> 0 ORDER BY 进货日期, ID"),
        productKeyParams(key));
    resetListRows(lots, rows.recordCount());
    ProductRowData productData;
    productData.key = key;
    int row = 1;
    for (bool more = rows.first(); more; more = rows.next(), ++row) {
        LotRowData lot;
        lot.id = qint64(rows.number(0));
        lot.key = key;
        lot.purchasePrice = rows.number(1);
        lot.salePrice = rows.number(2);
        lot.soldQuantity = rows.number(3);
        lot.stockQuantity = rows.number(4);
        lot.purchaseDate = rows.dateTime(5).date();
        lots.CellSetValue(row, 0, rows.text(5));
        lots.CellSetValueEx(row, 4, lot.stockQuantity);
        lots.RowSetData(row, QVariant::fromValue(lot));
        productData.stockQuantity += lot.stockQuantity;
    }
    lots.CellSetFocus(lotRow, 0);

    resetListRows(products, 1);
    products.CellSetValue(1, 0, product.code);
    products.CellSetValue(1, 1, product.name);
    products.CellSetValue(1, 2, product.unit);
    products.CellSetValue(1, 3, product.category);
    products.CellSetValueEx(1, 6, productData.stockQuantity);
    products.RowSetData(1, QVariant::fromValue(productData));
    products.CellSetFocus(1, 0);
}

QStringList SalesFixture::dump()
{
    QStringList out;
    for (const QString &table : {QStringLiteral("库存"), QStringLiteral("销售明细")}) {
        db::RecordSet rows = db().query(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(table));
        for (bool more = rows.first(); more; more = rows.next()) {
            QStringList fields;
            for (int c = 0; c < rows.columnCount(); ++c)
                fields << rows.text(c);
            out << table + QLatin1Char(':') + fields.join(QLatin1Char('|'));
        }
    }
    return out;
}

double SalesFixture::lotValue(qint64 id, const QString &column)
{
    return db()
        .query(QStringLiteral("SELECT %1 FROM 库存 WHERE ID = ?").arg(column), {id})
        .number(0);
}

double SalesFixture::saleValue(qint64 id, const QString &column)
{
    return db()
        .query(QStringLiteral("SELECT %1 FROM 销售明细 WHERE ID = ?").arg(column), {id})
        .number(0);
}

int SalesFixture::saleCount()
{
    return int(db().query(QStringLiteral("SELECT count(*) FROM 销售明细")).number(0));
}

QStringList SalesFixture::listedIds()
{
    const Grid &grid = *sales().ui->表格_销售明细;
    QStringList ids;
    for (int row = 1; row <= grid.RowGetCount() - 2; ++row)
        ids << grid.CellGetValue(row, 0);
    return ids;
}

} // namespace mireva::test
