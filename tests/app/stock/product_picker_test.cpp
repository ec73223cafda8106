/*
 * Checks the product picker: choosing a category fills parallel lists of names, units and codes,
 * and choosing a product hands a PickedProduct to a callback and accepts the dialog. PickerTest
 * gives the window a callback that appends to picks, so a test sees how often it fired and with
 * what. The lots are stored before the window is created, and a category has to be chosen before
 * there is a product to pick. One test runs the picker from the stock entry window and follows the
 * picked values into its inputs.
 */
#include "stock_fixture.h"

#include "grid/win_color.h"
#include "program/program_state.h"
#include "qt_print.h"
#include "stock/product_picker_window.h"
#include "stock/stock_entry_window.h"
#include "stock/stock_list.h"
#include "ui/modal_driver.h"
#include "ui_product_picker_window.h"
#include "ui_stock_entry_window.h"

#include <QListWidget>
#include <QTest>

using namespace mireva;

namespace {

// Keeps the row order, so comparing the result checks the sorting as well as the texts.
QStringList items(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

class PickerTest : public StockTest {
protected:
    void SetUp() override
    {
        // The base class opens the database that addLot writes to, so it has to run first.
        StockTest::SetUp();
        addStandardLots();
        // The same name and unit in a second category, bought earlier than every 文具 lot.
        addLot({"X9", "杂货", "铅笔", "支", 1.0, 0.8, 1.2, 0.0, "2011-12-01 00:00:00", "庚厂", ""});
        picker = std::make_unique<ProductPickerWindow>(
            [this](const PickedProduct &p) { picks.append(p); });
        picker->onCreated();
    }

    // Makes the item current without a mouse event; the picker answers the change of current item
    // by filling its product lists. A failed ASSERT leaves only this helper, and it keeps first()
    // from being called on an empty result.
    void chooseCategory(const QString &category)
    {
        const auto found = picker->ui()->列表框_类别->findItems(category, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        picker->ui()->列表框_类别->setCurrentItem(found.first());
    }

    std::unique_ptr<ProductPickerWindow> picker;
    QList<PickedProduct> picks;
};

} // namespace

TEST_F(PickerTest, CategoriesThenTheProductsOfTheChosenOne)
{
    Ui::ProductPickerWindow &ui = *picker->ui();
    EXPECT_EQ(picker->size(), QSize(235, 186));
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("选择商品"));
    EXPECT_EQ(items(ui.列表框_类别), (QStringList{"耗材", "文具", "杂货"}));

    chooseCategory("耗材");
    EXPECT_EQ(items(ui.列表框_名称), QStringList{"墨水[瓶]"});
    chooseCategory("文具");
    // The four 文具 codes P01, p01, P02 and "P02 " give three rows: P01 and p01 count as one
    // product, while the trailing blank makes "P02 " a product of its own with the same name and
    // unit.
    EXPECT_EQ(items(ui.列表框_名称), (QStringList{"铅笔[支]", "钢笔[支]", "钢笔[支]"}));
    EXPECT_EQ(items(ui.列表框_名称1), (QStringList{"铅笔", "钢笔", "钢笔"}));
    EXPECT_EQ(items(ui.列表框_单位), (QStringList{"支", "支", "支"}));
    EXPECT_EQ(items(ui.列表框_编码).size(), 3);
    // Row 0 is left out because P01 and p01 share it, and the test does not fix which spelling is
    // shown.
    EXPECT_EQ(items(ui.列表框_编码).mid(1), (QStringList{"P02", "P02 "}));
    EXPECT_TRUE(picks.isEmpty()) << "choosing a category picks nothing";
}

TEST_F(PickerTest, PickingFillsTheOldestLotWithThatNameAndUnit)
{
    chooseCategory("文具");
    picker->ui()->列表框_名称->setCurrentRow(0);
    ASSERT_EQ(picks.size(), 1);
    const PickedProduct &p = picks.first();
    // The code comes from the chosen row but the lot is looked up by name and unit alone. So P01
    // arrives together with the X9 lot of 2011-12-01, which is older than P01's own oldest lot of
    // 2012-01-02.
    EXPECT_EQ(p.code.toUpper(), QStringLiteral("P01"));
    EXPECT_EQ(p.name, QStringLiteral("铅笔"));
    EXPECT_EQ(p.unit, QStringLiteral("支"));
    ASSERT_TRUE(p.lot);
    // The oldest 铅笔/支 lot is the 杂货 one, whichever category was chosen.
    EXPECT_EQ(p.lot->category, QStringLiteral("杂货"));
    EXPECT_EQ(p.lot->purchasePrice, QStringLiteral("0.80"));
    EXPECT_EQ(p.lot->salePrice, QStringLiteral("1.20"));
    EXPECT_EQ(p.lot->supplier, QStringLiteral("庚厂"));
    EXPECT_EQ(picker->result(), QDialog::Accepted);
}

TEST_F(PickerTest, ProductWithoutLotsLeftFillsOnlyItsName)
{
    chooseCategory("耗材");
    // Deleted after the category was chosen, so 墨水 is still offered in the list while the search
    // for its lot finds no row.
    ASSERT_TRUE(db.execute("DELETE FROM 库存 WHERE 名称 = '墨水'"));
    picker->ui()->列表框_名称->setCurrentRow(0);
    ASSERT_EQ(picks.size(), 1);
    EXPECT_EQ(picks.first().code, QStringLiteral("I01"));
    EXPECT_FALSE(picks.first().lot);
}

TEST_F(PickerTest, ThePickerFillsTheStockWindowAndItsMarksTurnWhite)
{
    QueryStock(*w);
    // The mode is shared program state that the entry window reads, so it is set before the window
    // is created.
    programState().stockEntryMode = QStringLiteral("添加");
    StockEntryWindow entry(*w);
    entry.onCreated();
    Ui::StockEntryWindow &ui = *entry.ui();
    entry.ConfirmStockEntry(); // marks every required input red
    ASSERT_EQ(ui.编码->palette().color(QPalette::Base), QColor(rgbFromWindowsColor(0x0000FF)));

    // Registered before the click, because the click does not return until the modal picker has
    // closed.
    actOnNextModal([](QWidget *window) {
        auto *p = qobject_cast<ProductPickerWindow *>(window);
        ASSERT_TRUE(p);
        p->ui()->列表框_类别->setCurrentRow(0); // 耗材
        p->ui()->列表框_名称->setCurrentRow(0); // 墨水[瓶], closes the picker
    });
    QTest::mouseClick(ui.图形按钮_选择商品, Qt::LeftButton);
    EXPECT_EQ(ui.类别->currentText(), QStringLiteral("耗材"));
    EXPECT_EQ(ui.编码->text(), QStringLiteral("I01"));
    EXPECT_EQ(ui.名称->currentText(), QStringLiteral("墨水"));
    EXPECT_EQ(ui.单位->currentText(), QStringLiteral("瓶"));
    // 墨水's one lot is sold out (4 bought, 4 sold), yet its prices 5 and 8 are still used: the
    // picker needs a stored lot, not remaining stock.
    EXPECT_EQ(ui.进货价->text(), QStringLiteral("5.00"));
    EXPECT_EQ(ui.销售价->text(), QStringLiteral("8.00"));
    EXPECT_EQ(ui.供货商->currentText(), QStringLiteral("丁厂"));
    const QColor white(rgbFromWindowsColor(0xFFFFFF));
    for (QWidget *input :
         QList<QWidget *>{ui.类别, ui.编码, ui.名称, ui.单位, ui.进货价, ui.销售价})
        EXPECT_EQ(input->palette().color(QPalette::Base), white)
            << input->objectName().toStdString();
    // The picker supplies no quantity, so this input stays empty and keeps its red mark.
    EXPECT_EQ(ui.进货量->palette().color(QPalette::Base), QColor(rgbFromWindowsColor(0x0000FF)));
}

TEST_F(PickerTest, MovingTheFocusByKeyboardPicksNothing)
{
    Ui::ProductPickerWindow &ui = *picker->ui();
    picker->show();
    // Keyboard focus takes effect only in the active window, so the focus changes below need this
    // wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(picker.get()));
    ui.列表框_类别->setFocus(Qt::TabFocusReason);
    chooseCategory("文具");
    // A Qt item view can make a row current merely by receiving keyboard focus. That must not
    // count as a choice, since a pick closes the window.
    ui.列表框_名称->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(picks.isEmpty()) << "focus alone is no choice";
    EXPECT_TRUE(picker->isVisible());
    // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to the
    // list itself. Item 1 is the row below 铅笔, which is P02.
    QTest::mouseClick(ui.列表框_名称->viewport(), Qt::LeftButton, {},
                      ui.列表框_名称->visualItemRect(ui.列表框_名称->item(1)).center());
    ASSERT_EQ(picks.size(), 1) << "a click on an item picks it";
    EXPECT_EQ(picks.first().code, QStringLiteral("P02"));
}
