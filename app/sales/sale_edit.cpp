#include "sales/sale_edit.h"

#include "grid/grid.h"
#include "main/main_window.h"
#include "sales/sale_changes.h"
#include "sales/sale_edit_window.h"
#include "sales/sales_fill.h"
#include "sales/sales_list.h"
#include "sales/sales_query.h"
#include "startup/program_state.h"
#include "stock/stock_list.h"
#include "ui/dialogs.h"
#include "ui_main_window.h"

#include <QPointer>

namespace mireva {

void OpenSaleEdit(MainWindow &w)
{
    const int row = w.ui->表格_销售明细->CellGetFocusJ(0);
    if (!saleRowData(*w.ui->表格_销售明细, row))
        return;
    loadModal(new SaleEditWindow(w, row), &w);
}

void DeleteSale(MainWindow &w)
{
    Grid &sales = *w.ui->表格_销售明细;
    const int row = sales.CellGetFocusJ(0);
    const std::optional<SaleRowData> sale = saleRowData(sales, row);
    if (!sale)
        return;
    const LoginState &login = loginState();
    if (login.userGroup != QStringLiteral("管理员") &&
        sales.CellGetValue(row, kSalesColUser) != login.userName) {
        dialogs().message(&w, QStringLiteral("无操作权限！"));
        return;
    }
    const QPointer<MainWindow> alive(&w);
    if (!dialogs().okCancel(&w, QStringLiteral("确认删除销售单号为：") +
                                    sales.CellGetValue(row, kSalesColNumber) +
                                    QStringLiteral(" 的记录？")) ||
        !alive)
        return;
    switch (returnSale(w.connection(), sale->id)) {
    case SaleChangeResult::Written:
        break;
    case SaleChangeResult::NoSuchSale:
        dialogs().message(&w, QStringLiteral("要删除的销售记录已不存在，未作删除！"));
        if (alive)
            QuerySales(w);
        return;
    case SaleChangeResult::WriteFailed:
        dialogs().message(&w, QStringLiteral("删除失败：数据库写入出错，销售记录和库存没有改变。"));
        return;
    }
    dialogs().message(&w, QStringLiteral("删除成功！"));
    if (!alive)
        return;
    SearchSales(w);
    QueryStock(w);
}

} // namespace mireva
