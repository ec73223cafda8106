#pragma once

#include "sales/sales_query.h"

class QPoint;

namespace mireva {

class MainWindow;

// The handlers of the sales page of the main window, beside QuerySales and SearchSales.

// Puts both search date boxes on the login's operation date.
void InitSalesSearchDates(MainWindow &w);
// The filter that the page's controls and the login's operation date give.
SalesFilter salesFilterOf(MainWindow &w);

// Tab change of the period selector: re-queries, except on the tab "搜索" (its button does).
void SalesRangeTabChanged(MainWindow &w, int tab);
// Click on the date check box: switches both date boxes on or off.
void ToggleSalesDateRange(MainWindow &w);
// Right button released over the list: the menu 销售菜单 at the cursor.
void ShowSalesMenu(MainWindow &w, const QPoint &globalPos);

} // namespace mireva
