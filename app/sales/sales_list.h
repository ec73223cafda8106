#pragma once

namespace mireva {

class MainWindow;

// The sales-detail list: the query of the chosen period and category, and the keyword search.
void QuerySales(MainWindow &w);
void SearchSales(MainWindow &w);
// Wires the signals of the sales grid and the controls of the sales page.
void connectSalesHandlers(MainWindow &w);

} // namespace mireva
