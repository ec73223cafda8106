#include "stock/stock_rows.h"

#include "core/date_text.h"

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

// The cells of a lot row of 表格_库存明细.
enum LotCell {
    kLotDateCell,
    kLotNameCell,
    kLotPurchasedCell,
    kLotSoldCell,
    kLotInStockCell,
    kLotSupplierCell,
    kLotRemarkCell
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

std::optional<LotRowData> lotRowData(const Grid &grid, int row)
{
    if (!isRecordRow(grid, row))
        return std::nullopt;
    const QVariant data = grid.RowGetData(row);
    if (data.metaType() == QMetaType::fromType<LotRowData>())
        return data.value<LotRowData>();
    if (data.metaType() != QMetaType::fromType<LotRowRef>())
        return std::nullopt;
    const LotRowRef &ref = *static_cast<const LotRowRef *>(data.constData());
    const LotRowFields *kept = &ref.table->lots[std::size_t(ref.lot)];
    LotRowData lot;
    lot.id = kept->id;
    lot.key = ref.table->keys[std::size_t(kept->key)];
    lot.purchaseQuantity = grid.CellGetValueEx(row, kLotPurchasedCell);
    lot.purchasePrice = kept->purchasePrice;
    lot.purchaseAmount = kept->purchaseAmount;
    lot.salePrice = kept->salePrice;
    lot.soldQuantity = grid.CellGetValueEx(row, kLotSoldCell);
    lot.saleAmount = kept->saleAmount;
    lot.stockQuantity = grid.CellGetValueEx(row, kLotInStockCell);
    lot.stockAmount = kept->stockAmount;
    lot.purchaseDate = isoDate(grid.CellGetValue(row, kLotDateCell));
    lot.supplier = grid.CellGetValue(row, kLotSupplierCell);
    lot.remark = grid.CellGetValue(row, kLotRemarkCell);
    return lot;
}

} // namespace mireva
