#pragma once

namespace mireva {

class MainWindow;

// Opens the sale window for the focused product or lot.
void StartSale(MainWindow &w);

} // namespace mireva
