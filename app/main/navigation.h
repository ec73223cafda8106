#pragma once

#include <QStringList>

namespace mireva {

class MainWindow;
class RollUpBar;

// Navigation groups of 卷帘菜单.
enum NavigationGroup { kGroupStock = 0, kGroupSales = 1, kGroupStatistics = 2, kGroupOther = 3 };

// Gives the bar its four groups and the fixed items of groups 2 and 3; groups 0 and 1 get their
// items from setNavigationCategories.
void setUpNavigationBar(RollUpBar &bar);

// The category items of groups 0 and 1: "所有商品" and the categories, and in group 0 a gap
// and "添加/进货" after them.
void setNavigationCategories(RollUpBar &bar, const QStringList &categories);
// The categories that group 0 lists, without its leading "所有商品" and its two trailing items.
QStringList navigationCategories(const RollUpBar &bar);

// A click on a group heading: hides the tip panel, switches the tab page and the tips for the
// stock and sales groups, and refuses the sales and statistics groups to "普通用户".
void NavigationGroupClicked(MainWindow &w, int group);

// A click on an item: filters a list by category, starts a purchase or opens a window, the help
// document or the home page; the sales items and the administrative windows pass the rights gate.
void NavigationItemClicked(MainWindow &w, int group, int item);

} // namespace mireva
