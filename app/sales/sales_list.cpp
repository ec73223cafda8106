#include "sales/sales_list.h"

#include "db/row_stream.h"
#include "grid/grid.h"
#include "main/main_window.h"
#include "sales/sale_edit.h"
#include "sales/sales_fill.h"
#include "sales/sales_page.h"
#include "startup/program_state.h"
#include "ui/busy_cursor.h"
#include "ui_main_window.h"

#include <QMenu>
#include <QSignalBlocker>

namespace mireva {

void InitSalesSearchDates(MainWindow &w)
{
    w.ui->销售明细_日期框1->setDate(loginState().operationDate);
    w.ui->销售明细_日期框2->setDate(loginState().operationDate);
}

SalesFilter salesFilterOf(MainWindow &w)
{
    Ui::MainWindow &ui = *w.ui;
    SalesFilter filter;
    filter.category = ui.标签_明细_分类->text();
    filter.debtFilter = ui.库存明细_组合框_欠款->currentIndex();
    filter.searchText = ui.销售明细_编辑框_关键词->text();
    const int tab = ui.销售明细_选择夹_时间段->currentIndex();
    filter.searching = tab == kSalesSearch;
    std::optional<DateRange> searchDates;
    if (ui.销售明细_选择框_日期->isChecked())
        searchDates = DateRange{ui.销售明细_日期框1->date(), ui.销售明细_日期框2->date()};
    filter.dates = salesDateRange(tab, loginState().operationDate, searchDates);
    return filter;
}

void QuerySales(MainWindow &w)
{
    const BusyCursor busy;
    db::RowStream records = querySalesList(w.connection(), salesFilterOf(w));
    fillSalesGrid(*w.ui->表格_销售明细, records);
}

void SearchSales(MainWindow &w)
{
    {
        const QSignalBlocker blocker(w.ui->销售明细_选择夹_时间段);
        w.ui->销售明细_选择夹_时间段->setCurrentIndex(kSalesSearch);
    }
    QuerySales(w);
}

void SalesRangeTabChanged(MainWindow &w, int tab)
{
    if (tab != kSalesSearch)
        QuerySales(w);
}

void ToggleSalesDateRange(MainWindow &w)
{
    const bool enable = !w.ui->销售明细_日期框1->isEnabled();
    w.ui->销售明细_日期框1->setEnabled(enable);
    w.ui->销售明细_日期框2->setEnabled(enable);
}

void ShowSalesMenu(MainWindow &w, const QPoint &globalPos)
{
    w.销售菜单->popup(globalPos);
}

void connectSalesHandlers(MainWindow &w)
{
    Ui::MainWindow &ui = *w.ui;
    QObject::connect(ui.销售明细_按钮_搜索, &QPushButton::clicked, &w, [&w] { SearchSales(w); });
    QObject::connect(ui.销售明细_选择夹_时间段, &QTabBar::currentChanged, &w,
                     [&w](int tab) { SalesRangeTabChanged(w, tab); });
    QObject::connect(ui.销售明细_选择框_日期, &QCheckBox::clicked, &w,
                     [&w] { ToggleSalesDateRange(w); });
    QObject::connect(ui.表格_销售明细, &Grid::GridRClickUp, &w,
                     [&w](int, int, const QPoint &pos) { ShowSalesMenu(w, pos); });
    // The edit window is modal: it opens from the event loop, not inside the grid's own
    // mouse handling.
    QObject::connect(
        ui.表格_销售明细, &Grid::GridDblClick, &w, [&w](int, int) { OpenSaleEdit(w); },
        Qt::QueuedConnection);
}

} // namespace mireva
