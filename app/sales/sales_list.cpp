/*
 * Connects the controls of the sales page to the list's query. salesFilterOf collects category,
 * debt choice, keyword and period from the widgets, and QuerySales passes the result to the
 * database and the grid. The widgets are the only store of the filter, so whoever changes one must
 * do so before calling QuerySales. Period tabs query at once, while a keyword search goes through
 * SearchSales, which selects the search tab first.
 */
#include "sales/sales_list.h"

#include "db/row_stream.h"
#include "frame/program_frame.h"
#include "grid/grid.h"
#include "program/program_state.h"
#include "sales/sale_edit.h"
#include "sales/sales_fill.h"
#include "sales/sales_page.h"
#include "ui/busy_cursor.h"
#include "ui_sales_page.h"

#include <QMenu>
#include <QSignalBlocker>

namespace mireva {

void InitSalesSearchDates(SalesPage &page)
{
    page.ui->销售明细_日期框1->setDate(loginState().operationDate);
    page.ui->销售明细_日期框2->setDate(loginState().operationDate);
}

SalesFilter salesFilterOf(SalesPage &page)
{
    Ui::SalesPage &ui = *page.ui;
    SalesFilter filter;
    filter.category = ui.标签_明细_分类->text();
    filter.debtFilter = ui.库存明细_组合框_欠款->currentIndex();
    filter.searchText = ui.销售明细_编辑框_关键词->text();
    const int tab = ui.销售明细_选择夹_时间段->currentIndex();
    filter.searching = tab == kSalesSearch;
    // Stays empty while the date box is unchecked, which tells salesDateRange that no dates were
    // chosen.
    std::optional<DateRange> searchDates;
    if (ui.销售明细_选择框_日期->isChecked())
        searchDates = DateRange{ui.销售明细_日期框1->date(), ui.销售明细_日期框2->date()};
    filter.dates = salesDateRange(tab, loginState().operationDate, searchDates);
    return filter;
}

void QuerySales(SalesPage &page)
{
    const BusyCursor busy;
    db::RowStream records = querySalesList(page.frame().connection(), salesFilterOf(page));
    fillSalesGrid(*page.ui->表格_销售明细, records);
}

void SearchSales(SalesPage &page)
{
    {
        // The blocker ends with the inner block, so the tab bar sends its signals again before the
        // query runs.
        const QSignalBlocker blocker(page.ui->销售明细_选择夹_时间段);
        page.ui->销售明细_选择夹_时间段->setCurrentIndex(kSalesSearch);
    }
    QuerySales(page);
}

void SalesRangeTabChanged(SalesPage &page, int tab)
{
    // Picking the search tab by hand does not query yet; the list keeps its rows until the search
    // button is clicked.
    if (tab != kSalesSearch)
        QuerySales(page);
}

void ToggleSalesDateRange(SalesPage &page)
{
    // The first box decides for both, so the two cannot drift apart.
    const bool enable = !page.ui->销售明细_日期框1->isEnabled();
    page.ui->销售明细_日期框1->setEnabled(enable);
    page.ui->销售明细_日期框2->setEnabled(enable);
}

void ShowSalesMenu(SalesPage &page, const QPoint &globalPos)
{
    page.销售菜单->popup(globalPos);
}

void connectSalesHandlers(SalesPage &page)
{
    Ui::SalesPage &ui = *page.ui;
    QObject::connect(ui.销售明细_按钮_搜索, &QPushButton::clicked, &page,
                     [&page] { SearchSales(page); });
    QObject::connect(ui.销售明细_选择夹_时间段, &QTabBar::currentChanged, &page,
                     [&page](int tab) { SalesRangeTabChanged(page, tab); });
    // clicked comes from the user's clicks and not from setChecked, so code that sets the box does
    // not flip the date boxes.
    QObject::connect(ui.销售明细_选择框_日期, &QCheckBox::clicked, &page,
                     [&page] { ToggleSalesDateRange(page); });
    QObject::connect(ui.表格_销售明细, &Grid::GridRClickUp, &page,
                     [&page](int, int, const QPoint &pos) { ShowSalesMenu(page, pos); });
    // The edit window is modal: it opens from the event loop, not inside the grid's own
    // mouse handling.
    QObject::connect(
        ui.表格_销售明细, &Grid::GridDblClick, &page, [&page](int, int) { OpenSaleEdit(page); },
        Qt::QueuedConnection);
}

} // namespace mireva
