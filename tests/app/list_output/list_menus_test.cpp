// The main window's lists as the user reaches them: a right-button release over a row opens the
// list's pop-up menu, an item is clicked in it, a row is double-clicked. Each gesture is known by
// what it does: the window that opens and the record it shows, the question or message asked,
// the list that the preview prints or that the workbook holds.
#include "grid/grid_print.h"
#include "list_clicks.h"
#include "main_lists_fixture.h"
#include "program/program_state.h"
#include "sales/sale_edit_window.h"
#include "sales/sale_window.h"
#include "sales/sales_list.h"
#include "sales/sales_query.h"
#include "stock/stock_entry_window.h"
#include "stock/stock_list.h"
#include "ui_sale_edit_window.h"
#include "ui_sale_window.h"
#include "ui_stock_entry_window.h"

#include "qt_print.h"

#include <QMenu>
#include <QTest>

#include <functional>

using namespace mireva;

namespace {

using test::Outcome;
using test::previewText;

// The record a window opened with, in a few of its boxes.
QString describe(QWidget *window)
{
    // Tells windows of the same class apart by their contents: the stock offered for sale, the
    // kind of entry with code and ID, or the ID of the sale. Another window is described by its
    // title.
    if (auto *sale = qobject_cast<SaleWindow *>(window))
        return QStringLiteral("库存 ") + sale->ui()->编辑框_库存数量->text();
    if (auto *entry = qobject_cast<StockEntryWindow *>(window)) {
        const Ui::StockEntryWindow &ui = *entry->ui();
        return ui.进货入库->text() + QLatin1Char(' ') + ui.编码->text() + QLatin1Char(' ') +
               ui.ID->text();
    }
    if (auto *edit = qobject_cast<SaleEditWindow *>(window))
        return QStringLiteral("ID ") + edit->ui()->编辑框_销售id->text();
    return window->windowTitle();
}

// Adds stock and sales to the main window's lists and performs one gesture at a time on them.
// run() turns a gesture into an Outcome (window, its description, messages, captions), which the
// tests compare whole, so an extra window or message fails as much as a missing one.
class ListMenusTest : public test::MainListsTest {
protected:
    void SetUp() override
    {
        // Comes first, as the rest of the setup uses the window it makes.
        MainListsTest::SetUp();
        // As the window's creation sets them, for the columns' widths.
        programState().stockProportions = {0.17f, 0.4f, 0.08f, 0.08f, 0.09f, 0.09f, 0.09f};
        programState().lotProportions = {0.14f, 0.28f, 0.13f, 0.11f, 0.11f, 0.13f, 0.1f};
        w->window()->resize(1000, 700);
        w->window()->show(); // the lists at their sizes, so that a click's row is the row aimed at
    }

    Grid &products() { return stock(); }

    // Adds a lot of which nothing is sold yet, and returns its ID. The amounts follow from
    // quantity and price: 3 at 10 gives a purchase and a stock amount of 30 and a sale price of
    // 15. The lists show the lot only after the next QueryStock.
    qint64 addLot(const QString &code, const QString &name, double quantity, double price,
                  const QString &date)
    {
        EXPECT_TRUE(w->frame().connection().execute(
            QStringLiteral(
                "INSERT INTO 库存 (编码, 类别, 名称, 单位, 进货量, 进货价, 进货金额, 销售价, "
                "销售量, 销售金额, 库存量, 库存金额, 进货日期, 供货商, 备注) "
                "VALUES (?, '文具', ?, '支', ?, ?, ?, ?, 0, 0, ?, ?, ?, '甲厂', '')"),
            {code, name, quantity, price, quantity * price, price * 1.5, quantity, quantity * price,
             date}));
        return w->frame().connection().lastInsertId();
    }

    // Sales of one row each, numbered 2012101500NN.
    void addSales(int count)
    {
        // The number is the date and i + 1 padded to four digits: i = 0 gives 201210150001, i =
        // 149 gives 201210150150. Numbers and customers differ from row to row, so the rows can be
        // told apart.
        for (int i = 0; i < count; ++i) {
            EXPECT_TRUE(w->frame().connection().execute(
                QStringLiteral(
                    "INSERT INTO 销售明细 (类别, 编码, 名称, 单位, 进货价, 销售价, 销售量, "
                    "销售额, 欠款, 利润, 销售日期, 进货日期, 客户, 备注, 用户, 库存ID, "
                    "销售单号) VALUES ('文具', 'P01', '铅笔', '支', 10, 15, 1, 15, 0, 5, "
                    "'2012-10-15 00:00:00', '2012-09-01 00:00:00', ?, '', '张三', 1, ?)"),
                {QStringLiteral("客户%1").arg(i),
                 QStringLiteral("20121015%1").arg(i + 1, 4, 10, QLatin1Char('0'))}));
        }
    }

    // The two products of the stock cases: P01 in two lots (3 and 10 in stock), P02 in one.
    void addStock()
    {
        // P01 has 3 + 10 = 13 in stock and a purchase amount of 30 + 200 = 230. The average prices
        // expected of it are plain means over the lots, not weighted by quantity: (10 + 20) / 2 =
        // 15.00 and (15 + 30) / 2 = 22.50. Changing a lot here changes these texts in the cases
        // below.
        lotA = addLot(QStringLiteral("P01"), QStringLiteral("铅笔"), 3, 10,
                      QStringLiteral("2012-09-01 00:00:00"));
        lotB = addLot(QStringLiteral("P01"), QStringLiteral("铅笔"), 10, 20,
                      QStringLiteral("2012-09-05 00:00:00"));
        lotC = addLot(QStringLiteral("P02"), QStringLiteral("钢笔"), 4, 5,
                      QStringLiteral("2012-09-03 00:00:00"));
        QueryStock(w->stock());
    }

    int productRow(const QString &code)
    {
        // Row 0 is the header and the last row the totals, so both are left out. Column 0 holds
        // the code. A missing product is reported as a failure, and row 1 is returned so that the
        // caller can go on.
        for (int r = 1; r < products().RowGetCount() - 1; ++r) {
            if (products().CellGetValue(r, 0) == code)
                return r;
        }
        ADD_FAILURE() << "no product " << code.toStdString();
        return 1;
    }

    // A left click on the product's row, which lists its lots.
    void clickProduct(const QString &code)
    {
        // Sent to the viewport, the widget that receives the mouse in a scrolling view and whose
        // coordinates cellRect uses.
        QTest::mouseClick(products().viewport(), Qt::LeftButton, {},
                          products().cellRect(productRow(code), 1).center());
    }

    Outcome run(const std::function<void()> &gesture)
    {
        // A new file name for each gesture (导出1.xlsx, 导出2.xlsx and so on), so that a workbook from
        // an earlier export is not taken for the result of this one.
        const QString file = folder.filePath(QStringLiteral("导出%1.xlsx").arg(++exports));
        return test::runGesture(dialogs, file, gesture, describe);
    }

    // IDs of the lots, 0 until addStock() has run.
    qint64 lotA = 0, lotB = 0, lotC = 0;
    int exports = 0;
};

const QString kSaleWindow = QStringLiteral("mireva::SaleWindow");
const QString kEntryWindow = QStringLiteral("mireva::StockEntryWindow");
const QString kEditWindow = QStringLiteral("mireva::SaleEditWindow");
const QString kSave = QStringLiteral("*.xlsx|*.xlsx");
// Expected from the lot list's menu too: the export writes the products whichever of the two lists
// the menu was opened on.
const QString kStockCaptions = QStringLiteral("编码,名称,单位,类别,总进货量,总销售量,库存量");
const QString kSalesCaptions = QStringLiteral("销售单号,编码,名称,单位,进货价,销售价,销售量,销售额,"
                                              "欠款,利润,销售日期,进货日期,客户,备注,用户,库存ID");

} // namespace

TEST_F(ListMenusTest, EachGestureOfTheStockListsReachesItsRoutine)
{
    // Has to run before the table below is built, which takes the IDs of the lots from it.
    addStock();
    const QString lotBId = QString::number(lotB);
    // The answer for a product with more than one lot, where the program cannot know which is
    // meant; %1 is the action, 修改 or 删除. P02 has a single lot, so the same items go straight to
    // that lot.
    const QString several = QStringLiteral("该商品有多条进货记录，请在下面库存明细表选择%1！");
    const QStringList confirm{QStringLiteral("确认删除该记录？")};
    addSales(150); // a sales list of more pages, which a wrong preview would show
    QuerySales(w->sales());
    const int pages = printGridToPdf(products(), folder.filePath(QStringLiteral("库存.pdf")));
    // The preview is recognised by its number of pages, so the two lists must differ in it;
    // otherwise a preview of the sales would pass for one of the stock.
    ASSERT_LT(pages, printGridToPdf(sales(), folder.filePath(QStringLiteral("销售.pdf"))));
    const QString stockPreview = previewText(pages);
    // In the product list a sale offers the stock of all lots, 13 for P01; in the lot list only
    // that of the row, 3 in row 1 and 10 in row 2. A double-click is expected to do the same as
    // the sale item.
    const struct {
        const char *list; // "products" or "lots"
        const char *product;
        int lotRow;       // lot list row, for the lot list
        const char *item; // nullptr: a double-click on the row
        Outcome expected;
    } cases[] = {
        {"products", "P01", 0, "商品销售", {kSaleWindow, "库存 13"}},
        {"products", "P01", 0, "添加/进货", {kEntryWindow, "进货入库 P01 ID"}},
        {"products", "P02", 0, "修改库存", {kEntryWindow, "修改库存 P02 " + QString::number(lotC)}},
        {"products", "P01", 0, "修改库存", {{}, {}, {several.arg("修改")}}},
        {"products", "P01", 0, "库存单删除", {{}, {}, {several.arg("删除")}}},
        {"products", "P02", 0, "库存单删除", {{}, {}, confirm}},
        {"products",
         "P01",
         0,
         "更多信息",
         {{},
          {},
          {"  进货价：15.00 (均价) \n\n  进货额：230.00\n\n  销售价：22.50 (均价) \n\n  "
           "销售额：0.00"}}},
        {"products", "P01", 0, "导出库存表", {{}, {}, {kSave}, kStockCaptions}},
        {"products", "P01", 0, "打印库存表", {test::kPreviewWindow, stockPreview}},
        {"products", "P01", 0, nullptr, {kSaleWindow, "库存 13"}},
        {"products", "P02", 0, nullptr, {kSaleWindow, "库存 4"}},
        {"lots", "P01", 2, "商品销售", {kSaleWindow, "库存 10"}},
        {"lots", "P01", 2, "添加/进货", {kEntryWindow, "进货入库 P01 ID"}},
        {"lots", "P01", 2, "修改库存", {kEntryWindow, "修改库存 P01 " + lotBId}},
        {"lots", "P01", 2, "库存单删除", {{}, {}, confirm}},
        {"lots",
         "P01",
         2,
         "更多信息",
         {{}, {}, {"  进货价：20.00\n\n  进货额：200.00\n\n  销售价：30.00\n\n  销售额：0.00"}}},
        {"lots", "P01", 2, "导出库存表", {{}, {}, {kSave}, kStockCaptions}},
        {"lots", "P01", 2, "打印库存表", {test::kPreviewWindow, stockPreview}},
        {"lots", "P01", 2, nullptr, {kSaleWindow, "库存 10"}},
        {"lots", "P01", 1, nullptr, {kSaleWindow, "库存 3"}},
    };
    for (const auto &c : cases) {
        const QString list = QString::fromUtf8(c.list);
        const QString item = c.item ? QString::fromUtf8(c.item) : QStringLiteral("双击");
        SCOPED_TRACE(
            (list + ' ' + c.product + ' ' + QString::number(c.lotRow) + ' ' + item).toStdString());
        // Each case starts from a freshly filled list, whatever the gesture before it left behind.
        QueryStock(w->stock());
        // Fills the lot list with the product's lots, which the "lots" cases need before they can
        // aim at a row.
        clickProduct(QString::fromUtf8(c.product));
        Grid &grid = list == "products" ? products() : lots();
        const int row = list == "products" ? productRow(QString::fromUtf8(c.product)) : c.lotRow;
        const Outcome seen = run([&] {
            if (!c.item) {
                test::doubleClickRow(grid, row);
                return;
            }
            QMenu *menu = test::rightClickRow(grid, row);
            // Both lists share one menu. A failed ASSERT leaves only this lambda; the comparison
            // after it still runs.
            ASSERT_EQ(menu, w->stock().库存菜单);
            ASSERT_TRUE(test::chooseMenuItem(menu, item));
        });
        EXPECT_EQ(seen, c.expected);
    }
}

TEST_F(ListMenusTest, TheStockMenuShowsTheInfoItemOfTheListItOpenedOn)
{
    addStock();
    // 更多信息 stands here once although the menu has two such items, one for products and one for
    // lots. The texts are equal, so the checks of isVisible() below tell which of them is shown.
    const QStringList common{"商品销售", "添加/进货",  "修改库存",  "库存单删除",
                             "更多信息", "导出库存表", "打印库存表"};
    // The product menu lists the lots of the product right-clicked, not of the one clicked before.
    clickProduct(QStringLiteral("P02"));
    QMenu *menu = test::rightClickRow(products(), productRow(QStringLiteral("P01")));
    ASSERT_TRUE(menu);
    EXPECT_EQ(test::visibleItems(menu), common);
    EXPECT_TRUE(w->stock().menuItems.productInfo->isVisible());
    // Header, two lots and totals make 4 rows; the single lot of P02, clicked before, would make
    // 3.
    EXPECT_EQ(lots().RowGetCount(), 4) << "the two lots of P01 and the totals";
    // Closed before the next right click, so that the second menu is opened afresh for the lot
    // list.
    menu->close();
    menu = test::rightClickRow(lots(), 1);
    ASSERT_TRUE(menu);
    EXPECT_EQ(test::visibleItems(menu), common);
    EXPECT_TRUE(w->stock().menuItems.lotInfo->isVisible());
    menu->close();
}

TEST_F(ListMenusTest, EachGestureOfTheSalesListReachesItsRoutine)
{
    addSales(150);
    // The sales list is on this page, which must be shown for clicks to reach its rows.
    w->showTabPage(1);
    QuerySales(w->sales());
    const int row = 3;
    const QString number = sales().CellGetValue(row, kSalesColNumber);
    // Eight digits of the date and four of the count. A wrong column or an empty cell stops the
    // test here, before its text goes into the expected question.
    ASSERT_EQ(number.size(), 12);
    // Column 0 holds the ID, though the exported captions begin with 销售单号.
    const QString id = QStringLiteral("ID ") + sales().CellGetValue(row, 0);
    const int pages = printGridToPdf(sales(), folder.filePath(QStringLiteral("销售.pdf")));
    // Long enough that a preview of a single page would not match the expected number.
    ASSERT_GE(pages, 3);
    const struct {
        // Printing concerns the whole list, so it is expected to give the same preview from the
        // empty space below the rows as from a row.
        int row; // -1: below the rows
        const char *item;
        Outcome expected;
    } cases[] = {
        {row, "删除/退货", {{}, {}, {"确认删除销售单号为：" + number + " 的记录？"}}},
        {row, "导出Excel", {{}, {}, {kSave}, kSalesCaptions}},
        {row, "打印", {test::kPreviewWindow, previewText(pages)}},
        {-1, "打印", {test::kPreviewWindow, previewText(pages)}},
        {row, nullptr, {kEditWindow, id}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + ' ' + (c.item ? c.item : "双击"));
        const Outcome seen = run([&] {
            // Without an item the gesture is a double-click, which opens the edit window on the
            // record of that row.
            if (!c.item) {
                test::doubleClickRow(sales(), c.row);
                return;
            }
            QMenu *menu = test::rightClickRow(sales(), c.row);
            ASSERT_EQ(menu, w->sales().销售菜单);
            EXPECT_EQ(test::visibleItems(menu), (QStringList{"删除/退货", "导出Excel", "打印"}))
                << "修改 stays hidden";
            ASSERT_TRUE(test::chooseMenuItem(menu, QString::fromUtf8(c.item)));
        });
        EXPECT_EQ(seen, c.expected);
    }
}

TEST_F(ListMenusTest, ItemsOfListsWithoutDataDoNothing)
{
    QueryStock(w->stock());
    QuerySales(w->sales());
    // An empty list still has two rows, the header and the totals.
    ASSERT_EQ(products().RowGetCount(), 2);
    ASSERT_EQ(sales().RowGetCount(), 2);
    w->showTabPage(1); // the sales list shown; the stock list keeps its size
    const struct {
        Grid *grid;
        const char *item;
    } cases[] = {
        {&products(), "打印库存表"},
        {&products(), "导出库存表"},
        {&sales(), "打印"},
        {&sales(), "导出Excel"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        // The header, the totals and the space below the rows: without data there is no other
        // place to click.
        for (const int row : {0, 1, -1}) {
            const Outcome seen = run([&] {
                ASSERT_TRUE(test::chooseFromRowMenu(*c.grid, row, QString::fromUtf8(c.item)));
            });
            // An empty Outcome: no window, no message and no exported captions, so not even the
            // question for a file name may appear.
            EXPECT_EQ(seen, Outcome{}) << "row " << row;
        }
    }
}
