#pragma once

namespace mireva {

class MainWindow;

// Double-click on the product list: a product sale of the focused product.
void StartSaleFromProduct(MainWindow &w);
// Double-click on the lot list: a lot sale of the focused lot.
void StartSaleFromLot(MainWindow &w);

} // namespace mireva
