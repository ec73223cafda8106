#pragma once

namespace mireva {

class StockPage;

// Double-click on the product list: a product sale of the focused product.
void StartSaleFromProduct(StockPage &page);
// Double-click on the lot list: a lot sale of the focused lot.
void StartSaleFromLot(StockPage &page);

} // namespace mireva
