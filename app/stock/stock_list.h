#pragma once

namespace mireva {

class StockPage;

// The stock list (one row per product) and the lot list of the focused product.
void QueryStock(StockPage &page);
void QueryStockDetail(StockPage &page);
// Lists the stock's categories in the navigation bar.
void FillCategoryList(StockPage &page);
void DeleteStockLot(StockPage &page);
void ShowProductInfo(StockPage &page);
void ShowLotInfo(StockPage &page);
// Wires the signals of the two stock grids and the stock search button.
void connectStockHandlers(StockPage &page);

} // namespace mireva
