#pragma once

namespace mireva {

class StockPage;

// Opens the stock window to add a purchase, or to edit the focused lot.
void StartPurchase(StockPage &page);
void StartStockEdit(StockPage &page);

} // namespace mireva
