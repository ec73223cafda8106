/*
 * Builds and takes down the surroundings of the stock tests: a new account set, the running
 * program with its stock page, and a second connection for preparing and checking data. Lots are
 * written straight to the table with amounts worked out here, so the program's own arithmetic is
 * not involved. The pages do not notice such rows by themselves; a test reloads the lists after
 * adding them. The grid helpers rely on row 0 being the header and the last row the totals.
 */
#include "stock_fixture.h"

#include "accounts/account_set_files.h"
#include "grid/grid.h"
#include "program/program_state.h"
#include "test_login.h"
#include "ui_stock_page.h"

using namespace mireva;

void StockTest::SetUp()
{
    accountSet = folder.filePath(QStringLiteral("店.mdb"));
    // Creates the file that both connections open below, so it has to come first.
    ASSERT_TRUE(test::logInOnNewAccountSet(accountSet));
    ASSERT_TRUE(db.open(accountSet));
    // In place before the program starts, so that messages shown during its start are caught too.
    scoped = std::make_unique<ScopedDialogs>(dialogs);
    program = std::make_unique<test::TestProgram>();
    w = &program->stock();
    ASSERT_TRUE(program->frame().connection().open(accountSet));
}

void StockTest::TearDown()
{
    // Reverse order of SetUp. The page belongs to the program, so the pointer is cleared first.
    // The dialogs stay scripted until the program is gone, and only then is the check for
    // unexpected ones complete.
    w = nullptr;
    program.reset();
    scoped.reset();
    EXPECT_FALSE(dialogs.hasUnexpected());
}

namespace {

// An unset optional becomes Null, while an empty string stays an empty string; the standard lots
// use both.
db::Value orNull(const std::optional<QString> &v)
{
    return v ? db::Value(*v) : db::Value();
}

db::Value orNull(const std::optional<double> &v)
{
    return v ? db::Value(*v) : db::Value();
}

std::optional<double> product(const std::optional<double> &a, const std::optional<double> &b)
{
    if (!a || !b)
        return std::nullopt;
    return *a * *b;
}

} // namespace

// For pencilNew, 10 bought at 2.0 and 4 sold at 3.0 give a purchase amount of 20, a sales amount
// of 12, a stock of 6 and a stock amount of 12.
qint64 StockTest::addLot(const LotSpec &lot)
{
    // An unset sold quantity is stored as 0, unlike the other fields, which become Null.
    const std::optional<double> sold = lot.soldQuantity ? lot.soldQuantity : 0.0;
    std::optional<double> stock;
    if (lot.purchaseQuantity)
        stock = *lot.purchaseQuantity - *sold;
    const bool ok = db.execute(
        "INSERT INTO 库存 (编码, 类别, 名称, 单位, 进货量, 进货价, 进货金额, 销售价, 销售量, "
        "销售金额, 库存量, 库存金额, 进货日期, 供货商, 备注) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {orNull(lot.code), orNull(lot.category), orNull(lot.name), orNull(lot.unit),
         orNull(lot.purchaseQuantity), orNull(lot.purchasePrice),
         orNull(product(lot.purchaseQuantity, lot.purchasePrice)), orNull(lot.salePrice),
         orNull(sold), orNull(product(sold, lot.salePrice)), orNull(stock),
         orNull(product(stock, lot.purchasePrice)), orNull(lot.date), orNull(lot.supplier),
         orNull(lot.remark)});
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(ok) << db.lastError().toStdString();
    return db.lastInsertId();
}

// Writes just the sale row; the lot's own 销售量 and 库存量 do not change.
void StockTest::addSale(qint64 lotId)
{
    EXPECT_TRUE(
        db.execute("INSERT INTO 销售明细 (名称, 销售量, 库存ID) VALUES ('x', 1, ?)", {lotId}));
}

// The standard lots:
//   P01 文具 铅笔 支: three lots, two on the same day (the later ID second), one older;
//   p01 文具 铅笔 支 in lower case: the same product (letter case is ignored);
//   P02 文具 钢笔 支 and "P02 " with a trailing blank: two products;
//   I01 耗材 墨水 瓶: one lot, sold out;
//   a lot whose 编码, 类别, 名称 and 单位 are all Null.
void StockTest::addStandardLots()
{
    // Inserted before the older pencilOld, so the order of the IDs differs from that of the dates
    // and a list sorted by ID alone would be noticed.
    pencilNew = addLot(
        {"P01", "文具", "铅笔", "支", 10.0, 2.0, 3.0, 4.0, "2012-03-05 00:00:00", "甲厂", "新"});
    pencilOld = addLot(
        {"P01", "文具", "铅笔", "支", 5.0, 1.5, 2.5, 0.0, "2012-01-02 00:00:00", "乙厂", "旧"});
    pencilSameDay = addLot({"p01", "文具", "铅笔", "支", 1.0, 2.25, 3.0, 0.0, "2012-03-05 00:00:00",
                            std::nullopt, std::nullopt});
    addLot({"P02", "文具", "钢笔", "支", 2.0, 10.0, 15.0, 0.0, "2012-02-01 09:30:00", "丙厂", ""});
    penBlank = addLot(
        {"P02 ", "文具", "钢笔", "支", 3.0, 20.0, 25.0, 1.0, "2012-02-02 00:00:00", "丙厂", ""});
    inkSoldOut = addLot(
        {"I01", "耗材", "墨水", "瓶", 4.0, 5.0, 8.0, 4.0, "2012-01-10 00:00:00", "丁厂", ""});
    nullLot = addLot({std::nullopt, std::nullopt, std::nullopt, std::nullopt, 7.0, 1.0, 2.0, 0.0,
                      std::nullopt, std::nullopt, std::nullopt});
}

Grid &StockTest::products()
{
    return *w->ui->表格_库存;
}

Grid &StockTest::lots()
{
    return *w->ui->表格_库存明细;
}

RollUpBar &StockTest::navigationBar()
{
    // The bar is found by its object name and dereferenced at once, so it must exist under exactly
    // this name.
    return *program->window()->findChild<RollUpBar *>(QStringLiteral("卷帘菜单"));
}

// Skips the header and the totals row. The comparison is exact, so "P02" does not find "P02 ".
// Moving the focus does not load the lots here; call QueryStockDetail afterwards when they are
// needed. Returns the row, or -1 after recording a failure that does not stop the test.
int StockTest::focusProduct(const QString &code)
{
    Grid &grid = products();
    for (int r = 1; r < grid.RowGetCount() - 1; ++r) {
        if (grid.CellGetValue(r, 0) == code) {
            grid.CellSetFocus(r, 0);
            return r;
        }
    }
    ADD_FAILURE() << "no product " << code.toStdString();
    return -1;
}

// Unlike focusProduct this includes the last row, so for the stock grids the final text is the one
// from the totals.
QStringList StockTest::column(const Grid &grid, int col) const
{
    QStringList texts;
    for (int r = 1; r < grid.RowGetCount(); ++r)
        texts << grid.CellGetValue(r, col);
    return texts;
}

QStringList StockTest::row(const Grid &grid, int r) const
{
    QStringList texts;
    for (int c = 0; c < grid.ColumnGetCount(); ++c)
        texts << grid.CellGetValue(r, c);
    return texts;
}
