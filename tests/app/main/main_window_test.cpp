/*
 * Runs the real main window with its stock and sales pages and reads the widgets through their
 * generated ui structures. Each test makes a temporary program folder, then a TestProgram, and
 * reaches the window and pages through it. Program state and settings are shared by the whole
 * process, so tests that depend on them reset or reload them before the program is built. Where a
 * size or window state changes, the event loop has to run before the new geometry is compared.
 */
#include "grid/grid.h"
#include "main/category_nudge.h"
#include "main/click_label.h"
#include "main/main_window.h"
#include "main/roll_up_bar.h"
#include "print_geometry.h"
#include "program/program_state.h"
#include "program/settings.h"
#include "sales/sales_page.h"
#include "stock/stock_page.h"
#include "temp_program_folder.h"
#include "test_program.h"
#include "ui_main_window.h"
#include "ui_sales_page.h"
#include "ui_stock_page.h"

#include <QMenu>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace mireva;

namespace {

TEST(MainWindow, OpensAtItsSizeWithTheControlsInPlace)
{
    // Locals are destroyed in reverse order, so declaring the folder first keeps it in place until
    // the program is gone.
    TempProgramFolder folder;
    resetProgramState();
    test::TestProgram program;
    MainWindow &w = program.main();
    w.show();
    EXPECT_EQ(w.size(), QSize(921, 555));
    EXPECT_EQ(w.pos(), QPoint(50, 50));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Mireva免费进销存"));

    Ui::MainWindow &ui = *w.ui;
    EXPECT_EQ(ui.卷帘菜单->geometry(), QRect(4, 4, 130, 495));
    EXPECT_EQ(ui.分隔条1->geometry(), QRect(136, 4, 3, 495));
    EXPECT_EQ(ui.高级选择夹1->pos(), QPoint(142, 4));
    EXPECT_EQ(ui.高级选择夹1->width(), 921 - 142 - 11);
    // The page is measured rather than the tab control, whose height also includes the tab strip
    // and so varies with the widget style.
    EXPECT_EQ(ui.高级选择夹1->currentWidget()->height(), 495);
    EXPECT_EQ(program.stock().ui->表格_库存->geometry(), QRect(4, 32, 760, 495 - 32 - 123 - 5));
    EXPECT_EQ(program.stock().ui->表格_库存明细->geometry(), QRect(4, 367, 760, 123));
    EXPECT_EQ(program.sales().ui->表格_销售明细->geometry(), QRect(4, 60, 760, 495 - 60 - 5));
    EXPECT_FALSE(program.stock().ui->超文本浏览框1->isVisible());
    EXPECT_FALSE(ui.图片框_提示->isVisible());

    // The controls that the layout leaves where the form puts them, found by their names.
    struct Control {
        const char *name;
        QRect geometry;
        bool shown;
    };
    for (const Control &c : {
             Control{"商品资料_按钮_类别树", {32, 280, 60, 20}, false},
             Control{"图片框_提示", {192, 120, 323, 86}, false},
             Control{"透明标签_提示信息", {56, 16, 256, 40}, true},
             Control{"透明标签2", {160, 56, 56, 24}, true},
             Control{"透明标签3", {230, 56, 56, 24}, true},
             Control{"标签3", {2, 2, 72, 18}, true},
             Control{"标签1", {91, 12, 32, 16}, true},
             Control{"标签_库存_分类", {124, 12, 62, 16}, true},
             Control{"库存_编辑框_关键词", {184, 8, 96, 20}, true},
             Control{"库存_按钮_搜索", {288, 8, 34, 20}, true},
             Control{"表格_隐藏", {45, 128, 304, 140}, false},
             Control{"图形按钮_箭头", {440, 216, 136, 116}, false},
             Control{"超文本浏览框1", {8, 332, 200, 90}, false},
             Control{"标签4", {2, 2, 72, 18}, true},
             Control{"标签2", {79, 12, 32, 16}, true},
             Control{"标签_明细_分类", {112, 12, 54, 16}, true},
             Control{"销售明细_选择框_日期", {163, 8, 56, 24}, true},
             Control{"销售明细_日期框1", {214, 8, 112, 20}, true},
             Control{"销售明细_日期框2", {331, 8, 112, 20}, true},
             Control{"库存明细_组合框_欠款", {440, 8, 50, 20}, true},
             Control{"销售明细_编辑框_关键词", {490, 8, 66, 20}, true},
             Control{"销售明细_按钮_搜索", {562, 8, 40, 20}, true},
             Control{"销售明细_选择夹_时间段", {7, 34, 408, 30}, true},
         }) {
        SCOPED_TRACE(c.name);
        // findChild searches the whole tree below the window, so controls on either page are
        // found. Each geometry is relative to the control's own parent.
        const auto *control = w.findChild<QWidget *>(QString::fromUtf8(c.name));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->geometry(), c.geometry);
        // isHidden() reports the control's own flag. isVisible() would also be false for every
        // control on the tab page that is not in front.
        EXPECT_EQ(!control->isHidden(), c.shown);
    }
    EXPECT_EQ(program.stock().ui->标签_库存_分类->text(), QStringLiteral("所有商品"));
    EXPECT_FALSE(program.sales().ui->销售明细_日期框1->isEnabled());
    EXPECT_FALSE(program.sales().ui->销售明细_日期框2->isEnabled());
    QStringList debts, periods, pages;
    for (int i = 0; i < program.sales().ui->库存明细_组合框_欠款->count(); ++i)
        debts << program.sales().ui->库存明细_组合框_欠款->itemText(i);
    for (int i = 0; i < program.sales().ui->销售明细_选择夹_时间段->count(); ++i)
        periods << program.sales().ui->销售明细_选择夹_时间段->tabText(i);
    for (int i = 0; i < ui.高级选择夹1->count(); ++i)
        pages << ui.高级选择夹1->tabText(i);
    EXPECT_EQ(debts, QStringList({"全部", "未欠款", "欠款"}));
    EXPECT_EQ(periods,
              QStringList({"今日", "昨日", "本月", "上月", "一个月", "今年", "全部", "搜索"}));
    EXPECT_EQ(pages, QStringList({"库存", "明细"}));
}
TEST(MainWindow, StatusBarHasFourPartsAndTheHomePageNotice)
{
    TempProgramFolder folder;
    // Part 2 is compared with the home page address in the settings, so they are reloaded before
    // the window builds its status bar.
    reloadSettingsForTests();
    test::TestProgram program;
    MainWindow &w = program.main();
    w.show();
    // Direct children come back in the order they were added, which is what lets parts[2] below
    // stand for status part 2.
    const QList<ClickLabel *> parts =
        w.ui->状态条1->findChildren<ClickLabel *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(parts.size(), 4);
    QList<int> widths;
    for (ClickLabel *part : parts)
        widths << part->width();
    EXPECT_EQ(widths, QList<int>({200, 160, 250, 200}));
    EXPECT_EQ(w.statusPart(2), QStringLiteral("官方网站 ") + settings().homePageUrl);
    EXPECT_EQ(w.statusPart(3), QString());

    w.setStatusPart(0, QStringLiteral("操作员：张三"));
    // The parts run from 0 to 3, so this index must be ignored and leave part 0 as it was set.
    w.setStatusPart(7, QStringLiteral("ignored"));
    EXPECT_EQ(w.statusPart(0), QStringLiteral("操作员：张三"));

    QList<int> pressed;
    QObject::connect(&w, &MainWindow::statusBarPressed, [&pressed](int part) { pressed << part; });
    QTest::mouseClick(parts[2], Qt::LeftButton);
    EXPECT_EQ(pressed, QList<int>{2});
}

// Flattens a menu into one text per action, with "-" for a separator and a suffix for a hidden
// action, so a single list comparison checks order, grouping and visibility. QAction::isVisible()
// is the action's own flag, so the menu need not be open.
QStringList menuTexts(const QMenu &menu)
{
    QStringList texts;
    for (const QAction *action : menu.actions())
        texts << (action->isSeparator() ? QStringLiteral("-")
                                        : action->text() + (action->isVisible() ? "" : "(hidden)"));
    return texts;
}

TEST(MainWindow, PopUpMenusHoldTheirItems)
{
    TempProgramFolder folder;
    test::TestProgram program;
    EXPECT_EQ(menuTexts(*program.stock().库存菜单),
              QStringList({"商品销售", "-", "添加/进货", "修改库存", "库存单删除", "-", "更多信息",
                           "更多信息", "-", "导出库存表", "打印库存表"}));
    EXPECT_EQ(menuTexts(*program.sales().销售菜单),
              QStringList({"删除/退货", "修改(hidden)", "导出Excel", "打印"}));
    // The two 更多信息 items read the same, so only comparing the pointers shows that the product and
    // lot actions are not one action stored twice.
    EXPECT_NE(program.stock().menuItems.productInfo, program.stock().menuItems.lotInfo);
    EXPECT_EQ(program.sales().menuItems.edit->text(), QStringLiteral("修改"));
}

TEST(MainWindow, CategoryLabelsShiftBackAndForth)
{
    TempProgramFolder folder;
    test::TestProgram program;
    MainWindow &w = program.main();
    QWidget *sales = program.sales().ui->标签_明细_分类,
            *stock = program.stock().ui->标签_库存_分类;
    QWidget *arrow = program.stock().ui->图形按钮_箭头;
    EXPECT_EQ(w.时钟_分类->interval(), 1000);
    EXPECT_TRUE(w.时钟_分类->isActive());
    EXPECT_FALSE(w.时钟_提示->isActive());

    // The step is called directly instead of waiting for the timer. No event loop runs in this
    // test body, so the timer cannot add a shift of its own between two checks.
    NudgeCategoryLabels(w);
    EXPECT_EQ(sales->x(), 114);
    EXPECT_EQ(stock->x(), 126);
    EXPECT_EQ(arrow->x(), 440); // hidden: left alone
    NudgeCategoryLabels(w);
    EXPECT_EQ(sales->x(), 112);
    EXPECT_EQ(stock->x(), 124);

    arrow->show();
    NudgeCategoryLabels(w);
    // The first shift takes the arrow from its form position 440 to 456; after that it swaps
    // between 460 and 456 and does not return to 440.
    EXPECT_EQ(arrow->x(), 456);
    NudgeCategoryLabels(w);
    EXPECT_EQ(arrow->x(), 460);
    NudgeCategoryLabels(w);
    EXPECT_EQ(arrow->x(), 456);
    EXPECT_EQ(stock->y(), 12);
}

TEST(MainWindow, MaximizingShowsTheHtmlViewAndRestoringHidesIt)
{
    TempProgramFolder folder;
    reloadSettingsForTests();
    resetProgramState();
    test::TestProgram program;
    MainWindow &w = program.main();
    w.show();
    EXPECT_EQ(program.stock().ui->超文本浏览框1->address(),
              QString()); // nothing fetched while hidden
    const QRect lotArea = program.stock().ui->表格_库存明细->geometry();
    w.showMaximized();
    // The platform may change the window state only after the call returns, so the test keeps the
    // event loop running until it has. The processEvents() that follows delivers what is still
    // queued, such as the resize that lays out the panels.
    QTRY_VERIFY(w.isMaximized());
    QCoreApplication::processEvents();
    const QRect lots = program.stock().ui->表格_库存明细->geometry();
    // The maximized size depends on the screen, so the expected values are worked out from the
    // actual height. A window 800 high has pages of 740, a quarter of 185 and a lot list of 95.
    const int pageHeight = w.height() - 60;
    EXPECT_EQ(lots.height(), pageHeight / 4 - 90);
    EXPECT_TRUE(program.stock().ui->超文本浏览框1->isVisible());
    EXPECT_EQ(program.stock().ui->超文本浏览框1->address(), settings().mainPageUrl);
    EXPECT_EQ(program.stock().ui->超文本浏览框1->geometry(),
              QRect(lots.left(), lots.top() + pageHeight / 4 - 90 + 2, lots.width(), 90));

    w.showNormal();
    QTRY_VERIFY(!w.isMaximized());
    QCoreApplication::processEvents();
    EXPECT_FALSE(program.stock().ui->超文本浏览框1->isVisible());
    // Compared with the rectangle taken before maximizing, so a list that stayed 90 shorter would
    // be caught.
    EXPECT_EQ(program.stock().ui->表格_库存明细->geometry(), lotArea);
}

TEST(MainWindow, DraggingTheSplitterMovesThePanels)
{
    TempProgramFolder folder;
    test::TestProgram program;
    MainWindow &w = program.main();
    w.show();
    QWidget *bar = w.ui->分隔条1;
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(1, 100));
    // Each offset counts from where the bar stands when the event is built, because mapToGlobal is
    // called anew. The bar goes from 136 to 126, then would reach 66 but stops at 100, and the
    // last move takes it to 200.
    for (int x : {-10, -60, 100}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(1 + x, 100),
                         bar->mapToGlobal(QPointF(1 + x, 100)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        // sendEvent delivers the event before it returns, so the position can be checked inside
        // the loop.
        QCoreApplication::sendEvent(bar, &move);
        if (x == -60) {
            EXPECT_EQ(bar->x(), 100); // 136 - 60 is below the limit
            EXPECT_EQ(w.ui->高级选择夹1->x(), 106);
        }
    }
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(1, 100));
    EXPECT_EQ(bar->x(), 200);
    EXPECT_EQ(w.ui->卷帘菜单->width(), 200 - 8);
    EXPECT_EQ(w.ui->高级选择夹1->geometry().left(), 206);
    // 921 - 206 - 11 leaves 704 for the tab control, and the product list is 8 narrower, 696.
    EXPECT_EQ(w.ui->高级选择夹1->width(), 921 - 206 - 11);
    EXPECT_EQ(program.stock().ui->表格_库存->width(), 921 - 206 - 11 - 8);
}

TEST(MainWindow, ColumnsFollowTheProportionsOnResize)
{
    TempProgramFolder folder;
    resetProgramState();
    // These shares sum to about 1.009, so cutting each one separately would not fit the grid; the
    // exact sum checked below holds only if one column takes the remainder. They are set after the
    // reset, so that it cannot overwrite them.
    programState().stockProportions = {0.17367458f, 0.40402195f, 0.07495429f, 0.08226691f,
                                       0.09323584f, 0.09323584f, 0.08775137f};
    test::TestProgram program;
    MainWindow &w = program.main();
    // The grid needs all seven columns before the resize hands out seven widths.
    program.stock().ui->表格_库存->ColumnSetCount(7);
    w.show();
    w.resize(1000, 600);
    QCoreApplication::processEvents();
    Grid *grid = program.stock().ui->表格_库存;
    int sum = 0;
    for (int col = 0; col < 7; ++col)
        sum += grid->ColumnGetWidth(col);
    EXPECT_EQ(sum, grid->width() - 16);
    EXPECT_EQ(grid->ColumnGetWidth(0), static_cast<int>((grid->width() - 16) * 0.17367458f));
}

} // namespace
