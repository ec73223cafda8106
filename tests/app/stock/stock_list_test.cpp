/*
 * Checks how the stock page's product list and lot list are filled from the database, filtered,
 * focused and read back. SetUp stores the standard lots but lists nothing, so a test can still
 * change lots or filters before it calls QueryStock for the product list. The lot list depends on
 * the product focus: a test focuses a product and calls QueryStockDetail, or leaves both to key
 * presses and clicks. Expected row numbers count the caption as row 0. The last two tests replace
 * the data with 30,000 lots to exercise large sorts.
 */
#include "stock_fixture.h"

#include "grid/grid.h"
#include "grid/win_color.h"
#include "main/roll_up_bar.h"
#include "program/program_state.h"
#include "qt_print.h"
#include "stock/stock_list.h"
#include "stock/stock_queries.h"
#include "stock/stock_rows.h"
#include "ui_stock_page.h"

#include "limited_folder.h"

#include <QMenu>
#include <QTest>

using namespace mireva;

namespace {

// Windows colour values hold red in the lowest byte, so 0x0000FF is red here, not blue as in a
// QRgb.
const std::optional<QRgb> kRed = rgbFromWindowsColor(0x0000FF);

QStringList cells(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *t : texts)
        list << QString::fromUtf8(t);
    return list;
}

class StockListTest : public StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        addStandardLots();
    }

    // Codes are put in upper case because a product merged from "P01" and "p01" may show either
    // spelling. removeLast relies on the totals row, which is there even when no product matches.
    QStringList productCodes()
    {
        QStringList codes = column(products(), 0);
        codes.removeLast(); // the totals row
        for (QString &code : codes)
            code = code.toUpper();
        return codes;
    }

    // lotRowData yields nothing for caption, totals and blank rows, so the loop can visit every
    // row and still collect only lots, in the order shown.
    QList<qint64> lotIds()
    {
        QList<qint64> ids;
        for (int r = 0; r < lots().RowGetCount(); ++r) {
            if (auto lot = lotRowData(lots(), r))
                ids << lot->id;
        }
        return ids;
    }
};

} // namespace

TEST_F(StockListTest, ProductListMergesLotsPerProductWithSumsColoursAndTotals)
{
    QueryStock(*w);
    Grid &grid = products();
    ASSERT_EQ(grid.RowGetCount(), 7) << "captions, five products, totals";
    // Null fields first, then pinyin order of the code; "P01" and "p01" are one product,
    // "P02 " with its trailing blank is a product of its own.
    EXPECT_EQ(row(grid, 1), cells({"", "", "", "", "7.00", "0.00", "7.00"}));
    EXPECT_EQ(row(grid, 2), cells({"I01", "墨水", "瓶", "耗材", "4.00", "4.00", "0.00"}));
    EXPECT_EQ(grid.CellGetValue(3, 0).toUpper(), QStringLiteral("P01"));
    // Three lots are merged here: bought 5 + 10 + 1 = 16, sold 0 + 4 + 0 = 4, left 12.
    EXPECT_EQ(row(grid, 3).mid(1), cells({"铅笔", "支", "文具", "16.00", "4.00", "12.00"}));
    EXPECT_EQ(row(grid, 4), cells({"P02", "钢笔", "支", "文具", "2.00", "0.00", "2.00"}));
    EXPECT_EQ(row(grid, 5), cells({"P02 ", "钢笔", "支", "文具", "3.00", "1.00", "2.00"}));
    // Bought 7 + 4 + 16 + 2 + 3 = 32, sold 0 + 4 + 4 + 0 + 1 = 9, left 23.
    EXPECT_EQ(row(grid, 6), cells({"合计：", "", "", "", "32.00", "9.00", "23.00"}));

    EXPECT_EQ(grid.model().style(2, 6).textColor, kRed) << "sold out";
    for (int r : {1, 3, 4, 5})
        EXPECT_NE(grid.model().style(r, 6).textColor, kRed) << r;
    EXPECT_EQ(grid.model().kind(3, 4), GridModel::CellKind::Number);
    EXPECT_EQ(grid.model().format(3, 4), TextFormat::numeric(2));
    EXPECT_EQ(grid.model().kind(6, 4), GridModel::CellKind::Text) << "totals are texts";

    const auto nullProduct = productRowKey(grid, 1);
    ASSERT_TRUE(nullProduct);
    EXPECT_EQ(*nullProduct, ProductRowKey{}) << "Null fields stay Null in the key";
    EXPECT_EQ(productRowKey(grid, 5)->code, QStringLiteral("P02 "));
    EXPECT_FALSE(productRowKey(grid, 6)) << "totals row";
    EXPECT_FALSE(productRowKey(grid, 0)) << "caption row";
    EXPECT_EQ(lots().RowGetCount(), 1) << "the lot list is emptied";
}

TEST_F(StockListTest, TotalsAreSummedInDoublePrecision)
{
    // Single precision would lose the cents of a sum this large.
    addLot({"Z", "大", "大件", "个", 1000000.0, 1.0, 1.0, 0.0, "2012-01-01 00:00:00", "", ""});
    // With the 32.00 of the standard lots the sum is 1000032.01. A float of this size moves in
    // steps of 0.0625 and would show 1000032.00.
    addLot({"Z", "大", "大件", "个", 0.01, 1.0, 1.0, 0.0, "2012-01-02 00:00:00", "", ""});
    QueryStock(*w);
    EXPECT_EQ(products().CellGetValue(products().RowGetCount() - 1, 4),
              QStringLiteral("1000032.01"));
}

// A blank matches any run of characters, so "P 2" finds "P02", but the parts must come in order,
// so "笔 钢" finds nothing. The empty search must also keep the product whose code and name are
// Null, although Null LIKE '%%' is not true in SQL.
TEST_F(StockListTest, SearchTextMatchesCodeOrNameWithBlanksAsAnyRun)
{
    const struct {
        const char *search;
        QStringList codes;
    } cases[] = {
        {"", {"", "I01", "P01", "P02", "P02 "}},
        {"铅", {"P01"}},
        {"p0", {"P01", "P02", "P02 "}},
        {"P 2", {"P02", "P02 "}},
        {"钢 笔", {"P02", "P02 "}},
        {"笔 钢", {}},
        {"02 ", {"P02", "P02 "}},
        {"' OR 1=1 --", {}},
    };
    for (const auto &c : cases) {
        w->ui->库存_编辑框_关键词->setText(QString::fromUtf8(c.search));
        QueryStock(*w);
        EXPECT_EQ(productCodes(), c.codes) << c.search;
    }
    EXPECT_TRUE(db.query("SELECT COUNT(*) FROM 库存").isValid());
}

// The product with a Null category shows only under 所有商品. An unknown category gives no products
// instead of falling back to all of them.
TEST_F(StockListTest, CategoryCaptionFiltersUnlessAllProducts)
{
    const struct {
        const char *category;
        QStringList codes;
    } cases[] = {
        {"所有商品", {"", "I01", "P01", "P02", "P02 "}},
        {"文具", {"P01", "P02", "P02 "}},
        {"耗材", {"I01"}},
        {"无此类", {}},
    };
    for (const auto &c : cases) {
        w->ui->标签_库存_分类->setText(QString::fromUtf8(c.category));
        QueryStock(*w);
        EXPECT_EQ(productCodes(), c.codes) << c.category;
    }
    w->ui->标签_库存_分类->setText("文具");
    w->ui->库存_编辑框_关键词->setText("钢");
    QueryStock(*w);
    EXPECT_EQ(productCodes(), (QStringList{"P02", "P02 "})) << "both filters at once";
}

TEST_F(StockListTest, EmptyAccountSetGivesCaptionAndZeroTotals)
{
    ASSERT_TRUE(db.execute("DELETE FROM 库存"));
    QueryStock(*w);
    ASSERT_EQ(products().RowGetCount(), 2);
    EXPECT_EQ(row(products(), 1), cells({"合计：", "", "", "", "0.00", "0.00", "0.00"}));
}

TEST_F(StockListTest, LotListShowsLotsWithStockOldestFirstWithFullPrecisionRowData)
{
    QueryStock(*w);
    focusProduct("P01");
    QueryStockDetail(*w);
    Grid &grid = lots();
    ASSERT_EQ(grid.RowGetCount(), 5);
    // Two lots on the same day keep the order of their IDs.
    EXPECT_EQ(lotIds(), (QList<qint64>{pencilOld, pencilNew, pencilSameDay}));
    EXPECT_EQ(row(grid, 1), cells({"2012-01-02", "铅笔", "5.00", "0.00", "5.00", "乙厂", "旧"}));
    EXPECT_EQ(row(grid, 2), cells({"2012-03-05", "铅笔", "10.00", "4.00", "6.00", "甲厂", "新"}));
    EXPECT_EQ(row(grid, 4), cells({"合计：", "", "16.00", "4.00", "12.00", "", ""}));

    const auto lot = lotRowData(grid, 3);
    ASSERT_TRUE(lot);
    EXPECT_EQ(lot->id, pencilSameDay);
    EXPECT_EQ(lot->key.code, QStringLiteral("p01")) << "the lot's own fields";
    EXPECT_DOUBLE_EQ(lot->purchasePrice, 2.25);
    EXPECT_DOUBLE_EQ(lot->salePrice, 3.0);
    EXPECT_DOUBLE_EQ(lot->stockQuantity, 1.0);
    EXPECT_EQ(lot->purchaseDate, QDate(2012, 3, 5));
    EXPECT_FALSE(lotRowData(grid, 4)) << "totals row";

    // CellGetFocusJ(0) is the focused row, CellGetFocusJ(1) the column. The selection reaches
    // column 3 too, so it is wider than the focused cell.
    EXPECT_EQ(grid.CellGetFocusJ(0), 1);
    EXPECT_EQ(grid.CellGetFocusJ(1), 0);
    EXPECT_TRUE(grid.CellIsSelected(1, 3));
}

TEST_F(StockListTest, LotListOfEachKindOfProduct)
{
    QueryStock(*w);
    // Rows 1, 2 and 5 are the Null product, I01 and "P02 ". Finding the Null product's lot needs a
    // comparison in which Null equals Null, which a plain = in SQL does not give.
    const struct {
        int productRow;
        QList<qint64> ids;
        QString firstDate;
    } cases[] = {
        {1, {nullLot}, ""},            // every product field Null, no date
        {2, {}, "合计："},             // sold out: totals row only
        {5, {penBlank}, "2012-02-02"}, // the trailing blank picks its own lot
    };
    for (const auto &c : cases) {
        products().CellSetFocus(c.productRow, 0);
        QueryStockDetail(*w);
        EXPECT_EQ(lotIds(), c.ids) << c.productRow;
        EXPECT_EQ(lots().CellGetValue(1, 0), c.firstDate) << c.productRow;
    }
    products().CellSetFocus(2, 0);
    QueryStockDetail(*w);
    EXPECT_EQ(row(lots(), 1), cells({"合计：", "", "0.00", "0.00", "0.00", "", ""}));

    products().CellSetFocus(4, 0);
    QueryStockDetail(*w);
    EXPECT_EQ(lots().CellGetValue(1, 0), QStringLiteral("2012-02-01")) << "time cut off";
}

TEST_F(StockListTest, LotListIsEmptyWithoutAProductRow)
{
    QueryStock(*w);
    // No focus, the caption row and the totals row. P01's lots are loaded first each time, so that
    // lots left over from the product before would be noticed.
    for (int focus : {-1, 0, 6}) {
        focusProduct("P01");
        QueryStockDetail(*w);
        products().CellSetFocus(focus, 0);
        QueryStockDetail(*w);
        // One blank row without totals stays below the caption, whereas QueryStock by itself
        // leaves only the caption.
        EXPECT_EQ(lots().RowGetCount(), 2) << focus;
        EXPECT_EQ(row(lots(), 1).join(QString()), QString()) << focus;
        EXPECT_TRUE(lotIds().isEmpty()) << focus;
    }
}

TEST_F(StockListTest, LotListFollowsTheProductFocusByKeyboardAndMouse)
{
    w->window()->show();
    QueryStock(*w);
    Grid &grid = products();
    // This test never calls QueryStockDetail: moving the focus has to reload the lots by itself.
    QTest::keyClick(&grid, Qt::Key_Down); // first record row
    QTest::keyClick(&grid, Qt::Key_Down);
    ASSERT_EQ(grid.CellGetFocusJ(0), 2);
    EXPECT_EQ(lotIds(), QList<qint64>{}) << "I01 is sold out";
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(lotIds(), (QList<qint64>{pencilOld, pencilNew, pencilSameDay}));

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(5, 1).center());
    ASSERT_EQ(grid.CellGetFocusJ(0), 5);
    EXPECT_EQ(lotIds(), QList<qint64>{penBlank});
}

TEST_F(StockListTest, PopUpMenuRecordsItsListAndShowsTheMatchingInfoItem)
{
    w->window()->show();
    QueryStock(*w);
    Grid &grid = products();
    QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, grid.cellRect(3, 1).center());
    // Both lists share one menu, so its commands need this record of where it was opened;
    // DeleteStockLot acts differently for each list.
    EXPECT_EQ(programState().stockSourceGrid, QStringLiteral("库存"));
    EXPECT_TRUE(w->menuItems.productInfo->isVisible());
    EXPECT_FALSE(w->menuItems.lotInfo->isVisible());
    EXPECT_EQ(lotIds().size(), 3) << "the right-clicked product's lots are loaded";
    w->库存菜单->hide();

    QTest::mouseClick(lots().viewport(), Qt::RightButton, {}, lots().cellRect(2, 1).center());
    EXPECT_EQ(programState().stockSourceGrid, QStringLiteral("库存明细"));
    EXPECT_FALSE(w->menuItems.productInfo->isVisible());
    EXPECT_TRUE(w->menuItems.lotInfo->isVisible());
    EXPECT_EQ(lots().CellGetFocusJ(0), 2);
    w->库存菜单->hide();
}

TEST_F(StockListTest, CategoryItemsOfTheNavigationBar)
{
    FillCategoryList(*w);
    FillCategoryList(*w); // rebuilt, not appended
    RollUpBar &bar = navigationBar();
    auto items = [&bar](int group) {
        QStringList texts;
        for (int i = 0; i < bar.itemCount(group); ++i)
            texts << bar.itemCaption(group, i);
        return texts;
    };
    // Categories in pinyin order (耗 hao before 文 wen); the Null category is no item.
    EXPECT_EQ(items(0), cells({"所有商品", "耗材", "文具", "", "添加/进货"}));
    EXPECT_EQ(items(1), cells({"所有商品", "耗材", "文具"}));
}

// The lot rows carry what a record set of the same lots gives, field by field, for every kind
// of product (Null fields, texts shared with the lot before, dates that are not plain), though
// a row keeps only what its cells do not show: the rest is read back from the cells.
TEST_F(StockListTest, LotRowDataMatchesTheLotRecords)
{
    // Texts close to yyyy-MM-dd that are no plain valid date: month 13, 30 February, missing
    // zeros, a sign, full-width digits. A row that rebuilt its date from the cell by a laxer rule
    // than lotFromRecord would differ from the record.
    for (const char *date : {"2012-13-01 00:00:00", "2012-02-30", "2012-1-2", "0000-01-01",
                             "+012-01-02", "２０１２-01-02", "2012-01-02x", "2012/01/02", ""})
        addLot({"P09", "文具", "日期", "支", 1.0, 1.0, 1.0, 0.0, date, std::nullopt, std::nullopt});
    const std::nullopt_t null = std::nullopt;
    // 0.1 + 0.2 is held as 0.30000000000000004 but shows as 0.30, so the cell alone cannot give it
    // back. Texts such as "007" and "1e3" look like numbers and have to return unchanged.
    const LotSpec readBack[] = {
        // numbers with more decimals than the cells show
        {"P08", "文具", "尺", "把", 0.1 + 0.2, 1234567.8912345678, 1e-12, 1.0 / 3.0,
         "2012-05-06 00:00:00", "007", "0012.50"},
        {"P08", "文具", "尺", "把", 1e15 + 0.5, -2.675, 0.005, 0.0, "2012-05-06 13:45:01", "1e3",
         "2012-05-06"},
        // the same product written with other letter case: the row keeps its own key
        {"p08", "文具", "尺", "把", 2.0, 1.0, 1.0, 0.5, "2012-05-07 00:00:00", " 甲厂 ", "\t"},
        {"P08", "文具", "尺", "把", 2.0, null, null, null, "2012-05-08 00:00:00", "", null},
        // an empty name is not a Null name
        {"P07", null, "", "个", 1.0, 1.0, 1.0, 0.0, "2012-05-06 00:00:00", null, "0"},
        {"P07", null, null, "个", 1.0, 1.0, 1.0, 0.0, null, "0", null},
    };
    for (const LotSpec &lot : readBack)
        addLot(lot);
    QueryStock(*w);
    for (int p = 1; p + 1 < products().RowGetCount(); ++p) {
        SCOPED_TRACE(p);
        const auto key = productRowKey(products(), p);
        ASSERT_TRUE(key);
        products().CellSetFocus(p, 0);
        QueryStockDetail(*w);
        // The key behind the product row also fetches the records to compare with. A sold-out
        // product has none, which leaves just caption and totals in the list.
        db::RecordSet records = queryLotsInStock(db, *key);
        ASSERT_EQ(lots().RowGetCount(), records.recordCount() + 2);
        for (int r = 1; r <= records.recordCount(); ++r) {
            ASSERT_TRUE(records.seek(r - 1));
            const LotRowData want = lotFromRecord(records);
            const auto got = lotRowData(lots(), r);
            ASSERT_TRUE(got) << r;
            EXPECT_EQ(got->id, want.id);
            EXPECT_EQ(got->key, want.key);
            // The numbers are compared exactly, without the tolerance of EXPECT_DOUBLE_EQ, so a
            // value rounded to its cell text is caught.
            EXPECT_EQ(got->purchaseQuantity, want.purchaseQuantity);
            EXPECT_EQ(got->purchasePrice, want.purchasePrice);
            EXPECT_EQ(got->purchaseAmount, want.purchaseAmount);
            EXPECT_EQ(got->salePrice, want.salePrice);
            EXPECT_EQ(got->soldQuantity, want.soldQuantity);
            EXPECT_EQ(got->saleAmount, want.saleAmount);
            EXPECT_EQ(got->stockQuantity, want.stockQuantity);
            EXPECT_EQ(got->stockAmount, want.stockAmount);
            EXPECT_EQ(got->purchaseDate, want.purchaseDate);
            EXPECT_EQ(got->supplier, want.supplier);
            EXPECT_EQ(got->remark, want.remark);
            EXPECT_EQ(lots().CellGetValue(r, 0), lotDateTextOf(records));
        }
    }
}

// A product list too large for the connection's sort memory, whose sorts go through temporary
// files, has the same rows, texts, sums and order as the same query sorted in memory: codes
// that differ in letter case make one product, names that differ in the case of a non-ASCII
// letter make two whose keys tie in pinyin order.
namespace {

// 30,000 lots of 10,000 products, too many for the connection's sort memory.
void addManyLots(db::Connection &db)
{
    ASSERT_TRUE(db.execute(QStringLiteral("DELETE FROM 库存")));
    // For i from 0 to 29999, i % 10000 / 2 gives 5,000 code numbers and the parity of i picks É or
    // é, which makes 10,000 products. Lots i, i + 10000 and i + 20000 share a product: 0, 10000
    // and 20000 have the codes "p00000", "P00000" and "p00000". Quantities are multiples of 0.25,
    // which a double holds exactly, so their sums do not depend on the order of adding.
    ASSERT_TRUE(db.execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 29999) "
        "INSERT INTO 库存 (编码, 类别, 名称, 单位, 进货量, 销售量, 库存量, 进货日期) "
        "SELECT CASE i / 10000 WHEN 1 THEN 'P' ELSE 'p' END || printf('%05d', i % 10000 / 2), "
        "'文具', CASE i % 2 WHEN 1 THEN 'É' ELSE 'é' END || '笔 0.5mm 中性笔芯 黑色 十支装', '支', "
        "i % 13 + 0.25, i % 5, "
        "i % 13 + 0.25 - i % 5, '2012-01-01 00:00:00' FROM n")))
        << qPrintable(db.lastError());
}

} // namespace

TEST_F(StockListTest, ProductListSortedThroughFilesMatchesTheListSortedInMemory)
{
    addManyLots(db);
    QueryStock(*w);

    // A negative cache_size counts in KiB, so this is 64 MiB. It must come after QueryStock, whose
    // sort has to run with the connection's usual memory.
    ASSERT_TRUE(db.executeScript(QStringLiteral("PRAGMA cache_size = -65536")));
    db::RowStream inMemory = queryProducts(db, QString(), QStringLiteral("所有商品"));
    int row = 1;
    while (inMemory.next()) {
        SCOPED_TRACE(row);
        const auto got = productRowData(products(), row);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->key, productKeyAt(inMemory, 0));
        EXPECT_EQ(got->purchaseQuantity, inMemory.number(4));
        EXPECT_EQ(got->soldQuantity, inMemory.number(5));
        EXPECT_EQ(got->stockQuantity, inMemory.number(6));
        EXPECT_EQ(products().CellGetValue(row, 0), inMemory.text(0));
        EXPECT_EQ(products().CellGetValue(row, 1), inMemory.text(2));
        ++row;
    }
    // Checked after the loop, so that a stream broken off by an error is not taken for the end of
    // the rows.
    ASSERT_TRUE(inMemory.isValid()) << qPrintable(inMemory.error());
    EXPECT_EQ(row, 10001);
    EXPECT_EQ(products().RowGetCount(), row + 1);
}

// When the temporary files of a large sort cannot be written (a full disk), the lists still
// show: the sort runs again in memory.
TEST_F(StockListTest, LargeListsShowWhenTemporaryFilesCannotBeWritten)
{
    addManyLots(db);
    // The lots are stored and the directory is set before fillUp takes the space, so that it is
    // the sorts below that meet the full folder.
    LimitedFolder full(LimitedFolder::Kind::Full);
    ASSERT_TRUE(
        db.executeScript(QStringLiteral("PRAGMA temp_store_directory = '%1'").arg(full.path())));
    full.fillUp();
    QueryStock(*w);
    // Sends a large sort through db.query as well while the folder is still full. Grouping ignores
    // the case of the P in the code; otherwise there would be 20,000 groups.
    db::RecordSet sorted = db.query(
        QStringLiteral("SELECT 编码, 名称 FROM 库存 GROUP BY 编码, 名称 ORDER BY 名称 DESC, 编码"));
    full.release();
    // SQLite keeps this directory for the whole process, not per connection, so it must not go on
    // pointing at the folder after the test.
    ASSERT_TRUE(db.executeScript(QStringLiteral("PRAGMA temp_store_directory = ''")));

    EXPECT_EQ(products().RowGetCount(), 10000 + 2);
    EXPECT_EQ(products().CellGetValue(1, 0), QStringLiteral("p00000"));
    ASSERT_TRUE(sorted.isValid()) << qPrintable(sorted.error());
    EXPECT_EQ(sorted.recordCount(), 10000);
}
