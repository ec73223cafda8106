#pragma once

namespace mireva {

class StockPage;

// Opens the sale window for the focused product or lot.
void StartSale(StockPage &page);

} // namespace mireva
