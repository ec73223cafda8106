#pragma once

namespace mireva {

class MainWindow;

// Editing and deleting (returning) the focused sale.
void OpenSaleEdit(MainWindow &w);
void DeleteSale(MainWindow &w);

} // namespace mireva
