/*
 * Deletes the focused lot after a confirmation, provided nothing was sold from it, and then
 * refreshes the category list and the stock lists. Each refusal returns before anything is
 * changed.
 */
#include "frame/program_frame.h"
#include "grid/grid.h"
#include "program/program_state.h"
#include "stock/stock_arrow.h"
#include "stock/stock_list.h"
#include "stock/stock_page.h"
#include "stock/stock_queries.h"
#include "stock/stock_rows.h"
#include "ui/dialogs.h"
#include "ui_stock_page.h"

#include <QPointer>

namespace mireva {

void DeleteStockLot(StockPage &page)
{
    Grid &lots = *page.ui->表格_库存明细;
    const std::optional<LotRowData> lot = lotRowData(lots, lots.CellGetFocusJ(0));
    if (!lot)
        return;
    // Two of the list's rows are not lots, the caption and the totals row, so more than 3 rows
    // means several lots. Coming from the product list, the user has not yet said which one is
    // meant.
    if (programState().stockSourceGrid == QStringLiteral("库存") && lots.RowGetCount() > 3) {
        showMessagePointingAtLots(
            page, QStringLiteral("该商品有多条进货记录，请在下面库存明细表选择删除！"));
        return;
    }
    const QPointer<StockPage> alive(&page);
    if (!dialogs().okCancel(page.frame().frameWindow(), QStringLiteral("确认删除该记录？")) ||
        !alive)
        return;
    db::Connection &connection = page.frame().connection();
    if (lotHasSales(connection, lot->id)) {
        dialogs().message(page.frame().frameWindow(),
                          QStringLiteral("该商品已销售，不能删除该库存记录！"));
        return;
    }
    if (!deleteUnsoldLot(connection, lot->id)) {
        dialogs().message(page.frame().frameWindow(),
                          QStringLiteral("删除失败，该库存记录未能从数据库删除！"));
        return;
    }
    FillCategoryList(page);
    QueryStock(page);
}

} // namespace mireva
