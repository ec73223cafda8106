// The handlers of the two stock lists: clicks, keyboard moves, the pop-up menu and its
// "更多信息" items.
#include "grid/grid.h"
#include "main/main_window.h"
#include "sales/sale_start.h"
#include "startup/program_state.h"
#include "startup/rights.h"
#include "stock/stock_info.h"
#include "stock/stock_list.h"
#include "stock/stock_queries.h"
#include "stock/stock_rows.h"
#include "ui/dialogs.h"
#include "ui_main_window.h"

#include <QMenu>

namespace mireva {

namespace {

void openStockMenu(MainWindow &w, const QString &sourceGrid, bool onProducts,
                   const QPoint &globalPos)
{
    programState().stockSourceGrid = sourceGrid;
    w.stockMenuItems.productInfo->setVisible(onProducts);
    w.stockMenuItems.lotInfo->setVisible(!onProducts);
    w.库存菜单->popup(globalPos);
}

void OpenProductMenu(MainWindow &w, const QPoint &globalPos)
{
    QueryStockDetail(w);
    openStockMenu(w, QStringLiteral("库存"), true, globalPos);
}

void OpenLotMenu(MainWindow &w, const QPoint &globalPos)
{
    openStockMenu(w, QStringLiteral("库存明细"), false, globalPos);
}

} // namespace

void connectStockHandlers(MainWindow &w)
{
    Grid *products = w.ui->表格_库存;
    Grid *lots = w.ui->表格_库存明细;
    QObject::connect(w.ui->库存_按钮_搜索, &QPushButton::clicked, &w, [&w] { QueryStock(w); });
    // The lot list follows the focused product, whether the focus moved by mouse or key.
    QObject::connect(products, &Grid::GridFocusChanged, &w, [&w] { QueryStockDetail(w); });
    QObject::connect(products, &Grid::GridLClickUp, &w, [&w] { QueryStockDetail(w); });
    QObject::connect(products, &Grid::GridRClickUp, &w,
                     [&w](int, int, const QPoint &pos) { OpenProductMenu(w, pos); });
    QObject::connect(lots, &Grid::GridRClickUp, &w,
                     [&w](int, int, const QPoint &pos) { OpenLotMenu(w, pos); });
    // A double-click sells; queued, so the sale window's loop does not run inside the click.
    QObject::connect(
        products, &Grid::GridDblClick, &w, [&w] { StartSaleFromProduct(w); }, Qt::QueuedConnection);
    QObject::connect(
        lots, &Grid::GridDblClick, &w, [&w] { StartSaleFromLot(w); }, Qt::QueuedConnection);
}

void ShowProductInfo(MainWindow &w)
{
    Grid &products = *w.ui->表格_库存;
    const std::optional<ProductRowKey> key = productRowKey(products, products.CellGetFocusJ(0));
    if (!key || !checkAdminRights(&w))
        return;
    // The lots with stock, or the oldest lot when every lot is sold out.
    db::RecordSet rows = queryLotsInStock(w.connection(), *key);
    if (rows.recordCount() == 0)
        rows = queryOldestLot(w.connection(), *key);
    QList<LotRowData> lots;
    for (bool more = rows.first(); more; more = rows.next())
        lots.append(lotFromRecord(rows));
    const QString text = productInfoText(lots);
    if (!text.isEmpty())
        dialogs().message(&w, text);
}

void ShowLotInfo(MainWindow &w)
{
    Grid &lots = *w.ui->表格_库存明细;
    const std::optional<LotRowData> lot = lotRowData(lots, lots.CellGetFocusJ(0));
    if (!lot || !checkAdminRights(&w))
        return;
    dialogs().message(&w, lotInfoText(*lot));
}

} // namespace mireva
