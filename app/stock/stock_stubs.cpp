// Placeholders until the stock lists and the stock window exist.
#include "stock/stock_entry.h"
#include "stock/stock_list.h"

namespace mireva {

void QueryStock(MainWindow &) {}
void QueryStockDetail(MainWindow &) {}
void FillCategoryList(MainWindow &) {}
void DeleteStockLot(MainWindow &) {}
void ShowProductInfo(MainWindow &) {}
void ShowLotInfo(MainWindow &) {}
void connectStockHandlers(MainWindow &) {}
void StartPurchase(MainWindow &) {}
void StartStockEdit(MainWindow &) {}

} // namespace mireva
