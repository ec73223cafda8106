/*
 * Checks the commands of the stock page's pop-up menu: the price information for a product or a
 * lot, and the deletion of a lot. The commands take their target from the focused rows, and
 * deletion also from programState().stockSourceGrid, so each test sets these first, mostly through
 * openProduct. Results are read from the recorded dialogs and from the database.
 */
#include "stock_fixture.h"

#include "grid/grid.h"
#include "program/program_state.h"
#include "qt_print.h"
#include "stock/stock_list.h"
#include "stock/stock_rows.h"
#include "ui_stock_page.h"

using namespace mireva;

namespace {

class StockMenuTest : public StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        addStandardLots();
        QueryStock(*w);
    }

    // Opens the lots of a product as the product list's pop-up menu does.
    void openProduct(const QString &code)
    {
        focusProduct(code);
        QueryStockDetail(*w);
        programState().stockSourceGrid = QStringLiteral("库存");
    }

    bool lotExists(qint64 id)
    {
        return db.query("SELECT ID FROM 库存 WHERE ID = ?", {id}).recordCount() == 1;
    }
};

} // namespace

// The average is taken per lot: (10 + 20) / 2 = 15, where weighting by quantity would give 190 /
// 10 = 19. The amounts are sums: 1 * 10 + 9 * 20 = 190 bought and 2 * 30 = 60 sold.
TEST_F(StockMenuTest, ProductInfoAveragesPricesOverTheLotsWithStock)
{
    // Prices 10 and 20 average to 15 whatever the quantities.
    addLot({"A01", "文具", "尺子", "把", 1.0, 10.0, 12.0, 0.0, "2012-01-01 00:00:00", "", ""});
    addLot({"A01", "文具", "尺子", "把", 9.0, 20.0, 30.0, 2.0, "2012-01-02 00:00:00", "", ""});
    // SetUp has already filled the list, so it must be queried again to show A01.
    QueryStock(*w);
    openProduct("A01");
    ShowProductInfo(*w);
    EXPECT_EQ(dialogs.messages(),
              QStringList{"  进货价：15.00 (均价) \n\n  进货额：190.00\n\n  销售价：21.00 (均价) "
                          "\n\n  销售额：60.00"});
}

TEST_F(StockMenuTest, ProductInfoOfASoldOutProductShowsItsOldestLot)
{
    // This newer lot is sold out too and must not count: averaged with the older price of 5.00 it
    // would give 7.00.
    addLot({"I01", "耗材", "墨水", "瓶", 1.0, 9.0, 9.5, 1.0, "2012-05-01 00:00:00", "", ""});
    QueryStock(*w);
    openProduct("I01");
    ShowProductInfo(*w);
    EXPECT_EQ(dialogs.messages(),
              QStringList{"  进货价：5.00 (均价) \n\n  进货额：20.00\n\n  销售价：8.00 (均价) "
                          "\n\n  销售额：32.00"});
}

TEST_F(StockMenuTest, LotInfoShowsTheFocusedLot)
{
    openProduct("P01");
    lots().CellSetFocus(3, 0);
    ShowLotInfo(*w);
    EXPECT_EQ(dialogs.messages(),
              QStringList{"  进货价：2.25\n\n  进货额：2.25\n\n  销售价：3.00\n\n  销售额：0.00"});
}

TEST_F(StockMenuTest, InfoItemsNeedAnAdministratorAndARecordRow)
{
    openProduct("P01");
    loginState().userGroup = QStringLiteral("普通用户");
    ShowProductInfo(*w);
    ShowLotInfo(*w);
    EXPECT_EQ(dialogs.messages(), (QStringList{"此操作需管理员权限！", "此操作需管理员权限！"}));

    dialogs.clear();
    loginState().userGroup = QStringLiteral("管理员");
    // The lot focus is set after the product focus because a change of product reloads the lot
    // list and so its row count.
    products().CellSetFocus(products().RowGetCount() - 1, 0);
    lots().CellSetFocus(lots().RowGetCount() - 1, 0);
    ShowProductInfo(*w);
    ShowLotInfo(*w);
    products().CellSetFocus(-1, -1);
    lots().CellSetFocus(0, 0);
    ShowProductInfo(*w);
    ShowLotInfo(*w);
    EXPECT_TRUE(dialogs.calls().isEmpty()) << "totals, caption and no focus say nothing";
}

TEST_F(StockMenuTest, DeletingALot)
{
    const QString confirm = QStringLiteral("确认删除该记录？");
    const QString several = QStringLiteral("该商品有多条进货记录，请在下面库存明细表选择删除！");
    const QString sold = QStringLiteral("该商品已销售，不能删除该库存记录！");
    enum Answer { None, Ok, Cancel };
    struct Case {
        const char *what;
        const char *product;
        const char *source;
        int lotRow;
        bool hasSales;
        Answer answer;
        QStringList dialogTexts;
        bool deleted;
    };
    // From the product list a deletion needs a product with a single lot in stock; from the lot
    // list the focused lot is meant. A refusal for sales depends on the sales records, not on the
    // lot's own figures: row 2 of P01 shows 4.00 sold and is still deleted.
    const Case cases[] = {
        {"one lot, from the product list", "P02", "库存", 1, false, Ok, {confirm}, true},
        {"several lots, from the product list", "P01", "库存", 1, false, None, {several}, false},
        {"several lots, from the lot list", "P01", "库存明细", 2, false, Ok, {confirm}, true},
        {"cancelled", "P02", "库存明细", 1, false, Cancel, {confirm}, false},
        {"sold lot", "P02", "库存明细", 1, true, Ok, {confirm, sold}, false},
        {"totals row", "P01", "库存明细", 4, false, None, {}, false},
        {"caption row", "P01", "库存明细", 0, false, None, {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(db.execute("DELETE FROM 库存"));
        ASSERT_TRUE(db.execute("DELETE FROM 销售明细"));
        addStandardLots();
        QueryStock(*w);
        openProduct(c.product);
        programState().stockSourceGrid = QString::fromUtf8(c.source);
        lots().CellSetFocus(c.lotRow, 0);
        // Read before the deletion, which refreshes the lists. It is empty for the totals and
        // caption rows.
        const auto lot = lotRowData(lots(), c.lotRow);
        if (c.hasSales && lot)
            addSale(lot->id);
        dialogs.clear();
        if (c.answer != None)
            dialogs.answer(c.answer == Ok);
        bool arrowShownDuringMessage = false;
        // The arrow shows only while the message is open, so it has to be looked at from inside
        // the dialog call. isHidden tests the arrow's own state; isVisible would also be false
        // while the window is not shown.
        dialogs.setCallHook([&](const DialogCall &call) {
            if (call.text == several)
                arrowShownDuringMessage = !w->ui->图形按钮_箭头->isHidden();
        });
        const int rowsBefore = products().RowGetCount();

        DeleteStockLot(*w);

        // The hook refers to locals of this pass of the loop and must be gone before they are.
        dialogs.setCallHook(nullptr);
        EXPECT_EQ(dialogs.texts(), c.dialogTexts);
        if (lot) {
            EXPECT_EQ(lotExists(lot->id), !c.deleted);
        }
        if (c.dialogTexts.contains(several)) {
            EXPECT_TRUE(arrowShownDuringMessage);
            EXPECT_EQ(w->ui->图形按钮_箭头->y(), lots().y() - 60);
        }
        EXPECT_TRUE(w->ui->图形按钮_箭头->isHidden());
        // P02 has one lot, so its product row disappears with it, while P01 would keep its row
        // through its other lots.
        if (c.deleted && QByteArray(c.product) == "P02") {
            EXPECT_EQ(products().RowGetCount(), rowsBefore - 1) << "lists refreshed";
        }
    }
}
