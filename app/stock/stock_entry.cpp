#include "stock/stock_entry.h"

#include "grid/grid.h"
#include "lists/list_cells.h"
#include "main/main_window.h"
#include "startup/program_state.h"
#include "stock/stock_arrow.h"
#include "stock/stock_entry_window.h"
#include "stock/stock_rows.h"
#include "ui/dialogs.h"
#include "ui_main_window.h"

namespace mireva {

void StartPurchase(MainWindow &w)
{
    programState().stockEntryMode = QStringLiteral("添加");
    loadModal(new StockEntryWindow(w), &w);
}

void StartStockEdit(MainWindow &w)
{
    const Grid &products = *w.ui->表格_库存;
    const Grid &lots = *w.ui->表格_库存明细;
    if (!productRowData(products, products.CellGetFocusJ(0)))
        return;
    if (lots.RowGetCount() == 2) {
        dialogs().message(&w, QStringLiteral("请先进货！"));
        return;
    }
    programState().stockEntryMode = QStringLiteral("修改");
    if (programState().stockSourceGrid == QStringLiteral("库存") && lots.RowGetCount() > 3) {
        showMessagePointingAtLots(
            w, QStringLiteral("该商品有多条进货记录，请在下面库存明细表选择修改！"));
        return;
    }
    // Nothing to edit without a lot row in focus (the caption, the totals row).
    if (!lotRowData(lots, lots.CellGetFocusJ(0)))
        return;
    loadModal(new StockEntryWindow(w), &w);
}

} // namespace mireva
