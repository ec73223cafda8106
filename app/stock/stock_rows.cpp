#include "stock/stock_rows.h"

namespace mireva {

namespace {

// The cells of a product row of 表格_库存.
enum ProductCell {
    kCodeCell,
    kNameCell,
    kUnitCell,
    kCategoryCell,
    kPurchasedCell,
    kSoldCell,
    kInStockCell
};

} // namespace

std::optional<ProductRowData> productRowData(const Grid &grid, int row)
{
    if (!isRecordRow(grid, row))
        return std::nullopt;
    const QVariant data = grid.RowGetData(row);
    if (data.metaType() == QMetaType::fromType<ProductRowData>())
        return data.value<ProductRowData>();
    if (data.metaType() != QMetaType::fromType<ProductNullFields>())
        return std::nullopt;
    const quint8 nulls = data.value<ProductNullFields>().fields;
    const auto field = [&](int bit, int cell) -> std::optional<QString> {
        if (nulls & (1u << bit))
            return std::nullopt;
        return grid.CellGetValue(row, cell);
    };
    ProductRowData product;
    product.key = {field(0, kCodeCell), field(1, kCategoryCell), field(2, kNameCell),
                   field(3, kUnitCell)};
    product.purchaseQuantity = grid.CellGetValueEx(row, kPurchasedCell);
    product.soldQuantity = grid.CellGetValueEx(row, kSoldCell);
    product.stockQuantity = grid.CellGetValueEx(row, kInStockCell);
    return product;
}

} // namespace mireva
