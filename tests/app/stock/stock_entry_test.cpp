/*
 * Exercises the stock entry window in its two modes, 添加 for a purchase and 修改 for changing a
 * stored lot, along with the functions that open it. The mode travels through programState(), and
 * the initial values come from the rows focused in the product and lot grids, so both are set
 * before a window is created. Tests then fill the inputs, confirm, and compare the scripted dialog
 * messages, the database rows read over the fixture's own connection, and the refreshed lists.
 * Refused or failed entries are expected to leave the stored lots as they were.
 */
#include "stock_fixture.h"

#include "grid/grid.h"
#include "grid/win_color.h"
#include "main/roll_up_bar.h"
#include "program/program_state.h"
#include "qt_print.h"
#include "stock/stock_entry.h"
#include "stock/stock_entry_window.h"
#include "stock/stock_list.h"
#include "stock/stock_rows.h"
#include "ui/modal_driver.h"
#include "ui_stock_entry_window.h"
#include "ui_stock_page.h"

#include <QApplication>
#include <QTest>

using namespace mireva;

namespace {

// The marks on required inputs are made with the Base role, the background behind the typed text.
QColor baseOf(QWidget *input)
{
    return input->palette().color(QPalette::Base);
}

// Windows colours keep red in the lowest byte, so 0x0000FF is red here and not blue as it would be
// in RRGGBB order.
const QColor kRed = QColor(rgbFromWindowsColor(0x0000FF));
const QColor kWhite = QColor(rgbFromWindowsColor(0xFFFFFF));

class StockEntryTest : public StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        addStandardLots();
        // Both lists are filled once up front, because the entry window starts from the grid focus
        // and several tests compare the lists before and after a save.
        FillCategoryList(*w);
        QueryStock(*w);
    }

    // A window of the given mode on the lists as they are, created but not shown.
    std::unique_ptr<StockEntryWindow> openWindow(const char *mode)
    {
        // Must precede the construction: the window takes its mode from this shared state. A
        // window opened earlier in the same test is a separate object, but the state now holds the
        // new mode.
        programState().stockEntryMode = QString::fromUtf8(mode);
        auto window = std::make_unique<StockEntryWindow>(*w);
        window->onCreated();
        return window;
    }

    // The steps depend on each other: the lot grid is loaded for the focused product, and only
    // then does its row exist. Row 0 is the header and lots follow oldest first, so for P01 row 1
    // is pencilOld, row 2 pencilNew, row 3 pencilSameDay and row 4 the totals.
    void focusLot(const QString &code, int lotRow)
    {
        focusProduct(code);
        QueryStockDetail(*w);
        lots().CellSetFocus(lotRow, 0);
    }

    // Supplies a complete valid purchase whose stock amount is 4 × 2.5 = 10. The combo boxes get
    // edit text, so the values need not be among the remembered ones.
    static void fillAll(Ui::StockEntryWindow &ui)
    {
        ui.类别->setEditText("新类");
        ui.编码->setText("N1");
        ui.名称->setEditText("新品");
        ui.单位->setEditText("件");
        ui.进货日期->setDate(QDate(2012, 6, 1));
        ui.进货价->setText("2.5");
        ui.进货量->setText("4");
        ui.销售价->setText("3");
        ui.供货商->setEditText("己厂");
        ui.备注->setText("备");
    }

    // Counts over the fixture's own connection, so it sees what the window has really stored.
    int lotCount() { return int(db.query("SELECT COUNT(*) FROM 库存").number(0)); }

    static QStringList items(const QComboBox *box)
    {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }
};

} // namespace

TEST_F(StockEntryTest, PurchaseOfATypedProductIsStoredAndListed)
{
    int lotsBefore = lotCount();
    bool checked = false;
    // StartPurchase blocks while its window is open, so the inputs are filled and the button is
    // clicked from this callback. A failed ASSERT inside leaves only the lambda; the checked flag
    // tells the test whether it got past the filling.
    actOnNextModal([&](QWidget *window) {
        auto *entry = qobject_cast<StockEntryWindow *>(window);
        ASSERT_TRUE(entry);
        Ui::StockEntryWindow &ui = *entry->ui();
        EXPECT_EQ(entry->windowTitle(), QStringLiteral("商品库存"));
        EXPECT_EQ(entry->size(), QSize(420, 273));
        // Remembered values in pinyin order, the boxes themselves empty.
        EXPECT_EQ(items(ui.类别), (QStringList{"耗材", "文具"}));
        EXPECT_EQ(items(ui.单位), (QStringList{"瓶", "支"}));
        EXPECT_EQ(items(ui.供货商).size(), 4);
        EXPECT_EQ(ui.类别->currentText(), QString());
        EXPECT_EQ(ui.进货日期->date(), QDate::currentDate());
        EXPECT_EQ(ui.进货入库->text(), QStringLiteral("进货入库"));
        fillAll(ui);
        checked = true;
        QTest::mouseClick(ui.进货入库, Qt::LeftButton);
    });
    // Without a focused product the window has nothing to start from, so its boxes open empty.
    products().CellSetFocus(-1, -1);
    StartPurchase(*w);
    ASSERT_TRUE(checked);
    EXPECT_EQ(programState().stockEntryMode, QStringLiteral("添加"));
    EXPECT_EQ(dialogs.messages(), QStringList{"入库成功！"});
    EXPECT_EQ(lotCount(), lotsBefore + 1);
    db::RecordSet lot = db.query("SELECT * FROM 库存 ORDER BY ID DESC LIMIT 1");
    EXPECT_EQ(lot.text("名称"), QStringLiteral("新品"));
    EXPECT_EQ(lot.number("库存金额"), 10);
    EXPECT_EQ(lot.text("进货日期"), QStringLiteral("2012-06-01"));
    EXPECT_EQ(lot.text("备注"), QStringLiteral("备"));
    EXPECT_EQ(navigationBar().itemCaption(0, 3), QStringLiteral("新类")) << "category listed";
    // Header, five standard products, the new one and the totals row make 8. P01 and p01 share a
    // row, and the all-Null lot has one of its own.
    EXPECT_EQ(products().RowGetCount(), 8) << "product list refreshed";
}

TEST_F(StockEntryTest, PurchaseStartsFromTheFocusedProductAndLot)
{
    focusLot("P01", 1); // the oldest lot: 1.5 and 2.5
    auto window = openWindow("添加");
    Ui::StockEntryWindow &ui = *window->ui();
    EXPECT_EQ(ui.类别->currentText(), QStringLiteral("文具"));
    EXPECT_EQ(ui.编码->text().toUpper(), QStringLiteral("P01"));
    EXPECT_EQ(ui.名称->currentText(), QStringLiteral("铅笔"));
    EXPECT_EQ(ui.单位->currentText(), QStringLiteral("支"));
    EXPECT_EQ(ui.进货价->text(), QStringLiteral("1.50"));
    EXPECT_EQ(ui.销售价->text(), QStringLiteral("2.50"));
    // The quantity belongs to each purchase and is never taken over from the focused lot.
    EXPECT_EQ(ui.进货量->text(), QString());
    // A purchase has no lot to refer to, so the ID label keeps its initial text.
    EXPECT_EQ(ui.ID->text(), QStringLiteral("ID"));

    // Without a lot row the prices stay empty; without a product row everything does.
    lots().CellSetFocus(lots().RowGetCount() - 1, 0);
    auto noLot = openWindow("添加");
    EXPECT_EQ(noLot->ui()->名称->currentText(), QStringLiteral("铅笔"));
    EXPECT_EQ(noLot->ui()->进货价->text(), QString());
    products().CellSetFocus(0, 0);
    auto nothing = openWindow("添加");
    EXPECT_EQ(nothing->ui()->编码->text(), QString());
    EXPECT_EQ(nothing->ui()->类别->count(), 2);
}

// Only the bought quantity is changed, and the figures that depend on it must follow. With 12
// bought and 4 sold the stock is 8 and its amount 8 × 2.00 = 16, while the sales amount stays 4 ×
// 3.00 = 12.
TEST_F(StockEntryTest, EditRewritesTheFocusedLotKeepingItsSales)
{
    focusLot("P01", 2); // pencilNew: 10 bought, 4 sold
    const int productRow = products().CellGetFocusJ(0);
    auto window = openWindow("修改");
    Ui::StockEntryWindow &ui = *window->ui();
    EXPECT_EQ(ui.进货入库->text(), QStringLiteral("修改库存"));
    EXPECT_TRUE(ui.图形按钮_选择商品->isHidden());
    EXPECT_EQ(ui.ID->text(), QString::number(pencilNew));
    EXPECT_EQ(ui.进货量->text(), QStringLiteral("10"));
    EXPECT_EQ(ui.进货价->text(), QStringLiteral("2.00"));
    EXPECT_EQ(ui.销售价->text(), QStringLiteral("3.00"));
    EXPECT_EQ(ui.供货商->currentText(), QStringLiteral("甲厂"));
    EXPECT_EQ(ui.备注->text(), QStringLiteral("新"));
    EXPECT_EQ(ui.进货日期->date(), QDate(2012, 3, 5));
    EXPECT_EQ(ui.编码->text(), QStringLiteral("P01"));

    ui.进货量->setText("12");
    window->ConfirmStockEntry();
    EXPECT_EQ(dialogs.messages(), QStringList{"修改成功！"});
    EXPECT_EQ(ui.销售量->text(), QStringLiteral("4"));
    db::RecordSet lot = db.query("SELECT * FROM 库存 WHERE ID = ?", {pencilNew});
    EXPECT_EQ(lot.number("进货量"), 12);
    EXPECT_EQ(lot.number("库存量"), 8);
    EXPECT_EQ(lot.number("库存金额"), 16);
    EXPECT_EQ(lot.number("销售金额"), 12) << "unchanged";
    EXPECT_EQ(products().CellGetFocusJ(0), productRow);
    EXPECT_EQ(lotRowData(lots(), 2)->stockQuantity, 8) << "lot list reloaded";
}

TEST_F(StockEntryTest, EditOfALotThatIsGoneWritesNothing)
{
    focusLot("P01", 2);
    auto window = openWindow("修改");
    // The lot disappears while its window is already open, so the window still holds an ID that
    // matches no row when it is confirmed.
    ASSERT_TRUE(db.execute("DELETE FROM 库存 WHERE ID = ?", {pencilNew}));
    // Counted after the deletion, so an edit that wrongly inserted a new row would show.
    const int before = lotCount();
    window->ConfirmStockEntry();
    EXPECT_EQ(dialogs.messages(), QStringList{"要修改的库存记录不存在，未作修改！"});
    EXPECT_EQ(lotCount(), before);

    // Opened in edit mode without a lot row: only the drop-down lists are filled.
    dialogs.clear();
    lots().CellSetFocus(lots().RowGetCount() - 1, 0);
    auto empty = openWindow("修改");
    EXPECT_EQ(empty->ui()->ID->text(), QStringLiteral("ID"));
    EXPECT_EQ(empty->ui()->编码->text(), QString());
    // With every required input filled, the confirmation gets past the completeness check and
    // reaches the missing lot.
    fillAll(*empty->ui());
    empty->ConfirmStockEntry();
    EXPECT_EQ(dialogs.messages(), QStringList{"要修改的库存记录不存在，未作修改！"});
    EXPECT_EQ(db.query("SELECT COUNT(*) FROM 库存 WHERE 名称 = '新品'").number(0), 0);
}

TEST_F(StockEntryTest, FailedWriteShowsAnErrorAndNoSuccess)
{
    // The trigger is part of the database schema, so it also stops inserts made over the program's
    // own connection, while reading still works.
    ASSERT_TRUE(db.executeScript(
        "CREATE TRIGGER refuse BEFORE INSERT ON 库存 BEGIN SELECT RAISE(ABORT, 'no'); END;"));
    auto window = openWindow("添加");
    fillAll(*window->ui());
    window->ConfirmStockEntry();
    EXPECT_EQ(dialogs.messages(), QStringList{"入库失败，数据未能写入数据库！"});
    EXPECT_EQ(navigationBar().itemCount(0), 5) << "lists not refreshed";
}

TEST_F(StockEntryTest, MissingRequiredInputsAreMarkedAndNothingIsWritten)
{
    auto window = openWindow("添加");
    Ui::StockEntryWindow &ui = *window->ui();
    fillAll(ui);
    ui.名称->setEditText("");
    ui.进货量->setText("");
    ui.供货商->setEditText(""); // optional
    // Taken just before confirming, to show that the refused entry adds no row.
    const int before = lotCount();
    window->ConfirmStockEntry();
    EXPECT_EQ(dialogs.messages(), QStringList{"请将信息填写完整！"});
    EXPECT_EQ(lotCount(), before);
    EXPECT_EQ(baseOf(ui.名称), kRed);
    EXPECT_EQ(baseOf(ui.进货量), kRed);
    EXPECT_EQ(baseOf(ui.编码), kWhite);
    EXPECT_NE(baseOf(ui.供货商), kRed);

    // No confirmation happens from here on: the mark follows each change of text, turning red when
    // the input is emptied and white with the first character.
    ui.编码->clear();
    EXPECT_EQ(baseOf(ui.编码), kRed) << "at once";
    QTest::keyClick(ui.编码, Qt::Key_A);
    EXPECT_EQ(baseOf(ui.编码), kWhite);
    ui.名称->setEditText("x");
    EXPECT_EQ(baseOf(ui.名称), kWhite);
}

// The texts are typed key by key, so a refused character is dropped and the following ones still
// count. In "1.2.3x" the second point and the x are lost, giving 1.23; the quantity takes digits
// only, so "12a.5" becomes 125; the eleventh digit of a price is cut off.
TEST_F(StockEntryTest, InputKindsAndLengths)
{
    auto window = openWindow("添加");
    Ui::StockEntryWindow &ui = *window->ui();
    EXPECT_EQ(ui.编码->maxLength(), 18);
    const struct {
        QLineEdit *box;
        const char *typed, *kept;
    } cases[] = {
        {ui.进货量, "12a.5", "125"},
        {ui.进货价, "1.2.3x", "1.23"},
        {ui.销售价, "12345678901", "1234567890"},
        {ui.进货价, "-1.5", "1.5"},
        {ui.销售价, "+2e3", "23"},
        {ui.进货量, "-3", "3"},
    };
    for (const auto &c : cases) {
        c.box->clear();
        QTest::keyClicks(c.box, QString::fromUtf8(c.typed));
        EXPECT_EQ(c.box->text(), QString::fromUtf8(c.kept)) << c.typed;
    }
    EXPECT_EQ(ui.进货价->echoMode(), QLineEdit::Normal);
}

TEST_F(StockEntryTest, TheHintShowsBothItsLinesWhole)
{
    auto window = openWindow("添加");
    const QLabel *hint = window->ui()->标签11;
    EXPECT_EQ(hint->text().count(u'\n'), 1);
    // The size hint is the height the two lines need in the current font, so a lower label would
    // clip them.
    EXPECT_GE(hint->height(), hint->sizeHint().height()) << "lines cut at the top and bottom";
    EXPECT_LE(hint->geometry().bottom(), window->height());
}

// Stored texts longer than the typing limits (an imported lot) stay whole, so a purchase or an
// edit never moves the lot to another product or changes its figures.
TEST_F(StockEntryTest, StoredTextsLongerThanTheTypingLimitsAreKeptWhole)
{
    // 22 digits, four more than the 18 that can be typed into the code input.
    const QString code = QStringLiteral("6901234567890123456789");
    const qint64 id = addLot({.code = code,
                              .category = QStringLiteral("导入"),
                              .name = QStringLiteral("长码"),
                              .unit = QStringLiteral("个"),
                              .purchaseQuantity = 123456789012,
                              .purchasePrice = 12345678901.5,
                              .salePrice = 23456789012.25,
                              .soldQuantity = 0,
                              .date = QStringLiteral("2012-01-01 00:00:00")});
    QueryStock(*w);
    // The edit runs first and leaves one lot; the purchase then adds a second under the same code.
    // In both rounds lot row 1 is the imported lot.
    for (const char *mode : {"修改", "添加"}) {
        SCOPED_TRACE(mode);
        dialogs.clear();
        focusLot(code, 1);
        auto window = openWindow(mode);
        Ui::StockEntryWindow &ui = *window->ui();
        EXPECT_EQ(ui.编码->text(), code);
        EXPECT_EQ(ui.进货价->text(), QStringLiteral("12345678901.50"));
        EXPECT_EQ(ui.销售价->text(), QStringLiteral("23456789012.25"));
        // An edit shows the stored quantity, whereas a purchase opens without one and needs it
        // entered before it can be confirmed.
        if (QString::fromUtf8(mode) == QStringLiteral("修改"))
            EXPECT_EQ(ui.进货量->text(), QStringLiteral("123456789012"));
        else
            ui.进货量->setText("6");
        window->ConfirmStockEntry();
        // The two modes report different texts that share this ending. value(0) gives an empty
        // string when there was no message, so the check then fails without an index error.
        EXPECT_EQ(dialogs.messages().value(0).right(3), QStringLiteral("成功！"));
    }
    // The count of 2 shows that the purchase kept the full code. The minimum would drop if either
    // lot had received a shortened purchase price, and the largest quantity is the imported one,
    // since the purchase added 6. Prices ending in .5 and .25 are exact in a double, so they can
    // be compared for equality.
    db::RecordSet stored = db.query(
        "SELECT COUNT(*), MIN(进货价), MAX(销售价), MAX(进货量) FROM 库存 WHERE 编码 = ?", {code});
    EXPECT_EQ(stored.number(0), 2);
    EXPECT_EQ(stored.number(1), 12345678901.5);
    EXPECT_EQ(stored.number(2), 23456789012.25);
    EXPECT_EQ(stored.number(3), 123456789012);
    EXPECT_EQ(db.query("SELECT 库存量 FROM 库存 WHERE ID = ?", {id}).number(0), 123456789012);

    focusProduct("P01");
    auto window = openWindow("添加");
    window->ui()->编码->clear();
    // Key presses go through the typing limit, unlike the stored text above, so only 18 of the 22
    // digits remain.
    QTest::keyClicks(window->ui()->编码, code);
    EXPECT_EQ(window->ui()->编码->text(), code.left(18)) << "typing keeps its limit";
}

// An editable QComboBox completes inline by default, so Enter after "O" could turn the text into
// "Office" or "Ordner". The typed text has to win, or a new short name could not be entered.
TEST_F(StockEntryTest, TypedTextIsKeptWhenItBeginsARememberedValue)
{
    // Remembered values that begin with the texts typed below.
    addLot({"O1", "Office", "Ordner", "Ost", 1.0, 1.0, 1.0, 0.0, "2012-01-01 00:00:00", "OstWerk",
            ""});
    auto window = openWindow("添加");
    window->window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    Ui::StockEntryWindow &ui = *window->ui();
    for (QComboBox *box : {ui.类别, ui.名称, ui.单位, ui.供货商}) {
        box->setFocus();
        QTest::keyClicks(box->lineEdit(), "O");
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(box->currentText(), QStringLiteral("O")) << box->objectName().toStdString();
    }
}

TEST_F(StockEntryTest, OrdinaryUserSeesThePurchasePriceMaskedAndCannotEditIt)
{
    // Set before any window is opened, since the masking and the disabled input are expected right
    // after creation.
    loginState().userGroup = QStringLiteral("普通用户");
    focusLot("P01", 1);
    auto added = openWindow("添加");
    EXPECT_EQ(added->ui()->进货价->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(added->ui()->进货价->isEnabled());
    auto edited = openWindow("修改");
    EXPECT_EQ(edited->ui()->进货价->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(edited->ui()->进货价->isEnabled());
    // Password mode hides only what is displayed; text() still returns the real price.
    EXPECT_EQ(edited->ui()->进货价->text(), QStringLiteral("1.50"));
}

TEST_F(StockEntryTest, EnterWalksTheInputsAndFinallyConfirms)
{
    auto window = openWindow("添加");
    window->window()->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    Ui::StockEntryWindow &ui = *window->ui();
    // The eleven widgets that Enter steps through, ending with the confirm button. Ten presses
    // lead from the first to the last, and the eleventh, on the button, confirms the still empty
    // form.
    const QList<QWidget *> order = window->enterOrder();
    ASSERT_EQ(order.size(), 11);
    EXPECT_EQ(order.first(), ui.类别);
    EXPECT_EQ(order.last(), ui.进货入库);
    ui.类别->setFocus();
    for (qsizetype i = 1; i < order.size(); ++i) {
        // Sent to whatever has the focus now, so a step that goes wrong is carried into the next
        // one.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), order[i]) << i;
    }
    QTest::keyClick(ui.进货入库, Qt::Key_Return);
    EXPECT_EQ(dialogs.messages(), QStringList{"请将信息填写完整！"}) << "confirm ran";
}

// Each case must end without an edit window. The source grid matters: P01 has a lot focused in
// both of its cases, but coming from 库存 the user is told to choose among the lots, while coming
// from 库存明细 the focused row counts, and row 4 is the totals row.
TEST_F(StockEntryTest, StartStockEditChecksTheSelection)
{
    const QString several = QStringLiteral("该商品有多条进货记录，请在下面库存明细表选择修改！");
    const struct {
        const char *what;
        const char *product; // nullptr: no product focused
        const char *source;
        int lotRow;
        QStringList messages;
    } cases[] = {
        {"no product", nullptr, "库存", 1, {}},
        {"sold-out product", "I01", "库存", 1, {"请先进货！"}},
        {"several lots from the product list", "P01", "库存", 1, {several}},
        {"totals row of the lot list", "P01", "库存明细", 4, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.clear();
        QueryStock(*w);
        if (c.product)
            focusLot(c.product, c.lotRow);
        else
            products().CellSetFocus(products().RowGetCount() - 1, 0);
        programState().stockSourceGrid = QString::fromUtf8(c.source);
        bool opened = false;
        // Nothing should open here. If a window does, the callback closes it so that
        // StartStockEdit can return, and the flag makes the test fail.
        actOnNextModal(
            [&](QWidget *window) {
                opened = true;
                window->close();
            },
            200);
        StartStockEdit(*w);
        QTest::qWait(300);
        EXPECT_FALSE(opened);
        EXPECT_EQ(dialogs.messages(), c.messages);
        EXPECT_TRUE(w->ui->图形按钮_箭头->isHidden());
    }
}

TEST_F(StockEntryTest, StartStockEditOpensTheWindowOnTheSingleLot)
{
    // P02 has exactly one lot, because "P02 " is another product, so the edit can open straight
    // from the product list without asking which lot is meant.
    focusLot("P02", 1);
    programState().stockSourceGrid = QStringLiteral("库存");
    QString id;
    actOnNextModal([&](QWidget *window) {
        auto *entry = qobject_cast<StockEntryWindow *>(window);
        ASSERT_TRUE(entry);
        // Copied while the window is open, since the entry window is not available after
        // StartStockEdit returns.
        id = entry->ui()->ID->text();
        window->close();
    });
    StartStockEdit(*w);
    EXPECT_EQ(programState().stockEntryMode, QStringLiteral("修改"));
    EXPECT_EQ(id, QString::number(lotRowData(lots(), 1)->id));
}

// The focus stays on the row number and not on the product. A00 is sorted in above and moves the
// others down by one, so P01's old row now holds I01, and the lot list has to follow it. Its 2
// rows are the header and the totals, since sold-out lots are not listed.
TEST_F(StockEntryTest, AfterASaveTheFocusKeepsItsRowNumber)
{
    const int row = focusProduct("P01");
    auto window = openWindow("添加");
    fillAll(*window->ui());
    window->ui()->编码->setText("A00"); // sorts before P01
    window->ConfirmStockEntry();
    EXPECT_EQ(products().CellGetFocusJ(0), row);
    EXPECT_EQ(products().CellGetValue(row, 0), QStringLiteral("I01"));
    EXPECT_EQ(lots().RowGetCount(), 2) << "lots of the product now in focus (sold out)";
}

TEST_F(StockEntryTest, EveryEmptyRequiredInputIsRedFromTheStart)
{
    // The marks are checked on freshly opened windows, with no confirmation before. A purchase
    // from a lot lacks just the quantity, and an edit lacks nothing.
    const struct {
        const char *name;
        const char *mode;
        bool lotFocused;
        QStringList filled; // the required inputs that open filled, hence white
    } cases[] = {
        {"add, nothing focused", "添加", false, {}},
        {"add from a lot", "添加", true, {"类别", "编码", "名称", "单位", "进货价", "销售价"}},
        {"edit of a lot",
         "修改",
         true,
         {"类别", "编码", "名称", "单位", "进货价", "进货量", "销售价"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.lotFocused)
            focusLot("P01", 2);
        else
            products().CellSetFocus(-1, -1);
        auto window = openWindow(c.mode);
        Ui::StockEntryWindow &ui = *window->ui();
        for (QWidget *input : QList<QWidget *>{ui.类别, ui.编码, ui.名称, ui.单位, ui.进货价,
                                               ui.进货量, ui.销售价}) {
            SCOPED_TRACE(input->objectName().toStdString());
            // The expected names are matched against the object names, so renaming an input in the
            // form means changing the table too.
            EXPECT_EQ(baseOf(input), c.filled.contains(input->objectName()) ? kWhite : kRed);
        }
        EXPECT_NE(baseOf(ui.供货商), kRed) << "optional";
        EXPECT_NE(baseOf(ui.备注), kRed) << "optional";
    }
}

// Fixes the order of the checks: empty required inputs come first, then a quantity of zero, then
// the sold quantity. An edit to 0 would also be below the 4 sold but reports the zero. "000" shows
// that the value is judged and not the text.
TEST_F(StockEntryTest, APurchaseOfNothingIsRefused)
{
    const QString nothing = QStringLiteral("进货量必须大于0！");
    const struct {
        const char *mode;
        const char *typed;
        bool noName; // a required input empty too: that check comes first
        QString message;
    } cases[] = {{"添加", "0", false, nothing},
                 {"添加", "000", false, nothing},
                 {"修改", "0", false, nothing}, // also below the 4 sold
                 {"添加", "0", true, "请将信息填写完整！"},
                 {"修改", "0", true, "请将信息填写完整！"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.typed + (c.noName ? " without a name" : ""));
        dialogs.clear();
        focusLot("P01", 2); // pencilNew: 10 bought, 4 sold
        const int count = lotCount();
        auto window = openWindow(c.mode);
        Ui::StockEntryWindow &ui = *window->ui();
        ui.进货量->clear();
        QTest::keyClicks(ui.进货量, QString::fromUtf8(c.typed));
        if (c.noName)
            ui.名称->setEditText(QString());
        window->ConfirmStockEntry();
        EXPECT_EQ(dialogs.messages(), QStringList{c.message});
        EXPECT_EQ(lotCount(), count);
        // The edit cases must leave pencilNew at its 10 bought; the next line rules out a stored
        // lot of zero in either mode.
        EXPECT_EQ(db.query("SELECT 进货量 FROM 库存 WHERE ID = ?", {pencilNew}).number(0), 10);
        EXPECT_EQ(db.query("SELECT COUNT(*) FROM 库存 WHERE 进货量 = 0").number(0), 0);
        EXPECT_NE(window->result(), int(QDialog::Accepted)) << "the window stays open";
    }
}

TEST_F(StockEntryTest, ALotCannotBeEditedBelowItsSoldQuantity)
{
    // The cases build on one another, as all of them edit pencilNew. The refused 3 leaves 10
    // bought and 6 in stock, 11 gives 11 − 4 = 7, and 4 gives 0. The last one has to stay last: a
    // lot without stock drops out of the lot list, and row 2 would then be another lot.
    const struct {
        const char *typed;
        QStringList messages;
        double purchased, stock;
    } cases[] = {
        {"3", {"进货量不能小于已销售数量（4）！"}, 10, 6},
        {"11", {"修改成功！"}, 11, 7},
        {"4", {"修改成功！"}, 4, 0}, // sold out, not negative
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs.clear();
        focusLot("P01", 2); // pencilNew: 4 sold
        auto window = openWindow("修改");
        Ui::StockEntryWindow &ui = *window->ui();
        ASSERT_EQ(ui.ID->text(), QString::number(pencilNew));
        ui.进货量->clear();
        QTest::keyClicks(ui.进货量, QString::fromUtf8(c.typed));
        window->ConfirmStockEntry();
        EXPECT_EQ(dialogs.messages(), c.messages);
        db::RecordSet stored =
            db.query("SELECT 进货量, 库存量, 销售量 FROM 库存 WHERE ID = ?", {pencilNew});
        EXPECT_EQ(stored.number(0), c.purchased);
        EXPECT_EQ(stored.number(1), c.stock);
        EXPECT_EQ(stored.number(2), 4) << "sold quantity unchanged";
    }
}
