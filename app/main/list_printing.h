#pragma once

namespace mireva {

class MainWindow;

// Print preview and workbook export of the product list (表格_库存) and the sales list
// (表格_销售明细), from the items of their pop-up menus. Lists without a data row do nothing.
void PrintStockList(MainWindow &w);
void ExportStockList(MainWindow &w);
void PrintSalesList(MainWindow &w);
void ExportSalesList(MainWindow &w);

} // namespace mireva
