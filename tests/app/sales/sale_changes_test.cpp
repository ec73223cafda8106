// Editing a recorded sale and returning it.
#include "sales_fixture.h"

#include "db/connection.h"
#include "grid/grid.h"
#include "program/program_state.h"
#include "sales/sale_changes.h"
#include "sales/sale_edit.h"
#include "sales/sale_edit_window.h"
#include "sales/sale_record.h"
#include "sales/sales_list.h"
#include "sales/sales_ranges.h"
#include "ui_sale_edit_window.h"
#include "ui_sales_page.h"
#include "ui_stock_page.h"

#include "qt_print.h"

#include <QTest>

#include <functional>

using namespace mireva;
using namespace mireva::test;

namespace {

// Each test starts with one sale of 5 pieces over two lots, 3 from the older (ID 1) and 2 from the
// newer (ID 2), and a separate sale by another user (ID 3).
class SaleChangesTest : public SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        older =
            addLot({.quantity = 3, .purchasePrice = 10.3, .purchaseDate = "2012-08-01 00:00:00"});
        newer =
            addLot({.quantity = 10, .purchasePrice = 12.7, .purchaseDate = "2012-09-01 00:00:00"});
        // Taken before the sale is recorded, so this is the state that a complete return has to
        // bring back.
        lotsBefore = lots();
        SaleRequest sale;
        sale.product = {"A01", "文具", "铅笔", "支"};
        sale.price = 19.9;
        sale.quantity = 5;
        // Part of the total 5 x 19.9 = 99.5. The debt is stored on the sale's last row, ID 2,
        // while ID 1 gets the mark -1.
        sale.amountOwed = 50;
        sale.saleDate = QDate(2012, 10, 15);
        sale.customer = "王五";
        sale.remark = "旧备注";
        sale.user = "张三";
        sale.salesNumber = "201210150001";
        ASSERT_EQ(recordSale(db(), sale), SaleResult::Recorded);
        // This adds a sale row without touching the lots, so lotsBefore can be compared even while
        // the row remains.
        addSaleRow({.number = "201210150002", .user = "李四"});
        ui().销售明细_选择夹_时间段->setCurrentIndex(kSalesAll);
        QuerySales(sales());
        // Rows: 1 the sale of 李四 (ID 3); 2 and 3 the two rows of the sale over two lots
        // (IDs 2 and 1).
        ASSERT_EQ(listedIds(), (QStringList{"3", "2", "1"}));
    }

    Ui::SalesPage &ui() { return *sales().ui; }
    Grid &grid() { return *ui().表格_销售明细; }

    QStringList lots()
    {
        QStringList rows = dump();
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                                  [](const QString &r) { return !r.startsWith("库存:"); }),
                   rows.end());
        return rows;
    }

    // Takes a grid row, not an ID: the sales begin at row 1, and row 3 is ID 1. The result is
    // false when no edit window opened.
    bool edit(int row, const std::function<void(SaleEditWindow &, Ui::SaleEditWindow &)> &act)
    {
        grid().CellSetFocus(row, 0);
        return withModal([&] { OpenSaleEdit(sales()); },
                         [&](QWidget *w) {
                             auto *window = qobject_cast<SaleEditWindow *>(w);
                             ASSERT_TRUE(window);
                             act(*window, *window->ui());
                         });
    }

    qint64 older = 0;
    qint64 newer = 0;
    QStringList lotsBefore;
};

TEST_F(SaleChangesTest, EditingFromTheLowerRowKeepsTheDebt)
{
    EXPECT_EQ(grid().CellGetValue(3, 9), QString()) << "the lower row shows no debt";
    ASSERT_TRUE(edit(3, [](SaleEditWindow &w, Ui::SaleEditWindow &ui) {
        // The window was opened on ID 1, whose own debt is the mark -1, yet it shows the 50 of ID
        // 2. Filled from the focused row alone, it would lose the debt on saving.
        EXPECT_EQ(ui.编辑框_欠款->text(), QStringLiteral("50"));
        EXPECT_EQ(ui.编辑框_欠款->selectedText(), QStringLiteral("50"));
        EXPECT_EQ(ui.编辑框_销售id->text(), QStringLiteral("1"));
        EXPECT_EQ(ui.编辑框_客户名称->text(), QStringLiteral("王五"));
        EXPECT_EQ(ui.编辑框_备注->toPlainText(), QStringLiteral("旧备注"));
        ui.编辑框_备注->setPlainText("新备注");
        ui.按钮_修改->click();
        EXPECT_FALSE(w.isVisible());
    }));
    EXPECT_EQ(saleValue(2, "欠款"), 50);
    EXPECT_EQ(saleValue(1, "欠款"), -1);
    db::RecordSet remarks = db().query("SELECT 备注, 客户 FROM 销售明细 ORDER BY ID");
    EXPECT_EQ(remarks.text(0), QStringLiteral("新备注"));
    remarks.next();
    EXPECT_EQ(remarks.text(0), QStringLiteral("新备注"));
    remarks.next();
    EXPECT_EQ(remarks.text(0), QString()) << "another sale is untouched";
    EXPECT_EQ(grid().CellGetValue(2, 14), QStringLiteral("新备注")) << "the list was re-queried";
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(SaleChangesTest, TheDebtGoesToTheLastRowAndTheMarkToTheOthers)
{
    // A debt above 0 goes to ID 2 and leaves -1 on ID 1; with no debt both rows hold 0. An amount
    // that is too high stays as typed in this window and is cut to 99.5 when the change is
    // confirmed.
    const struct {
        QString typed;
        QString shown;
        double last, other;
    } cases[] = {
        {"30", "30", 30, -1},       {"0", "0", 0, 0}, {"", "0", 0, 0},
        {"-5", "5", 5, -1},         // no minus sign gets in
        {"1000", "1000", 99.5, -1}, // kept to the sale's amount 5 x 19.90 on confirmation
        {"99.5", "99.5", 99.5, -1},
    };
    // The cases run on one account set, each starting from the rows the last one left. So "-5"
    // after the two zero cases also shows that the mark -1 comes back.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        ASSERT_TRUE(edit(2, [&](SaleEditWindow &, Ui::SaleEditWindow &ui) {
            ui.编辑框_欠款->setFocus();
            ui.编辑框_欠款->selectAll();
            // Typing an empty string sends no key and would leave the old debt in place.
            if (c.typed.isEmpty())
                QTest::keyClick(ui.编辑框_欠款, Qt::Key_Backspace);
            else
                QTest::keyClicks(ui.编辑框_欠款, c.typed);
            EXPECT_EQ(ui.编辑框_欠款->text(), c.shown);
            ui.编辑框_客户名称->setText("新客户");
            ui.按钮_修改->click();
        }));
        EXPECT_EQ(saleValue(2, "欠款"), c.last);
        EXPECT_EQ(saleValue(1, "欠款"), c.other);
        EXPECT_EQ(db().query("SELECT count(*) FROM 销售明细 WHERE 客户 = '新客户'").number(0), 2);
    }
}

TEST_F(SaleChangesTest, AReturnRestoresTheLotsExactly)
{
    // The answer is set before the call, because DeleteSale asks its question and goes on in one
    // go. texts() holds the question as well, messages() just the notices.
    dialogs.answer(true);
    grid().CellSetFocus(3, 4);
    DeleteSale(sales());
    EXPECT_EQ(dialogs.texts(),
              (QStringList{"确认删除销售单号为：201210150001 的记录？", "删除成功！"}));
    EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("系统提示"));
    EXPECT_EQ(lots(), lotsBefore);
    EXPECT_EQ(saleCount(), 1);
    // After a return the page changes to the search tab, where the remaining sale must still be
    // listed.
    EXPECT_EQ(ui().销售明细_选择夹_时间段->currentIndex(), int(kSalesSearch));
    EXPECT_EQ(listedIds(), QStringList{"3"});
}

TEST_F(SaleChangesTest, ReturnsOfOtherUsersSalesNeedAnAdministrator)
{
    // Row 1 belongs to 李四 and row 2 to 张三. Users may return their own sales, and the group 管理员 may
    // return both; neither 经理 nor an empty group gives that right.
    const struct {
        const char *group;
        const char *user;
        int row;
        bool allowed;
    } cases[] = {
        {"普通用户", "李四", 1, true}, {"普通用户", "李四", 2, false}, {"经理", "李四", 2, false},
        {"", "张三", 1, false},        {"管理员", "王五", 1, true},    {"管理员", "王五", 2, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.group) + " " + c.user + " row " + std::to_string(c.row));
        TearDown(); // a fresh account set and window for each case
        SetUp();
        dialogs.clear();
        loginState().userGroup = QString::fromUtf8(c.group);
        loginState().userName = QString::fromUtf8(c.user);
        const QStringList before = dump();
        dialogs.answer(true);
        grid().CellSetFocus(c.row, 0);
        DeleteSale(sales());
        if (c.allowed) {
            EXPECT_EQ(dialogs.messages(), QStringList{"删除成功！"});
            EXPECT_NE(dump(), before);
        } else {
            EXPECT_EQ(dialogs.messages(), QStringList{"无操作权限！"});
            EXPECT_EQ(dump(), before);
        }
    }
}

TEST_F(SaleChangesTest, CancelOrNoSaleRowChangesNothing)
{
    const QStringList before = dump();
    dialogs.answer(false);
    grid().CellSetFocus(2, 0);
    DeleteSale(sales());
    EXPECT_EQ(dialogs.calls().size(), 1);
    // No focus, the heading row and a row below the three sales. None may bring up a question, so
    // the count of dialogs stays at the one cancelled above.
    for (int row : {-1, 0, 4}) {
        grid().CellSetFocus(row, 0);
        DeleteSale(sales());
        EXPECT_FALSE(edit(row, [](SaleEditWindow &, Ui::SaleEditWindow &) {})) << row;
    }
    EXPECT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dump(), before);
}

TEST_F(SaleChangesTest, AFailedReturnLeavesTheAccountSetUnchanged)
{
    // The return has to update both lots, and the trigger fails the update of the newer one, ID 2.
    // RAISE(ABORT) undoes that statement alone, so the dump can match only if the whole return is
    // rolled back, including the sale rows and the other lot.
    ASSERT_TRUE(
        db().executeScript("CREATE TRIGGER 第二批失败 BEFORE UPDATE ON 库存 WHEN OLD.ID = 2 "
                           "BEGIN SELECT RAISE(ABORT, 'injected'); END;"));
    const QStringList before = dump();
    dialogs.answer(true);
    grid().CellSetFocus(2, 0);
    DeleteSale(sales());
    EXPECT_EQ(dump(), before);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("删除失败")));
}

// Another program on the same account set returns the sale while this one still lists it.
TEST_F(SaleChangesTest, ASaleReturnedElsewhereIsReportedAsGone)
{
    // The return meets a sale that went before the question is asked, the edit one that goes while
    // its window is open. Both have to notice at the time of writing, since what they show is out
    // of date.
    for (const bool returning : {true, false}) {
        SCOPED_TRACE(returning ? "return" : "edit");
        TearDown();
        SetUp();
        dialogs.clear();
        db::Connection other;
        ASSERT_TRUE(other.open(db().path()));
        const QString gone = returning ? QStringLiteral("要删除的销售记录已不存在，未作删除！")
                                       : QStringLiteral("要修改的销售记录已不存在，未作修改！");
        QStringList afterOther;
        const auto returnElsewhere = [&] {
            // One ID stands for the whole sale: both rows go and both lots are restored. A second
            // return that wrote again would add the 5 pieces twice.
            ASSERT_EQ(returnSale(other, 1), SaleChangeResult::Written);
            afterOther = dump();
        };
        if (returning) {
            returnElsewhere();
            dialogs.answer(true);
            grid().CellSetFocus(2, 0);
            DeleteSale(sales());
            EXPECT_EQ(dialogs.texts(),
                      (QStringList{"确认删除销售单号为：201210150001 的记录？", gone}));
        } else {
            ASSERT_TRUE(edit(2, [&](SaleEditWindow &w, Ui::SaleEditWindow &ui) {
                returnElsewhere();
                ui.编辑框_备注->setPlainText("新备注");
                ui.按钮_修改->click();
                EXPECT_FALSE(w.isVisible());
            }));
            EXPECT_EQ(dialogs.texts(), QStringList{gone});
        }
        EXPECT_EQ(dump(), afterOther) << "nothing written, nothing restored twice";
        EXPECT_EQ(lots(), lotsBefore);
        EXPECT_EQ(listedIds(), QStringList{"3"}) << "the list no longer shows the sale";
    }
}

} // namespace
