// The handlers of the two stock lists: clicks, keyboard moves, the pop-up menu and its
// "更多信息" items.
#include "frame/program_frame.h"
#include "grid/grid.h"
#include "program/program_state.h"
#include "program/rights.h"
#include "stock/stock_info.h"
#include "stock/stock_list.h"
#include "stock/stock_page.h"
#include "stock/stock_queries.h"
#include "stock/stock_rows.h"
#include "ui/dialogs.h"
#include "ui_stock_page.h"

#include <QMenu>

namespace mireva {

namespace {

void openStockMenu(StockPage &page, const QString &sourceGrid, bool onProducts,
                   const QPoint &globalPos)
{
    programState().stockSourceGrid = sourceGrid;
    page.menuItems.productInfo->setVisible(onProducts);
    page.menuItems.lotInfo->setVisible(!onProducts);
    page.库存菜单->popup(globalPos);
}

void OpenProductMenu(StockPage &page, const QPoint &globalPos)
{
    QueryStockDetail(page);
    openStockMenu(page, QStringLiteral("库存"), true, globalPos);
}

void OpenLotMenu(StockPage &page, const QPoint &globalPos)
{
    openStockMenu(page, QStringLiteral("库存明细"), false, globalPos);
}

} // namespace

void connectStockHandlers(StockPage &page)
{
    Grid *products = page.ui->表格_库存;
    Grid *lots = page.ui->表格_库存明细;
    QObject::connect(page.ui->库存_按钮_搜索, &QPushButton::clicked, &page,
                     [&page] { QueryStock(page); });
    // The lot list follows the focused product, whether the focus moved by mouse or key.
    QObject::connect(products, &Grid::GridFocusChanged, &page, [&page] { QueryStockDetail(page); });
    QObject::connect(products, &Grid::GridLClickUp, &page, [&page] { QueryStockDetail(page); });
    QObject::connect(products, &Grid::GridRClickUp, &page,
                     [&page](int, int, const QPoint &pos) { OpenProductMenu(page, pos); });
    QObject::connect(lots, &Grid::GridRClickUp, &page,
                     [&page](int, int, const QPoint &pos) { OpenLotMenu(page, pos); });
    // A double-click sells; queued, so the sale window's loop does not run inside the click.
    QObject::connect(
        products, &Grid::GridDblClick, &page, [&page] { emit page.productSaleRequested(); },
        Qt::QueuedConnection);
    QObject::connect(
        lots, &Grid::GridDblClick, &page, [&page] { emit page.lotSaleRequested(); },
        Qt::QueuedConnection);
}

void ShowProductInfo(StockPage &page)
{
    Grid &products = *page.ui->表格_库存;
    const std::optional<ProductRowKey> key = productRowKey(products, products.CellGetFocusJ(0));
    if (!key || !checkAdminRights(page.frame().frameWindow()))
        return;
    // The lots with stock, or the oldest lot when every lot is sold out.
    db::RecordSet rows = queryLotsInStock(page.frame().connection(), *key);
    if (rows.recordCount() == 0)
        rows = queryOldestLot(page.frame().connection(), *key);
    QList<LotRowData> lots;
    for (bool more = rows.first(); more; more = rows.next())
        lots.append(lotFromRecord(rows));
    const QString text = productInfoText(lots);
    if (!text.isEmpty())
        dialogs().message(page.frame().frameWindow(), text);
}

void ShowLotInfo(StockPage &page)
{
    Grid &lots = *page.ui->表格_库存明细;
    const std::optional<LotRowData> lot = lotRowData(lots, lots.CellGetFocusJ(0));
    if (!lot || !checkAdminRights(page.frame().frameWindow()))
        return;
    dialogs().message(page.frame().frameWindow(), lotInfoText(*lot));
}

} // namespace mireva
