/*
 * Fills the navigation bar and turns clicks on it into work. Groups 2 and 3 get fixed items from
 * tables, while groups 0 and 1 are rebuilt from the category list. A click is dispatched by group
 * and then by item position, ending in a page filter, an opener function held by the window, or a
 * direct call. Since items are known by position, their order and the code that reads it must
 * change together. setUpNavigationBar has to run before setNavigationCategories, because adding to
 * a group that does not exist does nothing.
 */
#include "main/navigation.h"

#include "frame/frame_page.h"
#include "main/about_window.h"
#include "main/main_window.h"
#include "main/nav_icons.h"
#include "main/roll_up_bar.h"
#include "main/tips.h"
#include "program/program_state.h"
#include "program/rights.h"
#include "program/settings.h"
#include "ui/desktop.h"
#include "ui/window_loading.h"
#include "ui_main_window.h"

namespace mireva {

namespace {

// One fixed item of the bar: image is an index for navigationIcon, and a null toolTip means the
// item gets none.
struct FixedItem {
    const char16_t *caption;
    int image;
    const char16_t *toolTip;
};

// The order must match the case numbers in statisticsItemClicked.
constexpr FixedItem kStatisticsItems[] = {
    {u"进销存汇总", 2, nullptr},
    {u"月销售统计图表", 4, nullptr},
    {u"日销售统计图表", 4, nullptr},
    {u"进货入库明细", 2, nullptr},
};

// The order must match the case numbers in otherItemClicked; an entry inserted in the middle
// shifts all those after it.
constexpr FixedItem kOtherItems[] = {
    {u"其它收支", 5, nullptr},  {u"修改密码", 8, nullptr},     {u"用户管理", 6, nullptr},
    {u"备份/恢复", 7, nullptr}, {u"数据导入", 1, u"数据导入"}, {u"使用帮助", 9, nullptr},
    {u"官方网站", 10, nullptr}, {u"关于……", 11, nullptr},
};

// N is deduced from the array, so a longer table needs no change here.
template <std::size_t N> void addItems(RollUpBar &bar, int group, const FixedItem (&items)[N])
{
    for (const FixedItem &item : items)
        bar.addItem(group, QString::fromUtf16(item.caption), navigationIcon(item.image),
                    item.toolTip ? QString::fromUtf16(item.toolTip) : QString());
}

// Calling an empty std::function throws std::bad_function_call, so an opener that was not set is
// skipped.
void runOpener(const std::function<void()> &opener)
{
    if (opener)
        opener();
}

void stockItemClicked(MainWindow &w, int item)
{
    RollUpBar *bar = w.ui->卷帘菜单;
    // The purchase item is found as the last one, since its position depends on the number of
    // categories: with two categories the group has five items and this is item 4.
    if (item == bar->itemCount(kGroupStock) - 1) {
        // The opener takes no arguments, so the mode travels through the program state and must be
        // set before the call.
        programState().stockEntryMode = QStringLiteral("添加");
        runOpener(w.navigationOpeners().purchase);
        return;
    }
    if (FramePage *page = w.stockPage())
        page->chooseCategory(bar->itemCaption(kGroupStock, item));
}

void salesItemClicked(MainWindow &w, int item)
{
    // Checked before the page is touched, so a refused user's click leaves the sales list as it
    // was.
    if (!checkAdminRights(&w))
        return;
    if (FramePage *page = w.salesPage())
        page->chooseCategory(w.ui->卷帘菜单->itemCaption(kGroupSales, item));
}

void statisticsItemClicked(MainWindow &w, int item)
{
    // One check ahead of the switch covers every item of this group.
    if (!checkAdminRights(&w))
        return;
    const NavigationOpeners &openers = w.navigationOpeners();
    switch (item) {
    case 0: // 进销存汇总
        runOpener(openers.summary);
        break;
    case 1: // 月销售统计图表
        runOpener(openers.monthlyChart);
        break;
    case 2: // 日销售统计图表
        runOpener(openers.dailyChart);
        break;
    case 3: // 进货入库明细
        runOpener(openers.purchaseDetail);
        break;
    default:
        break;
    }
}

void otherItemClicked(MainWindow &w, int item)
{
    // Rights are checked inside single cases here, unlike in the statistics group, so a new case
    // that needs them has to call checkAdminRights itself.
    const NavigationOpeners &openers = w.navigationOpeners();
    switch (item) {
    case 0: // 其它收支
        if (!checkAdminRights(&w))
            return;
        runOpener(openers.incomeList);
        break;
    case 1: // 修改密码
        runOpener(openers.password);
        break;
    case 2: // 用户管理
        if (!checkAdminRights(&w))
            return;
        runOpener(openers.users);
        break;
    case 3: // 备份/恢复
        runOpener(openers.backup);
        break;
    case 4: // 数据导入
        runOpener(openers.import);
        break;
    case 5:
        openLocalFile(QStringLiteral("软件使用说明.mht"));
        break;
    case 6:
        openWebAddress(settings().homePageUrl);
        break;
    case 7:
        loadModal(new AboutWindow, &w);
        break;
    default:
        break;
    }
}

} // namespace

// Meant for an empty bar: addGroup numbers groups in the order of the calls, and that order has to
// agree with NavigationGroup. A second call would append four more groups.
void setUpNavigationBar(RollUpBar &bar)
{
    bar.addGroup(QStringLiteral("商品库存"));
    bar.addGroup(QStringLiteral("销售明细"));
    bar.addGroup(QStringLiteral("统计查询"));
    bar.addGroup(QStringLiteral("其它"));
    addItems(bar, kGroupStatistics, kStatisticsItems);
    addItems(bar, kGroupOther, kOtherItems);
    // Emits no groupClicked, so this neither switches a tab page nor starts a tip.
    bar.setCurrentGroup(kGroupStock);
}

// Clears both groups first, so it can be called again whenever the categories change. Categories A
// and B give the stock group five items (all goods, A, B, gap, purchase) and the sales group
// three.
void setNavigationCategories(RollUpBar &bar, const QStringList &categories)
{
    bar.clearItems(kGroupStock);
    bar.clearItems(kGroupSales);
    const QString all = QStringLiteral("所有商品");
    bar.addItem(kGroupStock, all, navigationIcon(12));
    bar.addItem(kGroupSales, all, navigationIcon(12));
    for (const QString &category : categories) {
        bar.addItem(kGroupStock, category, navigationIcon(0));
        bar.addItem(kGroupSales, category, navigationIcon(3));
    }
    bar.addItem(kGroupStock, QString());
    bar.addItem(kGroupStock, QStringLiteral("添加/进货"), navigationIcon(1));
}

QStringList navigationCategories(const RollUpBar &bar)
{
    QStringList categories;
    const int count = bar.itemCount(kGroupStock);
    // Skips item 0 and the last two. Five items give 1 and 2; three items, meaning no categories,
    // or an unfilled group give an empty list.
    for (int item = 1; item <= count - 3; ++item)
        categories << bar.itemCaption(kGroupStock, item);
    return categories;
}

void NavigationGroupClicked(MainWindow &w, int group)
{
    w.ui->图片框_提示->hide();
    switch (group) {
    case kGroupStock:
        w.showTabPage(0);
        if (FramePage *page = w.stockPage())
            page->pageShown();
        // Set before ShowAreaTips, which starts from this number. That call runs events while it
        // waits and the window may be gone when it returns, so w must not be used after it.
        programState().currentTipNumber = 1;
        ShowAreaTips(w);
        break;
    case kGroupSales:
        // The bar has opened the group before this handler runs; a refusal only keeps the tab page
        // and the tip number unchanged.
        if (!checkAdminRights(&w))
            return;
        w.showTabPage(1);
        if (FramePage *page = w.salesPage())
            page->pageShown();
        programState().currentTipNumber = 4;
        ShowAreaTips(w);
        break;
    case kGroupStatistics:
        // The result is not needed: there is no page to switch to, and statisticsItemClicked
        // checks again for each click.
        checkAdminRights(&w);
        break;
    default:
        break;
    }
}

void NavigationItemClicked(MainWindow &w, int group, int item)
{
    switch (group) {
    case kGroupStock:
        stockItemClicked(w, item);
        break;
    case kGroupSales:
        salesItemClicked(w, item);
        break;
    case kGroupStatistics:
        statisticsItemClicked(w, item);
        break;
    case kGroupOther:
        otherItemClicked(w, item);
        break;
    default:
        break;
    }
}

} // namespace mireva
