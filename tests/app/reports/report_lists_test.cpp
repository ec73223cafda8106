/*
 * Checks what the summary and purchase detail windows list for known lots: filters, grouping,
 * order, totals and rows left from an earlier query. A test adds its lots first and then calls
 * open(), because creating the windows runs their first query. Later changes to a filter show only
 * after the query method is called. The tests rely on one grid layout: captions in row 0, data
 * from row 1, totals in the last row, so n data rows make n + 2 rows.
 */
#include "report_fixture.h"

#include "reports/purchase_detail_window.h"
#include "reports/summary_window.h"
#include "ui_purchase_detail_window.h"
#include "ui_summary_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

#include <algorithm>

using namespace mireva;

namespace {

// Both windows, created as the navigation bar creates them (without a modal loop).
class ReportListTest : public ReportTest {
protected:
    // Can be called again within a test: assigning the new window destroys the earlier one, and
    // its filters with it.
    void open()
    {
        summary = std::make_unique<SummaryWindow>(QStringList{"文具", "耗材"});
        summary->onCreated();
        detail = std::make_unique<PurchaseDetailWindow>(QStringList{"文具", "耗材"});
        detail->onCreated();
    }

    Grid &summaryGrid() { return *summary->ui()->表格1; }
    Grid &detailGrid() { return *detail->ui()->表格1; }

    std::unique_ptr<SummaryWindow> summary;
    std::unique_ptr<PurchaseDetailWindow> detail;
};

struct FilterCase {
    const char *label;
    QString category;
    QString search;
    // Unset leaves the date check box off.
    std::optional<std::pair<QDate, QDate>> range;
    QStringList codes; // the lots listed, by code, in ascending order
};

template <class Ui> void setFilter(Ui &ui, const FilterCase &c)
{
    // Sets the text as if typed, not by choosing an item, so a text such as "文" that is not in the
    // list can be tried too.
    ui.组合框_商品类别->setEditText(c.category);
    ui.编辑框_关键词->setText(c.search);
    ui.选择框1->setChecked(c.range.has_value());
    // Without a range the date boxes keep their former dates; the cleared check box makes the
    // query ignore them.
    if (c.range) {
        ui.日期框1->setDate(c.range->first);
        ui.日期框2->setDate(c.range->second);
    }
}

QStringList sortedCodes(const Grid &grid, int codeColumn)
{
    QStringList codes;
    // Stops before the last row, which holds the totals. The codes are sorted because the two
    // windows list in different orders and the filter test is only about which lots are found.
    for (int row = 1; row < grid.RowGetCount() - 1; ++row)
        codes << grid.CellGetValue(row, codeColumn);
    std::sort(codes.begin(), codes.end());
    return codes;
}

} // namespace

TEST_F(ReportListTest, FiltersPickTheSameLotsInBothWindows)
{
    // Every lot is a product of its own, so the summary does not merge any and both windows can be
    // held to the same codes. The dates sit at the edges of the range used below: C3 is on the
    // last day but at 10:30, and E_5 is one second before March.
    addLot({"文具", "A1", "红笔", "支", 1, 1, 0, 0, "2012-03-01 00:00:00"});
    addLot({"文具", "B2", "蓝笔", "支", 1, 1, 0, 0, "2012-03-05 00:00:00"});
    addLot({"耗材", "C3", "红色墨水", "瓶", 1, 1, 0, 0, "2012-03-05 10:30:00"});
    addLot({"耗材", "D4", "100%纯棉", "件", 1, 1, 0, 0, "2012-03-06 00:00:00"});
    addLot({"杂货", "E_5", "O'Brien笔", "支", 1, 1, 0, 0, "2012-02-29 23:59:59"});
    addLot({"文具", "F6", "红 笔", "支", 1, 1, 0, 0, "2012-03-02 00:00:00"});
    open();

    const QDate first(2012, 3, 1), last(2012, 3, 5);
    // The search covers name and code. "红%水" finds C3 because "%" spans the two characters
    // between. "B_" finds B2 by its code and E_5 by the "Br" in its name. A range ends at midnight
    // as its last day begins: with 1 to 5 March, B2 at 00:00 on the 5th is in and C3 at 10:30 is
    // out.
    const FilterCase cases[] = {
        {"no filter", "", "", {}, {"A1", "B2", "C3", "D4", "E_5", "F6"}},
        {"category", "文具", "", {}, {"A1", "B2", "F6"}},
        {"category equals, not contains", "文", "", {}, {}},
        {"search in name", "", "红", {}, {"A1", "C3", "F6"}},
        {"search in code, letter case ignored", "", "b2", {}, {"B2"}},
        {"blank searched as typed", "", "红 笔", {}, {"F6"}},
        {"% is a pattern", "", "红%水", {}, {"C3"}},
        {"_ is a pattern", "", "B_", {}, {"B2", "E_5"}},
        {"quote is plain text", "", "O'B", {}, {"E_5"}},
        {"quote alone", "", "'", {}, {"E_5"}},
        {"dates, both ends at midnight included",
         "",
         "",
         std::pair{first, last},
         {"A1", "B2", "F6"}},
        {"one day", "", "", std::pair{last, last}, {"B2"}},
        {"end before start is empty", "", "", std::pair{last, first}, {}},
        {"all three", "文具", "红", std::pair{first, last}, {"A1", "F6"}},
    };
    // The same two windows serve each case, so setFilter has to overwrite every filter, not just
    // the ones a case uses.
    for (const FilterCase &c : cases) {
        SCOPED_TRACE(c.label);
        setFilter(*summary->ui(), c);
        summary->QuerySummary();
        EXPECT_EQ(sortedCodes(summaryGrid(), 1), c.codes);
        EXPECT_EQ(summaryGrid().RowGetCount(), c.codes.size() + 2);
        setFilter(*detail->ui(), c);
        detail->QueryPurchaseDetail();
        EXPECT_EQ(sortedCodes(detailGrid(), 1), c.codes);
        EXPECT_EQ(detailGrid().RowGetCount(), c.codes.size() + 2);
    }
    // The lots themselves are untouched by texts that look like SQL.
    EXPECT_EQ(db.query("SELECT COUNT(*) FROM 库存").number(0), 6);
}

TEST_F(ReportListTest, SummaryGroupsLotsByProductInCodeOrder)
{
    // The first two lots differ only in the letter case of the code and merge: 1.5 + 2.5 = 4
    // bought for 3 + 5 = 8, 1 sold for 3, and 3 left worth 1 + 5 = 6. The third has another unit
    // and stays apart.
    addLot({"文具", "b1", "铅笔", "支", 1.5, 2, 1, 3, "2012-01-01 00:00:00"});
    addLot({"文具", "B1", "铅笔", "支", 2.5, 2, 0, 3, "2012-02-01 00:00:00"}); // same product
    addLot({"文具", "B1", "铅笔", "盒", 1, 10, 0, 12});                        // other unit
    addLot({"耗材", "A9", "墨水", "瓶", 4, 5, 4, 8});
    addLot({std::nullopt, std::nullopt, std::nullopt, std::nullopt, 7, 1, 0, 2});
    open();
    const Grid &grid = summaryGrid();
    // Five lots make four products, plus captions and totals.
    ASSERT_EQ(grid.RowGetCount(), 6);
    // Code, then category, name and unit in pinyin order, letter case ignored; Null first.
    EXPECT_EQ(columnTexts(grid, 3), (QStringList{"", "瓶", "盒", "支", ""}));
    // Compared in upper case, since the merged row may carry either spelling of the code.
    EXPECT_EQ(grid.CellGetValue(4, 1).toUpper(), "B1");
    EXPECT_EQ(rowTexts(grid, 4).mid(2),
              (QStringList{"铅笔", "支", "4.00", "8.00", "1.00", "3.00", "3.00", "6.00"}));
    // The lot with Null texts is a group of its own, shown with empty cells and not dropped.
    EXPECT_EQ(rowTexts(grid, 1),
              (QStringList{"", "", "", "", "7.00", "7.00", "0.00", "0.00", "7.00", "7.00"}));
    // Sums of the four rows: 7 + 4 + 1 + 4 = 16 bought for 7 + 20 + 10 + 8 = 45. Totals show
    // quantities without decimals and amounts with the currency sign.
    EXPECT_EQ(rowTexts(grid, 5), (QStringList{"合计：", "", "", "", "16", "￥45.00", "5", "￥35.00",
                                              "11", "￥23.00"}));
}

TEST_F(ReportListTest, PurchaseDetailListsEachLotNewestFirst)
{
    addLot({"文具", "P1", "铅笔", "支", 10, 2.5, 4, 3.5, "2012-03-05 10:30:00", "甲厂", "新货"});
    // Inserted last but dated before P1, so its place in row 1 cannot come from the date.
    const qint64 newest = addLot({"耗材", "I1", "墨水", "瓶", 2, 5, 0, 8, "2012-01-02 00:00:00"});
    // The sale price in Lot is a plain double and cannot be Null, hence the update. Null texts are
    // expected as empty cells, a Null price as "0.00".
    db.execute("UPDATE 库存 SET 供货商 = NULL, 备注 = NULL, 销售价 = NULL WHERE ID = ?", {newest});
    open();
    const Grid &grid = detailGrid();
    ASSERT_EQ(grid.RowGetCount(), 4);
    EXPECT_EQ(rowTexts(grid, 1),
              (QStringList{"耗材", "I1", "墨水", "瓶", "5.00", "2.00", "10.00", "0.00", "0.00",
                           "0.00", "2.00", "10.00", "2012-01-02", "", ""}));
    EXPECT_EQ(rowTexts(grid, 2),
              (QStringList{"文具", "P1", "铅笔", "支", "2.50", "10.00", "25.00", "3.50", "4.00",
                           "14.00", "6.00", "15.00", "2012-03-05", "甲厂", "新货"}));
    // The cell shows "2.50", but its value must still be the number.
    EXPECT_EQ(grid.CellGetValueEx(2, 4), 2.5) << "numbers are numbers";
}

struct TotalsCase {
    const char *label;
    QList<Lot> lots;
    int detailColumn;
    QString detailTotal;
    int summaryColumn; // -1: no summary column for it
    QString summaryTotal;
};

TEST_F(ReportListTest, TotalsRows)
{
    // The stock amount is given apart from quantity and price, so a case can test that column
    // alone. Nothing is sold.
    auto lot = [](const char *code, double purchased, double price, double stockAmount) {
        Lot l{"文具", QString::fromUtf8(code), "笔", "支", purchased, price};
        l.stockAmount = stockAmount;
        return l;
    };
    // Cutting after each lot turns 1.5 and 2.5 into 1 and then 3, where cutting once at the end
    // would give 4. When both lots are one product, the summary first adds them to a row of 4, so
    // its total is 4 while the detail total stays 3. Unit prices are simply added, 1.25 + 3.5 =
    // 4.75, without weighting by quantity. The negative case is 1 × -2.5 + 1 × 1 = -1.50.
    const TotalsCase cases[] = {
        {"quantities cut to whole at every step",
         {lot("X", 1.5, 1, 0), lot("Y", 2.5, 1, 0)},
         5,
         "3",
         4,
         "3"},
        {"one product adds its lots first",
         {lot("X", 1.5, 1, 0), lot("X", 2.5, 1, 0)},
         5,
         "3",
         4,
         "4"},
        {"quantities beyond 32 bits",
         {lot("X", 3e9, 0, 0), lot("Y", 3e9, 0, 0)},
         5,
         "6000000000",
         4,
         "6000000000"},
        {"stock values",
         {lot("X", 1, 1, 10.25), lot("Y", 1, 1, 0.50)},
         11,
         "￥10.75",
         9,
         "￥10.75"},
        {"amounts summed in double",
         {lot("X", 1, 1, 20000000.01), lot("Y", 1, 1, 0.02)},
         11,
         "￥20000000.03",
         9,
         "￥20000000.03"},
        {"unit prices summed", {lot("X", 2, 1.25, 0), lot("X", 4, 3.5, 0)}, 4, "￥4.75", -1, ""},
        {"negative amounts", {lot("X", 1, -2.5, 0), lot("Y", 1, 1, 0)}, 6, "￥-1.50", 5, "￥-1.50"},
        {"no lots", {}, 11, "￥0.00", 8, "0"},
    };
    for (const TotalsCase &c : cases) {
        SCOPED_TRACE(c.label);
        // Each case needs an empty table, or the lots of the case before would be added in.
        db.execute("DELETE FROM 库存");
        for (const Lot &l : c.lots)
            addLot(l);
        open();
        const int detailTotals = detailGrid().RowGetCount() - 1;
        EXPECT_EQ(detailGrid().CellGetValue(detailTotals, 0), "合计：");
        EXPECT_EQ(detailGrid().CellGetValue(detailTotals, c.detailColumn), c.detailTotal);
        if (c.summaryColumn >= 0) {
            // Worked out separately from the detail window: two lots of one product put the totals
            // in row 3 there but in row 2 here.
            const int summaryTotals = summaryGrid().RowGetCount() - 1;
            EXPECT_EQ(summaryGrid().CellGetValue(summaryTotals, 0), "合计：");
            EXPECT_EQ(summaryGrid().CellGetValue(summaryTotals, c.summaryColumn), c.summaryTotal);
        }
    }
}

TEST_F(ReportListTest, AShorterResultLeavesNoStaleRows)
{
    // Supplier and remark are filled in so that leftovers in those columns would be seen.
    for (const char *code : {"K1", "K2", "K3"})
        addLot({"文具", QString::fromUtf8(code), "笔", "支", 2, 1.5, 1, 2, "2012-03-01 00:00:00",
                "甲厂", "备注"});
    open();
    ASSERT_EQ(detailGrid().RowGetCount(), 5);
    ASSERT_EQ(summaryGrid().RowGetCount(), 5);

    detail->ui()->编辑框_关键词->setText("K2");
    detail->QueryPurchaseDetail();
    summary->ui()->编辑框_关键词->setText("K2");
    summary->QuerySummary();

    ASSERT_EQ(detailGrid().RowGetCount(), 3);
    EXPECT_EQ(detailGrid().CellGetValue(1, 1), "K2");
    // Row 2 held a lot before this query and is now the totals row. The three empty texts at the
    // end show that the old date, supplier and remark were cleared.
    EXPECT_EQ(rowTexts(detailGrid(), 2),
              (QStringList{"合计：", "", "", "", "￥1.50", "2", "￥3.00", "￥2.00", "1", "￥2.00",
                           "1", "￥1.50", "", "", ""}));
    ASSERT_EQ(summaryGrid().RowGetCount(), 3);
    EXPECT_EQ(rowTexts(summaryGrid(), 2),
              (QStringList{"合计：", "", "", "", "2", "￥3.00", "1", "￥2.00", "1", "￥1.50"}));

    // Nothing found: the caption row and a totals row of zeros.
    summary->ui()->编辑框_关键词->setText("none");
    summary->QuerySummary();
    ASSERT_EQ(summaryGrid().RowGetCount(), 2);
    EXPECT_EQ(rowTexts(summaryGrid(), 1),
              (QStringList{"合计：", "", "", "", "0", "￥0.00", "0", "￥0.00", "0", "￥0.00"}));
    EXPECT_EQ(summaryGrid().CellGetValue(0, 0), "类别") << "the caption row stays";
}
