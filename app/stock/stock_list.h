#pragma once

namespace mireva {

class MainWindow;

// The stock list (one row per product) and the lot list of the focused product.
void QueryStock(MainWindow &w);
void QueryStockDetail(MainWindow &w);
// Fills the category items of the navigation bar's first two groups.
void FillCategoryList(MainWindow &w);
void DeleteStockLot(MainWindow &w);
void ShowProductInfo(MainWindow &w);
void ShowLotInfo(MainWindow &w);
// Wires the signals of the two stock grids and the stock search button.
void connectStockHandlers(MainWindow &w);

} // namespace mireva
