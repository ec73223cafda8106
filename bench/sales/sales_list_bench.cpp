// The sales list's tab "全部" over a generated account set (200,000 sale rows; 2,000,000 with
// MIREVA_BENCH_LARGE set): the bare SQLite query of the list's SQL, each column read in its
// stored type, and the whole QuerySales, which streams the rows into the grid. The fill reports
// its time and, for its first run, the memory it keeps and its peak (see fill_memory.h).
#include "bare_query.h"
#include "bench_account_set.h"
#include "list_fill_timing.h"

#include "bench_program.h"
#include "grid/grid.h"
#include "program/program_state.h"
#include "sales/sales_list.h"
#include "sales/sales_page.h"
#include "sales/sales_query.h"
#include "sales/sales_ranges.h"
#include "stock/stock_page.h"
#include "ui_sales_page.h"
#include "ui_stock_page.h"

#include <QApplication>
#include <QSignalBlocker>
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

mireva::SalesFilter allTab()
{
    mireva::SalesFilter filter;
    filter.category = QStringLiteral("所有商品");
    return filter;
}

void SalesBareQuery(benchmark::State &state)
{
    const BenchAccountSet &set = benchAccountSet(int(state.range(0)));
    const mireva::SqlStatement st = mireva::salesListQuery(allTab());
    runBareQuery(state, set.path, st.sql, st.params);
    if (int(state.counters["rows"]) != set.saleRows)
        state.SkipWithError("wrong row count");
}
BENCHMARK(SalesBareQuery)->Apply(benchSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

// The main window with the sales page shown, on the tab "全部".
std::unique_ptr<BenchProgram> salesWindow(const QString &path)
{
    mireva::loginState().operationDate = QDate(2012, 10, 15);
    auto w = std::make_unique<BenchProgram>();
    if (!w->frame().connection().open(path))
        throw std::runtime_error("cannot open the account set");
    mireva::Grid &grid = *w->sales().ui->表格_销售明细;
    grid.ColumnSetCount(mireva::kSalesColumnCount);
    grid.RowSetCount(1);
    grid.GridSetDrawNumZero(true);
    {
        const QSignalBlocker quiet(w->sales().ui->销售明细_选择夹_时间段); // no fill yet
        w->sales().ui->销售明细_选择夹_时间段->setCurrentIndex(mireva::kSalesAll);
    }
    w->window()->show();
    w->showTabPage(1);
    QApplication::processEvents();
    return w;
}

void QuerySalesAllTab(benchmark::State &state)
{
    const BenchAccountSet &set = benchAccountSet(int(state.range(0)));
    auto w = salesWindow(set.path);
    mireva::Grid &grid = *w->sales().ui->表格_销售明细;
    timeListFill(state, grid, [&] { mireva::QuerySales(w->sales()); });
    if (grid.RowGetCount() != set.saleRows + 2)
        state.SkipWithError("wrong row count");
}
BENCHMARK(QuerySalesAllTab)->Apply(benchSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
