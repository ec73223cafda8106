/*
 * Decides whether the stock entry window may open and in which mode. The mode travels through
 * programState().stockEntryMode, which the window reads while it is open, so it is set before
 * loadModal.
 */
#include "stock/stock_entry.h"

#include "frame/program_frame.h"
#include "grid/grid.h"
#include "lists/list_cells.h"
#include "program/program_state.h"
#include "stock/stock_arrow.h"
#include "stock/stock_entry_window.h"
#include "stock/stock_page.h"
#include "stock/stock_rows.h"
#include "ui/dialogs.h"
#include "ui_stock_page.h"

namespace mireva {

void StartPurchase(StockPage &page)
{
    programState().stockEntryMode = QStringLiteral("添加");
    loadModal(new StockEntryWindow(page), page.frame().frameWindow());
}

void StartStockEdit(StockPage &page)
{
    const Grid &products = *page.ui->表格_库存;
    const Grid &lots = *page.ui->表格_库存明细;
    if (!productRowData(products, products.CellGetFocusJ(0)))
        return;
    // Just the caption and the totals row: the product has no lot to edit.
    if (lots.RowGetCount() == 2) {
        dialogs().message(page.frame().frameWindow(), QStringLiteral("请先进货！"));
        return;
    }
    // The mode stays set when one of the returns below is taken; StartPurchase stores its own
    // before it opens the window.
    programState().stockEntryMode = QStringLiteral("修改");
    if (programState().stockSourceGrid == QStringLiteral("库存") && lots.RowGetCount() > 3) {
        showMessagePointingAtLots(
            page, QStringLiteral("该商品有多条进货记录，请在下面库存明细表选择修改！"));
        return;
    }
    // Nothing to edit without a lot row in focus (the caption, the totals row).
    if (!lotRowData(lots, lots.CellGetFocusJ(0)))
        return;
    loadModal(new StockEntryWindow(page), page.frame().frameWindow());
}

} // namespace mireva
