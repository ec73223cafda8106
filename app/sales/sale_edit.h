#pragma once

namespace mireva {

class SalesPage;

// Editing and deleting (returning) the focused sale.
void OpenSaleEdit(SalesPage &page);
void DeleteSale(SalesPage &page);

} // namespace mireva
