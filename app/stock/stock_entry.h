#pragma once

namespace mireva {

class MainWindow;

// Opens the stock window to add a purchase, or to edit the focused lot.
void StartPurchase(MainWindow &w);
void StartStockEdit(MainWindow &w);

} // namespace mireva
