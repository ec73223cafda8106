// Sales entry: opening the window from the stock lists, the amount boxes, the refusals and the
// rows and lot updates that a sale writes.
#include "sales_fixture.h"

#include "grid/grid.h"
#include "program/program_state.h"
#include "sales/sale_entry.h"
#include "sales/sale_start.h"
#include "sales/sale_window.h"
#include "sales/sales_number.h"
#include "ui_sale_window.h"
#include "ui_sales_page.h"
#include "ui_stock_page.h"

#include "qt_print.h"

#include <QApplication>
#include <QTest>

#include <functional>

using namespace mireva;
using namespace mireva::test;

namespace {

// Each test starts with one product in two lots: 3 pieces bought at 10 and, a month later, 10
// bought at 12. Their different prices show in the results which lot a sale took.
class SaleWindowTest : public SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        older = addLot({.quantity = 3,
                        .purchasePrice = 10,
                        .salePrice = 18.5,
                        .purchaseDate = "2012-08-01 00:00:00"});
        newer = addLot({.quantity = 10,
                        .purchasePrice = 12,
                        .salePrice = 19,
                        .purchaseDate = "2012-09-01 00:00:00"});
    }

    // The start function is a parameter, since the window can be opened from the product, the lot
    // or the menu item. It gets just the stock page, so callers set the focus there first. The
    // result is false when no window opened.
    bool sell(const std::function<void(StockPage &)> &start,
              const std::function<void(SaleWindow &, Ui::SaleWindow &)> &fill)
    {
        return withModal([&] { start(stock()); },
                         [&](QWidget *w) {
                             auto *sale = qobject_cast<SaleWindow *>(w);
                             ASSERT_TRUE(sale);
                             fill(*sale, *sale->ui());
                         });
    }

    static void type(QLineEdit *box, const QString &text)
    {
        box->setFocus();
        box->selectAll();
        // keyClicks with an empty text sends nothing; Backspace is what clears the selected
        // content.
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::keyClicks(box, text);
    }

    const QString today = SalesDatePrefix(QDate::currentDate());
    const Lot product;
    qint64 older = 0;
    qint64 newer = 0;
};

TEST_F(SaleWindowTest, DoubleClickOnEitherStockListOpensTheSale)
{
    showProduct(product);
    for (Grid *grid : {stock().ui->表格_库存, stock().ui->表格_库存明细}) {
        const bool opened = withModal(
            [&] {
                // The click goes to the viewport, the widget that receives a scroll area's mouse
                // events, and cellRect gives its position there. Row 1 is the first row of data.
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                                   grid->cellRect(1, 1).center());
                // Lets events queued by the double click run while withModal is still waiting for
                // a window.
                QCoreApplication::processEvents();
            },
            [](QWidget *w) { EXPECT_TRUE(qobject_cast<SaleWindow *>(w)); });
        EXPECT_TRUE(opened) << grid->objectName().toStdString();
    }
}

TEST_F(SaleWindowTest, AProductSaleTakesTheOldestLotsFirst)
{
    showProduct(product);
    const bool opened = sell(StartSaleFromProduct, [&](SaleWindow &w, Ui::SaleWindow &ui) {
        // The stock is that of both lots, 3 + 10, but the suggested price is the older lot's
        // 18.50, not the newer one's 19.
        EXPECT_EQ(ui.编辑框_库存数量->text(), QStringLiteral("13"));
        EXPECT_EQ(ui.编辑框_建议零售价->text(), QStringLiteral("18.50"));
        EXPECT_EQ(ui.编辑框_销售价->text(), QStringLiteral("18.50"));
        EXPECT_EQ(ui.编辑框_销售金额->text(), QStringLiteral("18.50"));
        EXPECT_EQ(ui.编辑框_销售数量->text(), QStringLiteral("1"));
        EXPECT_EQ(ui.销售日期->date(), QDate(2012, 10, 15)) << "the operation date";
        EXPECT_EQ(ui.标签_销售单号->text(), today + "0001");
        EXPECT_EQ(w.focusWidget(), ui.编辑框_销售价);
        type(ui.编辑框_销售价, "20");
        type(ui.编辑框_销售数量, "5");
        EXPECT_EQ(ui.编辑框_销售金额->text(), QStringLiteral("100"));
        type(ui.编辑框_欠款, "20");
        ui.编辑框_客户名称->setText("王五");
        ui.编辑框_备注->setPlainText("两行\n备注");
        ui.按钮_销售确认->click();
        EXPECT_FALSE(w.isVisible());
    });
    ASSERT_TRUE(opened);
    EXPECT_EQ(dialogs.messages(), QStringList{"销售成功！"});
    // The start function notes the list it sold from; StartSale chooses between product and lot by
    // the same value.
    EXPECT_EQ(programState().stockSourceGrid, QStringLiteral("库存"));

    db::RecordSet rows =
        db().query("SELECT 类别, 编码, 名称, 单位, 进货价, 销售价, 销售量, 销售额, 欠款, 利润, "
                   "进货日期, 客户, "
                   "备注, 销售日期, 库存ID, 用户, 销售单号 FROM 销售明细 ORDER BY ID");
    ASSERT_EQ(rows.recordCount(), 2);
    // The older lot is emptied first: 3 x 20 = 60, profit 3 x (20 - 10) = 30. The -1 says that the
    // sale's debt stands on another row.
    const QStringList first = {
        "文具",       "A01",         "铅笔",       "支",         "10",
        "20",         "3",           "60",         "-1",         "30",
        "2012-08-01", "王五",        "两行\n备注", "2012-10-15", QString::number(older),
        "张三",       today + "0001"};
    // The remaining 2 pieces come from the newer lot: 2 x 20 = 40, profit 2 x (20 - 12) = 16. As
    // the last row it carries the whole debt of 20.
    const QStringList second = {
        "文具",       "A01",         "铅笔",       "支",         "12",
        "20",         "2",           "40",         "20",         "16",
        "2012-09-01", "王五",        "两行\n备注", "2012-10-15", QString::number(newer),
        "张三",       today + "0001"};
    for (const QStringList &expected : {first, second}) {
        for (int c = 0; c < expected.size(); ++c)
            EXPECT_EQ(rows.text(c), expected[c]) << rows.columnName(c).toStdString();
        rows.next();
    }
    EXPECT_EQ(lotValue(older, "库存量"), 0);
    EXPECT_EQ(lotValue(older, "库存金额"), 0);
    EXPECT_EQ(lotValue(older, "销售量"), 3);
    EXPECT_EQ(lotValue(older, "销售金额"), 60);
    // 10 - 2 = 8 pieces remain. The stock amount is reckoned at the purchase price, 8 x 12 = 96,
    // the sales amount at the selling price.
    EXPECT_EQ(lotValue(newer, "库存量"), 8);
    EXPECT_EQ(lotValue(newer, "库存金额"), 96);
    EXPECT_EQ(lotValue(newer, "销售量"), 2);
    EXPECT_EQ(lotValue(newer, "销售金额"), 40);
}

TEST_F(SaleWindowTest, ALotSaleTakesTheFocusedLotAndTheNextSaleTheNextNumber)
{
    // The second argument is the focused row of the lot list. Row 2 is the newer lot, so the sale
    // must skip the older one, unlike a product sale.
    showProduct(product, 2);
    ASSERT_TRUE(sell(StartSaleFromLot, [&](SaleWindow &, Ui::SaleWindow &ui) {
        EXPECT_EQ(ui.编辑框_库存数量->text(), QStringLiteral("10"));
        EXPECT_EQ(ui.编辑框_建议零售价->text(), QStringLiteral("19.00"));
        type(ui.编辑框_销售数量, "4");
        ui.按钮_销售确认->click();
    }));
    EXPECT_EQ(programState().stockSourceGrid, QStringLiteral("库存明细"));
    showProduct(product, 1);
    ASSERT_TRUE(sell(StartSaleFromLot, [&](SaleWindow &, Ui::SaleWindow &ui) {
        EXPECT_EQ(ui.标签_销售单号->text(), today + "0002");
        // Confirmed with the proposed quantity of 1, which leaves the older lot 3 - 1 = 2 pieces.
        ui.按钮_销售确认->click();
    }));
    EXPECT_EQ(dialogs.messages(), (QStringList{"销售成功！", "销售成功！"}));
    db::RecordSet rows =
        db().query("SELECT 库存ID, 销售量, 销售额, 欠款, 销售单号 FROM 销售明细 ORDER BY ID");
    ASSERT_EQ(rows.recordCount(), 2);
    EXPECT_EQ(rows.number(0), newer);
    EXPECT_EQ(rows.number(1), 4);
    EXPECT_EQ(rows.number(2), 76);
    EXPECT_EQ(rows.number(3), 0);
    EXPECT_EQ(rows.text(4), today + "0001");
    rows.next();
    EXPECT_EQ(rows.number(0), older);
    EXPECT_EQ(rows.text(4), today + "0002");
    EXPECT_EQ(lotValue(newer, "库存量"), 6);
    EXPECT_EQ(lotValue(older, "库存量"), 2);
}

TEST_F(SaleWindowTest, RefusalsWriteNothing)
{
    const struct {
        const char *what;
        std::function<void(StockPage &)> start;
        // For lot sales the focused row decides the limit: row 1 holds 3 pieces, so 4 is refused
        // there although the product has more.
        int lotRow;
        QString quantity;
        QString message;
    } cases[] = {
        {"a lot sale above the lot's stock, though the product has more", StartSaleFromLot, 1, "4",
         "销售数量不能大于库存数量!"},
        {"a product sale above the product's stock", StartSaleFromProduct, 1, "14",
         "销售数量不能大于库存数量!"},
        {"quantity 0", StartSaleFromProduct, 1, "0", "请输入正确的销售数量!"},
        // 0 is both above the stock and no quantity: the stock check comes first.
        {"quantity 0 of a lot with less than no stock", StartSaleFromLot, 3, "0",
         "销售数量不能大于库存数量!"},
    };
    // A damaged lot, listed last: the product still has stock, so its sale window opens.
    addLot({.quantity = -2, .purchaseDate = "2012-10-01 00:00:00"});
    // Taken after the damaged lot is added and compared once at the end, so a write by one of the
    // refused sales would show.
    const QStringList before = dump();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.clear();
        showProduct(product, c.lotRow);
        ASSERT_TRUE(sell(c.start, [&](SaleWindow &w, Ui::SaleWindow &ui) {
            type(ui.编辑框_销售数量, c.quantity);
            ui.按钮_销售确认->click();
            EXPECT_TRUE(w.isVisible()) << "the window stays open";
            // The focus returns to the box at fault, so the user can type a new quantity at once.
            EXPECT_EQ(w.focusWidget(), ui.编辑框_销售数量);
        }));
        EXPECT_EQ(dialogs.messages(), QStringList{c.message});
    }
    EXPECT_EQ(dump(), before);
}

TEST_F(SaleWindowTest, NoStockOrNoProductRowOpensNoWindow)
{
    db().execute("UPDATE 库存 SET 库存量 = 0");
    showProduct(product);
    // The lots are gone from the lot list; the product row shows stock 0.
    EXPECT_FALSE(sell(StartSaleFromProduct, [](SaleWindow &, Ui::SaleWindow &) {}));
    EXPECT_EQ(dialogs.messages(), QStringList{"该商品库存为0，请先进货！"});

    dialogs.clear();
    // Stock is available again, so from here on a missing window can be due to the focus alone.
    // The page is shown anew to reload its lists.
    db().execute("UPDATE 库存 SET 库存量 = 进货量");
    showProduct(product);
    Grid &products = *stock().ui->表格_库存;
    Grid &lots = *stock().ui->表格_库存明细;
    // No focus, the heading row and the row below the single product. These starts end without a
    // message, as the last check requires.
    for (int row : {-1, 0, 2}) {
        products.CellSetFocus(row, 0);
        EXPECT_FALSE(sell(StartSaleFromProduct, [](SaleWindow &, Ui::SaleWindow &) {})) << row;
    }
    // The product row gets a valid focus back, so that the lot row is the one thing wrong in the
    // next loop. Row 3 lies below the two lots.
    products.CellSetFocus(1, 0);
    for (int row : {-1, 0, 3}) {
        lots.CellSetFocus(row, 0);
        EXPECT_FALSE(sell(StartSaleFromLot, [](SaleWindow &, Ui::SaleWindow &) {})) << row;
    }
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(SaleWindowTest, TheMenuItemSellsFromTheListTheMenuWasOpenedOn)
{
    showProduct(product, 2);
    // Both halves focus the same product and the same lot, row 2. The stored list name is the one
    // difference, and it decides between the product's 13 pieces and the lot's 10.
    programState().stockSourceGrid = QStringLiteral("库存");
    ASSERT_TRUE(sell(StartSale, [](SaleWindow &, Ui::SaleWindow &ui) {
        EXPECT_EQ(ui.编辑框_库存数量->text(), QStringLiteral("13")) << "the product's stock";
    }));
    showProduct(product, 2);
    programState().stockSourceGrid = QStringLiteral("库存明细");
    ASSERT_TRUE(sell(StartSale, [](SaleWindow &, Ui::SaleWindow &ui) {
        EXPECT_EQ(ui.编辑框_库存数量->text(), QStringLiteral("10")) << "the lot's stock";
    }));
    EXPECT_EQ(saleCount(), 0) << "closing the window sells nothing";
}

// The display-only boxes are narrow: a figure shows whole in a smaller font, or as "###", and
// never with its leading digits cut off.
TEST_F(SaleWindowTest, NarrowFigureBoxesNeverCutDigits)
{
    showProduct(product);
    ASSERT_TRUE(sell(StartSaleFromProduct, [&](SaleWindow &w, Ui::SaleWindow &ui) {
        QLineEdit *amount = ui.编辑框_销售金额;
        // Comparing the text alone would miss digits that are painted outside the box, so the
        // width in the current font must also fit the space inside.
        const auto shownWhole = [&](const QString &text) {
            return amount->text() == text && QFontMetrics(amount->font()).horizontalAdvance(text) <
                                                 amount->contentsRect().width();
        };
        const struct {
            const char *price, *quantity, *amount;
        } cases[] = {{"20", "2", "40"}, {"999.99", "13", "12999.87"}, {"99999.99", "13", nullptr}};
        for (const auto &c : cases) {
            SCOPED_TRACE(c.price);
            type(ui.编辑框_销售价, c.price);
            type(ui.编辑框_销售数量, c.quantity);
            if (c.amount)
                EXPECT_TRUE(shownWhole(c.amount)) << amount->text().toStdString();
            else
                EXPECT_TRUE(shownWhole(QStringLiteral("1299999.87")) ||
                            amount->text() == QStringLiteral("###"))
                    << amount->text().toStdString();
        }
        // The amount owed is still kept to the whole amount.
        type(ui.编辑框_欠款, "9999999");
        // The limit comes from the calculated amount and not from the amount box, which may read
        // "###" at this point.
        EXPECT_EQ(ui.编辑框_欠款->text(), QStringLiteral("1299999.87"));
        type(ui.编辑框_销售价, "99999999");
        EXPECT_EQ(amount->text(), QStringLiteral("###"));
        // A price of 5 makes the sale 13 x 5 = 65. All 13 pieces go, so both lots are used and two
        // rows are written.
        type(ui.编辑框_销售价, "5");
        w.ConfirmSale();
    }));
    EXPECT_EQ(dialogs.messages(), QStringList{"销售成功！"});
    EXPECT_EQ(saleCount(), 2);
}

TEST_F(SaleWindowTest, AmountBoxesFollowTheTyping)
{
    showProduct(product);
    ASSERT_TRUE(sell(StartSaleFromProduct, [&](SaleWindow &w, Ui::SaleWindow &ui) {
        // An emptied quantity turns into 1 and an emptied price into 0. The refilled 1 is
        // selected, so the next digit replaces it instead of making it 15 or the like.
        type(ui.编辑框_销售数量, "");
        EXPECT_EQ(ui.编辑框_销售数量->text(), QStringLiteral("1"));
        EXPECT_EQ(ui.编辑框_销售数量->selectedText(), QStringLiteral("1"));
        type(ui.编辑框_销售价, "");
        EXPECT_EQ(ui.编辑框_销售价->text(), QStringLiteral("0"));
        EXPECT_EQ(ui.编辑框_销售金额->text(), QStringLiteral("0"));
        type(ui.编辑框_销售价, "20");
        type(ui.编辑框_销售数量, "5");
        type(ui.编辑框_欠款, "150");
        EXPECT_EQ(ui.编辑框_欠款->text(), QStringLiteral("100")) << "cut back to the amount";
        // The debt is cut back while it is being typed, not when the amount shrinks beneath it, so
        // 100 stands beside an amount of 40 until the sale is confirmed.
        type(ui.编辑框_销售数量, "2");
        EXPECT_EQ(ui.编辑框_销售金额->text(), QStringLiteral("40"));
        EXPECT_EQ(ui.编辑框_欠款->text(), QStringLiteral("100")) << "left as it was";
        type(ui.编辑框_销售数量, "x");
        EXPECT_EQ(ui.编辑框_销售数量->text(), QStringLiteral("2")) << "whole numbers only";
        w.ConfirmSale();
    }));
    // The 2 pieces fit into the older lot, so the sale is a single row and the last inserted ID
    // finds it. Its debt is limited to 2 x 20 = 40.
    EXPECT_EQ(saleValue(db().lastInsertId(), "欠款"), 40) << "clamped again at confirmation";
}

TEST_F(SaleWindowTest, EnterMovesThroughPriceQuantityAndConfirm)
{
    showProduct(product);
    ASSERT_TRUE(sell(StartSaleFromProduct, [&](SaleWindow &w, Ui::SaleWindow &ui) {
        QTest::keyClick(ui.编辑框_销售价, Qt::Key_Return);
        EXPECT_EQ(w.focusWidget(), ui.编辑框_销售数量);
        // The quantity is selected on arrival, so typing replaces the proposed 1 without deleting
        // it first.
        EXPECT_EQ(ui.编辑框_销售数量->selectedText(), QStringLiteral("1"));
        QTest::keyClick(ui.编辑框_销售数量, Qt::Key_Return);
        EXPECT_EQ(w.focusWidget(), ui.按钮_销售确认);
        QTest::keyClick(ui.按钮_销售确认, Qt::Key_Return);
        EXPECT_FALSE(w.isVisible());
    }));
    EXPECT_EQ(saleCount(), 1);
}

TEST_F(SaleWindowTest, AFailedWriteInTheMiddleLeavesTheAccountSetUnchanged)
{
    // The trigger lets the first sale row in and fails the second. 5 pieces need both lots and so
    // two rows, which puts the failure in the middle of the write. The dump can match only if the
    // first row and any lot update are rolled back with it.
    ASSERT_TRUE(db().executeScript("CREATE TRIGGER 第二行失败 BEFORE INSERT ON 销售明细 "
                                   "WHEN (SELECT count(*) FROM 销售明细) >= 1 "
                                   "BEGIN SELECT RAISE(ABORT, 'injected'); END;"));
    const QStringList before = dump();
    showProduct(product);
    ASSERT_TRUE(sell(StartSaleFromProduct, [&](SaleWindow &w, Ui::SaleWindow &ui) {
        type(ui.编辑框_销售数量, "5");
        ui.按钮_销售确认->click();
        // The window stays open after the failure, so what the user typed is still there for
        // another try.
        EXPECT_TRUE(w.isVisible());
    }));
    EXPECT_EQ(dump(), before);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_NE(dialogs.messages()[0], QStringLiteral("销售成功！"));
    EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("没有保存")));
}

TEST_F(SaleWindowTest, TheDaysTenThousandthSaleIsRefused)
{
    // Puts the day at its last four-digit number by one row instead of 9999 sales. The refusal
    // comes at the start, before a window opens, because no number can be proposed.
    addSaleRow({.number = today + "9999"});
    const QStringList before = dump();
    showProduct(product);
    EXPECT_FALSE(sell(StartSaleFromProduct, [](SaleWindow &, Ui::SaleWindow &) {}));
    EXPECT_EQ(dialogs.messages(), QStringList{salesNumbersUsedUpMessage()});
    EXPECT_EQ(dump(), before);
}

} // namespace
