// The sales list: filters, periods, search, merged sales, colours and totals.
#include "sales_fixture.h"

#include "grid/grid.h"
#include "sales/sales_list.h"
#include "sales/sales_page.h"
#include "ui_sales_page.h"
#include "ui_stock_page.h"

#include "qt_print.h"

#include <QSignalSpy>

using namespace mireva;
using namespace mireva::test;

namespace {

class SalesListTest : public SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        // IDs 1 and 2: one sale over two lots with 50 owed, carried by its last row.
        addSaleRow({.number = "201210150001",
                    .quantity = 3,
                    .debt = -1,
                    .customer = "王五",
                    .remark = "开学 用品"});
        addSaleRow({.number = "201210150001",
                    .purchasePrice = 12,
                    .quantity = 2,
                    .debt = 50,
                    .customer = "王五",
                    .remark = "开学 用品"});
        // 3: yesterday, another category, no debt.
        addSaleRow({.number = "201210140001",
                    .category = "饮料",
                    .code = "B07",
                    .name = "绿茶",
                    .unit = "瓶",
                    .price = 4,
                    .quantity = 6,
                    .saleDate = "2012-10-14 00:00:00"});
        // 4: last month, a negative quantity.
        addSaleRow({.number = "201209100001",
                    .quantity = -2,
                    .saleDate = "2012-09-10 00:00:00",
                    .customer = "赵六"});
        // 5: today with a time of day, a zero amount.
        addSaleRow({.number = "201210150002",
                    .price = 0,
                    .quantity = 1,
                    .saleDate = "2012-10-15 10:30:00"});
    }

    Ui::SalesPage &ui() { return *sales().ui; }
    Grid &grid() { return *ui().表格_销售明细; }

    void chooseTab(int tab)
    {
        ui().销售明细_选择夹_时间段->setCurrentIndex(tab);
        QuerySales(sales());
    }
};

TEST_F(SalesListTest, FiltersAndPeriodsSelectTheRowsNewestFirst)
{
    const struct {
        const char *what;
        int tab;
        const char *category;
        int debt;
        const char *searchText;
        bool dateBoxes;
        QDate from, to;
        QStringList ids;
    } cases[] = {
        {"all", kSalesAll, "所有商品", 0, "", false, {}, {}, {"5", "4", "3", "2", "1"}},
        {"today, not after midnight", kSalesToday, "所有商品", 0, "", false, {}, {}, {"2", "1"}},
        {"yesterday", kSalesYesterday, "所有商品", 0, "", false, {}, {}, {"3"}},
        {"this month", kSalesThisMonth, "所有商品", 0, "", false, {}, {}, {"5", "3", "2", "1"}},
        {"last month", kSalesLastMonth, "所有商品", 0, "", false, {}, {}, {"4"}},
        {"one month", kSalesOneMonth, "所有商品", 0, "", false, {}, {}, {"5", "3", "2", "1"}},
        {"category", kSalesAll, "饮料", 0, "", false, {}, {}, {"3"}},
        {"no debt", kSalesAll, "所有商品", 1, "", false, {}, {}, {"5", "4", "3"}},
        {"every row of a sale with debt", kSalesAll, "所有商品", 2, "", false, {}, {}, {"2", "1"}},
        {"search text ignored off the search tab",
         kSalesAll,
         "所有商品",
         0,
         "绿茶",
         false,
         {},
         {},
         {"5", "4", "3", "2", "1"}},
        {"search by name", kSalesSearch, "所有商品", 0, "绿茶", false, {}, {}, {"3"}},
        {"words in order", kSalesSearch, "所有商品", 0, "开学 品", false, {}, {}, {"2", "1"}},
        {"words out of order", kSalesSearch, "所有商品", 0, "品 开学", false, {}, {}, {}},
        {"customer", kSalesSearch, "所有商品", 0, "赵", false, {}, {}, {"4"}},
        {"blanks match any value",
         kSalesSearch,
         "所有商品",
         0,
         "  ",
         false,
         {},
         {},
         {"5", "4", "3", "2", "1"}},
        {"search without text",
         kSalesSearch,
         "所有商品",
         0,
         "",
         false,
         {},
         {},
         {"5", "4", "3", "2", "1"}},
        {"search with dates",
         kSalesSearch,
         "所有商品",
         0,
         "",
         true,
         QDate(2012, 9, 1),
         QDate(2012, 10, 14),
         {"4", "3"}},
        {"dates only on the search tab",
         kSalesYesterday,
         "所有商品",
         0,
         "",
         true,
         QDate(2012, 9, 1),
         QDate(2012, 10, 14),
         {"3"}},
        {"search, category and debt together",
         kSalesSearch,
         "文具",
         2,
         "铅笔",
         false,
         {},
         {},
         {"2", "1"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ui().标签_明细_分类->setText(QString::fromUtf8(c.category));
        ui().库存明细_组合框_欠款->setCurrentIndex(c.debt);
        ui().销售明细_编辑框_关键词->setText(QString::fromUtf8(c.searchText));
        ui().销售明细_选择框_日期->setChecked(c.dateBoxes);
        ui().销售明细_日期框1->setDate(c.from);
        ui().销售明细_日期框2->setDate(c.to);
        chooseTab(c.tab);
        EXPECT_EQ(listedIds(), c.ids);
    }
}

TEST_F(SalesListTest, RowsOfOneSaleAreMergedAndTheDebtCountsOnce)
{
    chooseTab(kSalesAll);
    ASSERT_EQ(grid().RowGetCount(), 7);
    // Rows 4 and 5 are IDs 2 and 1, the two rows of one sale.
    for (int col = 0; col < 17; ++col) {
        const bool merged = QList<int>{1, 2, 3, 4, 6, 9, 11, 13, 14, 15}.contains(col);
        EXPECT_EQ(grid().model().mergedBlock(5, col),
                  merged ? QRect(col, 4, 1, 2) : QRect(col, 5, 1, 1))
            << "column " << col;
        EXPECT_FALSE(grid().model().isMerged(3, col)) << "other sales stay apart";
    }
    EXPECT_EQ(grid().CellGetValue(4, 9), QStringLiteral("50.00"));
    EXPECT_EQ(grid().CellGetValue(5, 9), QString()) << "the -1 mark is not shown";
    EXPECT_EQ(grid().CellGetValue(4, 1), QStringLiteral("201210150001"));
    EXPECT_EQ(grid().CellGetValue(4, 5), QStringLiteral("12.00"));
    EXPECT_EQ(grid().CellGetValue(5, 5), QStringLiteral("10.00"));
    EXPECT_EQ(grid().CellGetValue(1, 11), QStringLiteral("2012-10-15")) << "date part only";
    EXPECT_EQ(grid().CellGetValue(1, 12), QStringLiteral("2012-09-01"));
    EXPECT_EQ(grid().CellGetValue(2, 13), QStringLiteral("赵六"));
    EXPECT_EQ(grid().CellGetValue(2, 15), QStringLiteral("张三"));

    const int totals = 6;
    EXPECT_EQ(grid().CellGetValue(totals, 1), QStringLiteral("合计："));
    EXPECT_EQ(grid().CellGetValue(totals, 7), QStringLiteral("10"));      // 1 - 2 + 6 + 2 + 3
    EXPECT_EQ(grid().CellGetValue(totals, 8), QStringLiteral("￥69.00")); // 0 - 30 + 24 + 30 + 45
    EXPECT_EQ(grid().CellGetValue(totals, 9), QStringLiteral("￥50.00"));
    // Profits: 1 x (0 - 10), -2 x 5, 6 x (4 - 10), 2 x 3, 3 x 5; the debt counts once.
    EXPECT_EQ(grid().CellGetValue(totals, 10), QStringLiteral("￥-35.00"));
    EXPECT_EQ(grid().CellGetFocusJ(0), 1);
    EXPECT_EQ(grid().CellGetFocusJ(1), 0);
    EXPECT_TRUE(grid().CellIsSelected(1, 5));
}

TEST_F(SalesListTest, NegativeQuantitiesAreRedAndZeroAmountsOlive)
{
    chooseTab(kSalesAll);
    const auto colour = [&](int row, int col) { return grid().model().style(row, col).textColor; };
    const QRgb red = qRgb(0xFF, 0, 0);
    const QRgb olive = qRgb(0x80, 0x80, 0);
    for (int col = 7; col <= 10; ++col) {
        EXPECT_EQ(colour(2, col), red) << "negative quantity, column " << col;
        EXPECT_EQ(colour(1, col), olive) << "zero amount, column " << col;
        EXPECT_NE(colour(3, col), red) << col;
    }
    EXPECT_EQ(colour(4, 9), red) << "a shown debt";
    EXPECT_NE(colour(2, 6), red) << "only the amounts";
}

TEST_F(SalesListTest, AShownDebtStaysRedOnAZeroAmountRow)
{
    // A zero-amount sale whose amount owed was set afterwards in the edit window.
    addSaleRow({.number = "201210150003", .price = 0, .quantity = 1, .debt = 30});
    chooseTab(kSalesAll);
    const auto colour = [&](int row, int col) { return grid().model().style(row, col).textColor; };
    EXPECT_EQ(colour(1, 9), qRgb(0xFF, 0, 0));
    EXPECT_EQ(colour(1, 8), qRgb(0x80, 0x80, 0));
}

TEST_F(SalesListTest, AnEmptyResultKeepsTheCaptionAndTotalsRows)
{
    ui().标签_明细_分类->setText(QStringLiteral("没有的类别"));
    chooseTab(kSalesAll);
    ASSERT_EQ(grid().RowGetCount(), 2);
    EXPECT_EQ(grid().CellGetValue(1, 1), QStringLiteral("合计："));
    EXPECT_EQ(grid().CellGetValue(1, 7), QStringLiteral("0"));
    for (int col : {8, 9, 10})
        EXPECT_EQ(grid().CellGetValue(1, col), QStringLiteral("￥0.00"));
    EXPECT_EQ(grid().CellGetFocusJ(0), 1);
}

TEST_F(SalesListTest, TheSearchTabRunsFromTheButtonOnly)
{
    chooseTab(kSalesToday);
    ui().销售明细_编辑框_关键词->setText(QStringLiteral("绿茶"));
    // Choosing the tab by hand runs nothing; the list still shows today's rows.
    ui().销售明细_选择夹_时间段->setCurrentIndex(kSalesSearch);
    EXPECT_EQ(listedIds(), (QStringList{"2", "1"}));

    ui().销售明细_选择夹_时间段->setCurrentIndex(kSalesAll); // a tab change queries
    EXPECT_EQ(listedIds().size(), 5);
    QSignalSpy changes(ui().销售明细_选择夹_时间段, &QTabBar::currentChanged);
    ui().销售明细_按钮_搜索->click();
    EXPECT_EQ(ui().销售明细_选择夹_时间段->currentIndex(), int(kSalesSearch));
    EXPECT_EQ(changes.count(), 0) << "selected without the tab handler";
    EXPECT_EQ(listedIds(), (QStringList{"3"}));
}

TEST_F(SalesListTest, TheDateCheckBoxSwitchesBothDateBoxes)
{
    EXPECT_FALSE(ui().销售明细_日期框1->isEnabled());
    ui().销售明细_选择框_日期->click();
    EXPECT_TRUE(ui().销售明细_日期框1->isEnabled());
    EXPECT_TRUE(ui().销售明细_日期框2->isEnabled());
    ui().销售明细_选择框_日期->click();
    EXPECT_FALSE(ui().销售明细_日期框1->isEnabled());
    EXPECT_FALSE(ui().销售明细_日期框2->isEnabled());
}

} // namespace
