// Entry checks of the sales windows and the sales list: typing rules of the amount boxes, sales
// without a number, the search dates and two programs selling on one account set.
#include "sales_fixture.h"

#include "db/connection.h"
#include "grid/grid.h"
#include "program/program_state.h"
#include "sales/sale_changes.h"
#include "sales/sale_edit.h"
#include "sales/sale_edit_window.h"
#include "sales/sale_record.h"
#include "sales/sale_start.h"
#include "sales/sale_window.h"
#include "sales/sales_list.h"
#include "sales/sales_number.h"
#include "sales/sales_page.h"
#include "ui_sale_edit_window.h"
#include "ui_sale_window.h"
#include "ui_sales_page.h"
#include "ui_stock_page.h"

#include "qt_print.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

using namespace mireva;
using namespace mireva::test;

namespace {

// Each test starts from one lot of 10 pieces bought at 10; the stock and profit figures expected
// below follow from that.
class EntryChecksTest : public SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        lot = addLot({.quantity = 10, .purchasePrice = 10, .salePrice = 15});
    }

    Ui::SalesPage &ui() { return *sales().ui; }
    Grid &grid() { return *ui().表格_销售明细; }

    // Opens the sale window on the product, runs `act` in it.
    bool sell(const std::function<void(SaleWindow &, Ui::SaleWindow &)> &act)
    {
        showProduct(product);
        // The result is false when no window opened. A failed ASSERT inside the lambda leaves only
        // that lambda, not the calling test.
        return withModal([&] { StartSaleFromProduct(stock()); },
                         [&](QWidget *w) {
                             auto *sale = qobject_cast<SaleWindow *>(w);
                             ASSERT_TRUE(sale);
                             act(*sale, *sale->ui());
                         });
    }

    // Types with key events, because QLineEdit::setText would pass by the validator and the
    // handlers for user input. Delete empties the box first. In the price box that brings up a
    // "0", and since "20" has to end as "20" and not "020", the first accepted character must
    // replace it.
    static void typeInto(QLineEdit *box, const QString &text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        for (QChar ch : text) {
            if (ch.unicode() < 0x80) {
                QTest::keyClick(box, ch.toLatin1());
            } else { // QTest types ASCII only
                // QLineEdit inserts the text carried by the key event, so the key code may stay
                // unknown. sendEvent delivers before it returns, so the event can live on the
                // stack.
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
                QApplication::sendEvent(box, &press);
            }
        }
    }

    const Lot product;
    // Sales numbers begin with the computer's current date, whereas the sales here are dated
    // 2012-10-15, so expected numbers are built from this prefix.
    const QString today = SalesDatePrefix(QDate::currentDate());
    qint64 lot = 0;
};

TEST_F(EntryChecksTest, PriceAndDebtBoxesTakeDigitsAndOnePointOnly)
{
    // Refused characters are dropped singly and typing goes on after them: in "1.2.5" the second
    // point is lost and the 5 still enters, giving 1.25, and "2e1" becomes 21, not 20. Full-width
    // digits are refused as well.
    const struct {
        const char *typed, *kept;
    } cases[] = {
        {"-20", "20"}, {"20-", "20"}, {"+7.5", "7.5"}, {"1.2.5", "1.25"},
        {"2e1", "21"}, {".5", ".5"},  {"1,5", "15"},   {"１２", ""},
    };
    ASSERT_TRUE(sell([&](SaleWindow &w, Ui::SaleWindow &ui) {
        for (QLineEdit *box : {ui.编辑框_销售价, ui.编辑框_欠款}) {
            // A sale amount above every typed debt, so none is cut back.
            typeInto(ui.编辑框_销售价, "1000");
            for (const auto &c : cases) {
                SCOPED_TRACE(box->objectName().toStdString() + " " + c.typed);
                typeInto(box, QString::fromUtf8(c.typed));
                // The price box refills an emptied box with "0".
                const QString kept = QString::fromUtf8(c.kept);
                EXPECT_EQ(box->text(), kept.isEmpty() && box == ui.编辑框_销售价 ? "0" : kept);
            }
        }
        // The same rule seen in the stored row: without the minus signs, 2 pieces are sold at 16
        // with 5 owed. The amount is 2 x 16 = 32 and the profit 2 x (16 - 10) = 12.
        typeInto(ui.编辑框_销售价, "-16");
        typeInto(ui.编辑框_销售数量, "2");
        typeInto(ui.编辑框_欠款, "-5");
        w.ConfirmSale();
    }));
    EXPECT_EQ(dialogs.messages(), QStringList{"销售成功！"});
    db::RecordSet row = db().query("SELECT 销售价, 销售额, 利润, 欠款 FROM 销售明细");
    ASSERT_EQ(row.recordCount(), 1);
    EXPECT_EQ(row.number(0), 16);
    EXPECT_EQ(row.number(1), 32);
    EXPECT_EQ(row.number(2), 12);
    EXPECT_EQ(row.number(3), 5);
    EXPECT_EQ(lotValue(lot, "销售金额"), 32);
}

TEST_F(EntryChecksTest, RowsWithoutASalesNumberAreSalesOfTheirOwn)
{
    // Two adjacent rows without a number, then a sale of two rows with one.
    const qint64 a = addSaleRow({.number = "", .quantity = 2, .customer = "甲"});
    const qint64 b = addSaleRow({.number = "", .quantity = 3, .customer = "乙"});
    addSaleRow({.number = "201210150001", .quantity = 1, .debt = -1});
    addSaleRow({.number = "201210150001", .quantity = 1, .debt = 5});
    ui().销售明细_选择夹_时间段->setCurrentIndex(kSalesAll);
    QuerySales(sales());
    ASSERT_EQ(listedIds(), (QStringList{"4", "3", "2", "1"}));
    // Two empty numbers are equal as text, so merging neighbours on equal numbers alone would join
    // rows 3 and 4 and show two customers' sales as one.
    for (int col : {kSalesColNumber, kSalesColCustomer, kSalesColDebt}) {
        SCOPED_TRACE(col);
        EXPECT_FALSE(grid().model().isMerged(3, col)) << "no number, no shared sale";
        EXPECT_FALSE(grid().model().isMerged(4, col));
        // QRect holds column, top row, width and height. Asked for the lower row 2, the model has
        // to return the whole block from row 1.
        EXPECT_EQ(grid().model().mergedBlock(2, col), QRect(col, 1, 1, 2)) << "numbered sale";
    }

    // An edit of one of them changes that row only, as the list shows it.
    grid().CellSetFocus(4, 0);
    ASSERT_TRUE(withModal([&] { OpenSaleEdit(sales()); },
                          [](QWidget *w) {
                              auto *edit = qobject_cast<SaleEditWindow *>(w);
                              ASSERT_TRUE(edit);
                              edit->ui()->编辑框_客户名称->setText("丙");
                              edit->ui()->按钮_修改->click();
                          }));
    db::RecordSet customers =
        db().query("SELECT 客户 FROM 销售明细 WHERE ID IN (?, ?) ORDER BY ID", {a, b});
    EXPECT_EQ(customers.text(0), QStringLiteral("丙"));
    customers.next();
    EXPECT_EQ(customers.text(0), QStringLiteral("乙"));
    EXPECT_EQ(grid().CellGetValue(4, kSalesColCustomer), QStringLiteral("丙"));
    EXPECT_EQ(grid().CellGetValue(3, kSalesColCustomer), QStringLiteral("乙"));
}

TEST_F(EntryChecksTest, SearchDatesStartAtTheOperationDate)
{
    addSaleRow({.number = "201210150001", .saleDate = "2012-10-15 00:00:00"});
    addSaleRow({.number = "201210140001", .saleDate = "2012-10-14 00:00:00"});
    InitSalesSearchDates(sales());
    EXPECT_EQ(ui().销售明细_日期框1->date(), QDate(2012, 10, 15));
    EXPECT_EQ(ui().销售明细_日期框2->date(), QDate(2012, 10, 15));
    // The click switches the date condition on. With both ends at 2012-10-15 the span includes
    // that day itself and leaves out ID 2 of the day before.
    ui().销售明细_选择框_日期->click();
    ui().销售明细_按钮_搜索->click();
    EXPECT_EQ(listedIds(), QStringList{"1"}) << "the operation day's sale, at once";
}

// Another program on the same account set, with its own connection.
class TwoProgramsTest : public EntryChecksTest {
protected:
    void SetUp() override
    {
        EntryChecksTest::SetUp();
        ASSERT_TRUE(other.open(db().path()));
    }

    // Builds a sale of one piece without a window. The number is a proposal: recordSale may store
    // a later one and reports it through its last argument.
    SaleRequest otherSale(const QString &number)
    {
        SaleRequest sale;
        sale.product = {product.code, product.category, product.name, product.unit};
        sale.price = 20;
        sale.quantity = 1;
        sale.saleDate = QDate(2012, 10, 15);
        sale.user = QStringLiteral("李四");
        sale.salesNumber = number;
        return sale;
    }

    db::Connection other;
};

TEST_F(TwoProgramsTest, ANumberTakenMeanwhileGivesTheNextFreeOneAndTellsTheUser)
{
    ASSERT_TRUE(sell([&](SaleWindow &w, Ui::SaleWindow &ui) {
        EXPECT_EQ(ui.标签_销售单号->text(), today + "0001");
        // The other program sells with the same proposed number before this one confirms.
        QString used;
        // This has to run while the window is open, between proposal and confirmation. Run before
        // sell(), it would make the window propose 0002 and no notice would appear.
        ASSERT_EQ(recordSale(other, otherSale(today + "0001"), &used), SaleResult::Recorded);
        EXPECT_EQ(used, today + "0001");
        typeInto(ui.编辑框_销售数量, "3");
        w.ConfirmSale();
    }));
    EXPECT_EQ(dialogs.messages(),
              (QStringList{salesNumberTakenMessage(today + "0001", today + "0002"), "销售成功！"}));
    // Pins the wording itself; the check above compares the message with the same function's
    // result and would pass with any text.
    EXPECT_EQ(
        salesNumberTakenMessage("201210150001", "201210150002"),
        QStringLiteral("销售单号201210150001已被另一处的销售使用，本次销售的单号为：201210150002"));
    db::RecordSet rows = db().query("SELECT ID, 销售单号, 用户 FROM 销售明细 ORDER BY ID");
    ASSERT_EQ(rows.recordCount(), 2);
    const qint64 theirs = qint64(rows.number(0));
    EXPECT_EQ(rows.text(1), today + "0001");
    rows.next();
    const qint64 mine = qint64(rows.number(0));
    EXPECT_EQ(rows.text(1), today + "0002");
    EXPECT_EQ(rows.text(2), QStringLiteral("张三"));
    EXPECT_EQ(lotValue(lot, "库存量"), 6);

    // Returning the other program's sale leaves this one in place.
    ASSERT_EQ(returnSale(other, theirs), SaleChangeResult::Written);
    EXPECT_EQ(saleCount(), 1);
    EXPECT_EQ(saleValue(mine, "销售量"), 3);
    EXPECT_EQ(lotValue(lot, "库存量"), 7);
}

TEST_F(TwoProgramsTest, BothConnectionsProposingOneNumberWriteTwoNumbers)
{
    // Both proposals are read before either sale is written, so they are equal and the second
    // write has to move on to 0002.
    const std::optional<QString> proposedHere = NextSalesNumber(db());
    const std::optional<QString> proposedThere = NextSalesNumber(other);
    ASSERT_EQ(proposedHere, proposedThere);
    QString usedHere, usedThere;
    ASSERT_EQ(recordSale(db(), otherSale(*proposedHere), &usedHere), SaleResult::Recorded);
    ASSERT_EQ(recordSale(other, otherSale(*proposedThere), &usedThere), SaleResult::Recorded);
    EXPECT_EQ(usedHere, today + "0001");
    EXPECT_EQ(usedThere, today + "0002");
    EXPECT_EQ(db().query("SELECT COUNT(DISTINCT 销售单号) FROM 销售明细").number(0), 2);

    // With the day's numbers used up by the other program, nothing is written.
    ASSERT_TRUE(other.execute("UPDATE 销售明细 SET 销售单号 = ? WHERE ID = 2", {today + "9999"}));
    const QStringList before = dump();
    EXPECT_EQ(recordSale(db(), otherSale(today + "9999")), SaleResult::NumbersUsedUp);
    EXPECT_EQ(dump(), before);
}

TEST_F(TwoProgramsTest, StockSoldMeanwhileIsShownWhenTheSaleIsRefused)
{
    for (const bool lotSale : {false, true}) {
        SCOPED_TRACE(lotSale ? "lot sale" : "product sale");
        // gtest calls these once per test, but the second pass needs a fresh account set with all
        // 10 pieces in the lot.
        TearDown();
        SetUp();
        dialogs.clear();
        showProduct(product); // the lot list's focus on the product's one lot
        const auto start = [&] {
            if (lotSale)
                StartSaleFromLot(stock());
            else
                StartSaleFromProduct(stock());
        };
        QStringList afterOther;
        ASSERT_TRUE(withModal(start, [&](QWidget *w) {
            auto *window = qobject_cast<SaleWindow *>(w);
            ASSERT_TRUE(window);
            Ui::SaleWindow &ui = *window->ui();
            EXPECT_EQ(ui.编辑框_库存数量->text(), QStringLiteral("10"));
            // The other program sells 8 of the 10 before this one confirms 3.
            SaleRequest theirs = otherSale(today + "0005");
            theirs.quantity = 8;
            ASSERT_EQ(recordSale(other, theirs), SaleResult::Recorded);
            afterOther = dump();
            // 3 fits the 10 shown at opening but not the 2 left, so the stock must be read again
            // at confirmation. The refusal corrects the stock box, and the 2 sold next bring the
            // lot to 0.
            typeInto(ui.编辑框_销售数量, "3");
            window->ConfirmSale();
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(ui.编辑框_库存数量->text(), QStringLiteral("2"));
            EXPECT_EQ(dump(), afterOther);
            typeInto(ui.编辑框_销售数量, "2");
            window->ConfirmSale();
        }));
        EXPECT_EQ(dialogs.messages(), (QStringList{"销售数量不能大于库存数量!", "销售成功！"}));
        EXPECT_EQ(lotValue(lot, "库存量"), 0);
        EXPECT_EQ(saleCount(), 2);
    }
}

} // namespace
