/*
 * Checks the rules beneath the stock page: search patterns, date and price texts, the figures
 * computed for a lot, the information text, and the writing of lots to the database. The
 * StockRules tests call plain functions without a database. The StockWriteTest tests pass the
 * typed texts built by input to insertLot and updateLot, then read the stored rows back.
 */
#include "stock_fixture.h"

#include "lists/list_cells.h"
#include "qt_print.h"
#include "stock/lot_figures.h"
#include "stock/stock_info.h"
#include "stock/stock_queries.h"
#include "stock/stock_write.h"

using namespace mireva;

TEST(StockRules, SearchPatternTurnsBlanksIntoWildcards)
{
    // Each blank becomes one % and none are trimmed or merged, with one more % at either end: " a
    // b " gives %%, a, %%, b, %%.
    const struct {
        const char *text, *pattern;
    } cases[] = {{"红笔", "%红笔%"}, {"红 笔", "%红%笔%"}, {" a  b ", "%%a%%b%%"}, {"", "%%"}};
    for (const auto &c : cases)
        EXPECT_EQ(listSearchPattern(QString::fromUtf8(c.text)), QString::fromUtf8(c.pattern));
}

TEST(StockRules, LotDateIsTheTextBeforeTheFirstBlank)
{
    EXPECT_EQ(listDateText("2012-03-05 09:30:00"), QStringLiteral("2012-03-05"));
    EXPECT_EQ(listDateText("2012-03-05"), QStringLiteral("2012-03-05"));
    EXPECT_EQ(listDateText(""), QString());
}

TEST(StockRules, PriceTextHasTwoDecimalsUnlessThatChangesThePrice)
{
    EXPECT_EQ(priceText(12.5), QStringLiteral("12.50"));
    EXPECT_EQ(priceText(0), QStringLiteral("0.00"));
    // Two decimals would turn 2.675 into another price, so the third one is kept.
    EXPECT_EQ(priceText(2.675), QStringLiteral("2.675"));
}

TEST(StockRules, NewAndEditedLotFigures)
{
    const LotFigures added = newLotFigures(10, 2.5, 4);
    EXPECT_DOUBLE_EQ(added.purchaseAmount, 25);
    EXPECT_DOUBLE_EQ(added.stockQuantity, 10);
    EXPECT_DOUBLE_EQ(added.stockAmount, 25);
    EXPECT_DOUBLE_EQ(added.salePrice, 4);

    // With 3 sold, 10 - 3 = 7 remain, worth 7 * 2.5 = 17.5, while the purchase amount still covers
    // all 10.
    const LotFigures edited = editedLotFigures(10, 2.5, 4, 3);
    EXPECT_DOUBLE_EQ(edited.purchaseAmount, 25);
    EXPECT_DOUBLE_EQ(edited.stockQuantity, 7);
    EXPECT_DOUBLE_EQ(edited.stockAmount, 17.5);

    const LotFigures oversold = editedLotFigures(2, 2.5, 4, 3);
    EXPECT_DOUBLE_EQ(oversold.stockQuantity, -1) << "plain arithmetic; updateLot refuses it";
    EXPECT_DOUBLE_EQ(oversold.stockAmount, -2.5);
}

TEST(StockRules, InfoTexts)
{
    // No lots give an empty text, not a text full of zeros.
    EXPECT_EQ(productInfoText({}), QString());
    LotRowData a;
    a.purchasePrice = 10;
    a.purchaseAmount = 10;
    a.salePrice = 1;
    a.saleAmount = 0.005;
    LotRowData b = a;
    b.purchasePrice = 20;
    // Prices are averaged, (10 + 20) / 2 = 15, but amounts are added as stored, 10 + 10 = 20, not
    // worked out again from the prices. Rounding comes after adding: 0.005 + 0.005 shows as 0.01.
    EXPECT_EQ(productInfoText({a, b}),
              QStringLiteral("  进货价：15.00 (均价) \n\n  进货额：20.00\n\n  销售价：1.00 (均价) "
                             "\n\n  销售额：0.01"));
}

namespace {

StockEntryInput input(const char *quantity, const char *price, const char *salePrice)
{
    StockEntryInput in;
    in.category = QStringLiteral("文具");
    in.code = QStringLiteral(" C1 ");
    in.name = QStringLiteral("橡皮");
    in.unit = QStringLiteral("块");
    in.purchaseDate = QDate(2012, 4, 1);
    in.quantity = QString::fromUtf8(quantity);
    in.purchasePrice = QString::fromUtf8(price);
    in.salePrice = QString::fromUtf8(salePrice);
    in.supplier = QStringLiteral("戊厂");
    // QString() is a null string in Qt, yet the insert test expects the stored remark not to be
    // Null.
    in.remark = QString();
    return in;
}

} // namespace

using StockWriteTest = StockTest;

// No standard lots are added for this fixture, so the two inserted rows are the only ones in the
// table.
TEST_F(StockWriteTest, InsertedLotHasNothingSold)
{
    ASSERT_TRUE(insertLot(db, input("10", "2.5", "4")));
    ASSERT_TRUE(insertLot(db, input("10", "2.5", "4"))) << "the same product twice";
    db::RecordSet rows = db.query("SELECT * FROM 库存 ORDER BY ID");
    ASSERT_EQ(rows.recordCount(), 2) << "lots are never merged";
    EXPECT_EQ(rows.text("编码"), QStringLiteral(" C1 ")) << "texts as typed";
    EXPECT_EQ(rows.text("类别"), QStringLiteral("文具"));
    EXPECT_EQ(rows.number("进货量"), 10);
    EXPECT_EQ(rows.number("进货价"), 2.5);
    EXPECT_EQ(rows.number("进货金额"), 25);
    EXPECT_EQ(rows.number("销售价"), 4);
    // A new lot stores 0 for what was sold instead of leaving the field Null.
    EXPECT_FALSE(rows.isNull("销售量"));
    EXPECT_EQ(rows.number("销售量"), 0);
    EXPECT_FALSE(rows.isNull("销售金额"));
    EXPECT_EQ(rows.number("库存量"), 10);
    EXPECT_EQ(rows.number("库存金额"), 25);
    EXPECT_EQ(rows.text("进货日期"), QStringLiteral("2012-04-01"));
    EXPECT_EQ(rows.text("供货商"), QStringLiteral("戊厂"));
    EXPECT_FALSE(rows.isNull("备注"));
}

TEST_F(StockWriteTest, EditKeepsTheSalesAndChangesOnlyThatLot)
{
    // Both lots have the same texts, prices and date and differ only in the quantity sold, so just
    // the ID can tell which one to change.
    const qint64 edited =
        addLot({"E", "文具", "橡皮", "块", 5.0, 2.0, 3.0, 3.0, "2012-01-01 00:00:00", "", ""});
    const qint64 other =
        addLot({"E", "文具", "橡皮", "块", 5.0, 2.0, 3.0, 1.0, "2012-01-01 00:00:00", "", ""});
    // Starts at -1, which no lot here has sold, to show that updateLot really sets it.
    double sold = -1;
    EXPECT_EQ(updateLot(db, edited, input("10", "2.5", "4"), &sold), LotEditResult::Written);
    EXPECT_EQ(sold, 3);
    db::RecordSet row = db.query("SELECT * FROM 库存 WHERE ID = ?", {edited});
    EXPECT_EQ(row.number("进货量"), 10);
    EXPECT_EQ(row.number("进货金额"), 25);
    EXPECT_EQ(row.number("销售量"), 3);
    // The 3 pieces were sold at 3.0 each. The new sale price of 4 must not turn this past income
    // into 12.
    EXPECT_EQ(row.number("销售金额"), 9) << "unchanged";
    EXPECT_EQ(row.number("库存量"), 7);
    EXPECT_EQ(row.number("库存金额"), 17.5);
    EXPECT_EQ(row.text("名称"), QStringLiteral("橡皮"));
    EXPECT_EQ(row.text("进货日期"), QStringLiteral("2012-04-01"));
    db::RecordSet untouched = db.query("SELECT 进货量, 库存量 FROM 库存 WHERE ID = ?", {other});
    EXPECT_EQ(untouched.number(0), 5);
    EXPECT_EQ(untouched.number(1), 4);

    sold = -1;
    // 2 is less than the 3 already sold, so nothing is written, but the sold quantity is still
    // reported to the caller.
    EXPECT_EQ(updateLot(db, edited, input("2", "1", "1"), &sold), LotEditResult::BelowSold);
    EXPECT_EQ(sold, 3);
    db::RecordSet refused = db.query("SELECT 进货量, 库存量 FROM 库存 WHERE ID = ?", {edited});
    EXPECT_EQ(refused.number(0), 10) << "a quantity below the sold one is refused";
    EXPECT_EQ(refused.number(1), 7);
    EXPECT_EQ(updateLot(db, edited, input("3", "1", "1")), LotEditResult::Written)
        << "selling the whole lot is allowed";
    EXPECT_EQ(db.query("SELECT 库存量 FROM 库存 WHERE ID = ?", {edited}).number(0), 0);

    EXPECT_EQ(updateLot(db, 9999, input("1", "1", "1")), LotEditResult::NoSuchLot);
    // An edit of an unknown ID must neither insert a lot nor change another one.
    EXPECT_EQ(db.query("SELECT COUNT(*) FROM 库存 WHERE 进货量 = 1").number(0), 0);
}

TEST_F(StockWriteTest, RefusedWritesReportFailure)
{
    const qint64 lot =
        addLot({"E", "文具", "橡皮", "块", 5.0, 2.0, 3.0, 3.0, "2012-01-01 00:00:00", "", ""});
    // RAISE(ABORT) makes SQLite fail the statement. The triggers are created after addLot, whose
    // own insert they would refuse.
    ASSERT_TRUE(db.executeScript(
        "CREATE TRIGGER refuse_insert BEFORE INSERT ON 库存 BEGIN SELECT RAISE(ABORT, 'no'); END;"
        "CREATE TRIGGER refuse_update BEFORE UPDATE ON 库存 BEGIN SELECT RAISE(ABORT, 'no'); "
        "END;"));
    EXPECT_FALSE(insertLot(db, input("1", "1", "1")));
    // A quantity of 5 covers the 3 sold, so the edit passes the BelowSold check and fails only at
    // the write itself.
    EXPECT_EQ(updateLot(db, lot, input("5", "1", "1")), LotEditResult::WriteFailed);
    EXPECT_EQ(db.query("SELECT 进货量 FROM 库存 WHERE ID = ?", {lot}).number(0), 5);
}
