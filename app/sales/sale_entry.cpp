/*
 * Collects the product, stock limit, proposed price and product row for the sale window from the
 * focused rows of the stock page, then opens it. A sale draws either on a product, limited by the
 * product's stock, or on a single lot, limited by that lot's stock. StartSaleFromProduct and
 * StartSaleFromLot record the source in programState().stockSourceGrid, and StartSale goes by the
 * value it finds there.
 */
#include "sales/sale_entry.h"

#include "core/numbers.h"
#include "db/connection.h"
#include "frame/program_frame.h"
#include "grid/grid.h"
#include "program/program_state.h"
#include "sales/sale_start.h"
#include "sales/sale_window.h"
#include "stock/stock_page.h"
#include "stock/stock_queries.h"
#include "ui/dialogs.h"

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
QString productSalePrice(StockPage &page, const ProductRowKey &product)
{
    Grid &lots = page.lotList();
    if (auto lot = lotRowData(lots, lots.CellGetFocusJ(0)); lot && lot->key == product)
        return priceText(lot->salePrice);
    db::RecordSet inStock = queryLotsInStock(page.frame().connection(), product);
    for (bool more = inStock.first(); more; more = inStock.next()) {
        const LotRowData lot = lotFromRecord(inStock);
        if (numberGreater(lot.stockQuantity, 0))
            return priceText(lot.salePrice);
    }
    // Empty when no lot of the product has stock, which leaves the sale without a proposed price.
    return QString();
}

// "该商品库存为0，请先进货！" when the product at the focus row has no stock.
bool refuseEmptyProduct(StockPage &page, double stock)
{
    if (!numbersEqual(stock, 0))
        return false;
    dialogs().message(page.frame().frameWindow(), QStringLiteral("该商品库存为0，请先进货！"));
    return true;
}

void openSaleWindow(StockPage &page, SaleSource source)
{
    loadModal(new SaleWindow(page, std::move(source)), page.frame().frameWindow());
}

void startProductSale(StockPage &page, const ProductRowData &product, int productRow)
{
    SaleSource source;
    source.product = product.key;
    source.stockLimit = product.stockQuantity;
    source.suggestedPrice = productSalePrice(page, product.key);
    source.productRow = productRow;
    openSaleWindow(page, std::move(source));
}

} // namespace

void StartSale(StockPage &page)
{
    Grid &lots = page.lotList();
    Grid &products = page.productList();
    const std::optional<LotRowData> lot = lotRowData(lots, lots.CellGetFocusJ(0));
    // A focused lot is required even when the sale turns out to be one of the product.
    if (!lot)
        return;
    const int p = products.CellGetFocusJ(0);
    // Comes before the choice of source, so a sale from a lot is also refused when this cell of
    // the product row is 0.
    if (refuseEmptyProduct(page, products.CellGetValueEx(p, 6)))
        return;
    // Any value other than kProductSource, not just kLotSource, leads to the lot sale below.
    if (programState().stockSourceGrid == kProductSource) {
        if (auto product = productRowData(products, p))
            startProductSale(page, *product, p);
        return;
    }
    SaleSource source;
    source.product = lot->key;
    source.lot = lot->id;
    source.stockLimit = lot->stockQuantity;
    source.suggestedPrice = priceText(lot->salePrice);
    source.productRow = p;
    openSaleWindow(page, std::move(source));
}

void StartSaleFromProduct(StockPage &page)
{
    Grid &products = page.productList();
    const int p = products.CellGetFocusJ(0);
    const std::optional<ProductRowData> product = productRowData(products, p);
    if (!product || refuseEmptyProduct(page, product->stockQuantity))
        return;
    // Recorded only after the checks have passed, so a refused sale leaves the earlier source in
    // place.
    programState().stockSourceGrid = kProductSource;
    startProductSale(page, *product, p);
}

void StartSaleFromLot(StockPage &page)
{
    // Set before the call, because StartSale reads it to choose the lot branch. It stays set even
    // when StartSale returns without opening a window.
    programState().stockSourceGrid = kLotSource;
    StartSale(page);
}

} // namespace mireva
