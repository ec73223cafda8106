#include "sales/sale_entry.h"

#include "core/numbers.h"
#include "db/connection.h"
#include "grid/grid.h"
#include "main/main_window.h"
#include "sales/sale_start.h"
#include "sales/sale_window.h"
#include "startup/program_state.h"
#include "stock/stock_queries.h"
#include "ui/dialogs.h"
#include "ui_main_window.h"

namespace mireva {

namespace {

const QString kProductSource = QStringLiteral("库存");
const QString kLotSource = QStringLiteral("库存明细");

QString priceText(double price)
{
    return numberToText(price, 2);
}

// The proposed price of a product sale: the focused lot's when it belongs to the product, else
// that of the product's oldest lot in stock.
QString productSalePrice(MainWindow &w, const ProductRowKey &product)
{
    Grid &lots = *w.ui->表格_库存明细;
    if (auto lot = lotRowData(lots, lots.CellGetFocusJ(0)); lot && lot->key == product)
        return priceText(lot->salePrice);
    db::RecordSet inStock = queryLotsInStock(w.connection(), product);
    for (bool more = inStock.first(); more; more = inStock.next()) {
        const LotRowData lot = lotFromRecord(inStock);
        if (numberGreater(lot.stockQuantity, 0))
            return priceText(lot.salePrice);
    }
    return QString();
}

// "该商品库存为0，请先进货！" when the product at the focus row has no stock.
bool refuseEmptyProduct(MainWindow &w, double stock)
{
    if (!numbersEqual(stock, 0))
        return false;
    dialogs().message(&w, QStringLiteral("该商品库存为0，请先进货！"));
    return true;
}

void openSaleWindow(MainWindow &w, SaleSource source)
{
    loadModal(new SaleWindow(w, std::move(source)), &w);
}

void startProductSale(MainWindow &w, const ProductRowData &product, int productRow)
{
    SaleSource source;
    source.product = product.key;
    source.stockLimit = product.stockQuantity;
    source.suggestedPrice = productSalePrice(w, product.key);
    source.productRow = productRow;
    openSaleWindow(w, std::move(source));
}

} // namespace

void StartSale(MainWindow &w)
{
    Grid &lots = *w.ui->表格_库存明细;
    Grid &products = *w.ui->表格_库存;
    const std::optional<LotRowData> lot = lotRowData(lots, lots.CellGetFocusJ(0));
    if (!lot)
        return;
    const int p = products.CellGetFocusJ(0);
    if (refuseEmptyProduct(w, products.CellGetValueEx(p, 6)))
        return;
    if (programState().stockSourceGrid == kProductSource) {
        if (auto product = productRowData(products, p))
            startProductSale(w, *product, p);
        return;
    }
    SaleSource source;
    source.product = lot->key;
    source.lot = lot->id;
    source.stockLimit = lot->stockQuantity;
    source.suggestedPrice = priceText(lot->salePrice);
    source.productRow = p;
    openSaleWindow(w, std::move(source));
}

void StartSaleFromProduct(MainWindow &w)
{
    Grid &products = *w.ui->表格_库存;
    const int p = products.CellGetFocusJ(0);
    const std::optional<ProductRowData> product = productRowData(products, p);
    if (!product || refuseEmptyProduct(w, product->stockQuantity))
        return;
    programState().stockSourceGrid = kProductSource;
    startProductSale(w, *product, p);
}

void StartSaleFromLot(MainWindow &w)
{
    programState().stockSourceGrid = kLotSource;
    StartSale(w);
}

} // namespace mireva
