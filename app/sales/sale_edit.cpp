/*
 * Acts on the focused row of the sales list, either opening the edit window or deleting the sale
 * through returnSale. Both functions stop silently when saleRowData finds no sale in the row. A
 * deletion passes a permission check and a confirmation before the write, and the lists are
 * queried again afterwards so that they match the database.
 */
#include "sales/sale_edit.h"

#include "frame/program_frame.h"
#include "grid/grid.h"
#include "program/program_state.h"
#include "sales/sale_changes.h"
#include "sales/sale_edit_window.h"
#include "sales/sales_fill.h"
#include "sales/sales_list.h"
#include "sales/sales_page.h"
#include "sales/sales_query.h"
#include "stock/stock_list.h"
#include "ui/dialogs.h"
#include "ui_sales_page.h"

#include <QPointer>

namespace mireva {

void OpenSaleEdit(SalesPage &page)
{
    const int row = page.ui->表格_销售明细->CellGetFocusJ(0);
    if (!saleRowData(*page.ui->表格_销售明细, row))
        return;
    loadModal(new SaleEditWindow(page, row), page.frame().frameWindow());
}

void DeleteSale(SalesPage &page)
{
    Grid &sales = *page.ui->表格_销售明细;
    const int row = sales.CellGetFocusJ(0);
    const std::optional<SaleRowData> sale = saleRowData(sales, row);
    if (!sale)
        return;
    const LoginState &login = loginState();
    // Users outside the group 管理员 can delete a sale only when the focused row's user column holds
    // their own name.
    if (login.userGroup != QStringLiteral("管理员") &&
        sales.CellGetValue(row, kSalesColUser) != login.userName) {
        dialogs().message(page.frame().frameWindow(), QStringLiteral("无操作权限！"));
        return;
    }
    // The page may be destroyed while a dialog is open. The QPointer then turns null, whereas the
    // reference would dangle, so it is tested before the page is used again.
    const QPointer<SalesPage> alive(&page);
    if (!dialogs().okCancel(page.frame().frameWindow(),
                            QStringLiteral("确认删除销售单号为：") +
                                sales.CellGetValue(row, kSalesColNumber) +
                                QStringLiteral(" 的记录？")) ||
        !alive)
        return;
    switch (returnSale(page.frame().connection(), sale->id)) {
    case SaleChangeResult::Written:
        break;
    case SaleChangeResult::NoSuchSale:
        dialogs().message(page.frame().frameWindow(),
                          QStringLiteral("要删除的销售记录已不存在，未作删除！"));
        if (alive)
            QuerySales(page);
        return;
    case SaleChangeResult::WriteFailed:
        dialogs().message(page.frame().frameWindow(),
                          QStringLiteral("删除失败：数据库写入出错，销售记录和库存没有改变。"));
        return;
    }
    dialogs().message(page.frame().frameWindow(), QStringLiteral("删除成功！"));
    if (!alive)
        return;
    SearchSales(page);
    // The returned quantities went back into the lots, so the stock page is refreshed too.
    QueryStock(page.stockPage());
}

} // namespace mireva
