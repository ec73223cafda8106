// Placeholders until the sale window and the sales list exist.
#include "sales/sale_edit.h"
#include "sales/sale_entry.h"
#include "sales/sales_list.h"

namespace mireva {

void StartSale(MainWindow &) {}
void QuerySales(MainWindow &) {}
void SearchSales(MainWindow &) {}
void connectSalesHandlers(MainWindow &) {}
void OpenSaleEdit(MainWindow &) {}
void DeleteSale(MainWindow &) {}

} // namespace mireva
