#pragma once

namespace mireva {

class SalesPage;

// The sales-detail list: the query of the chosen period and category, and the keyword search.
void QuerySales(SalesPage &page);
void SearchSales(SalesPage &page);
// Wires the signals of the sales grid and the controls of the sales page.
void connectSalesHandlers(SalesPage &page);

} // namespace mireva
