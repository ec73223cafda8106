// The windows "汇总统计" and "进货明细" over a generated account set (100,000 lots and 200,000
// sale rows; ten times as many with MIREVA_BENCH_LARGE set), with no filter: the bare SQLite
// query of each list's SQL, each column read in its stored type, and the whole QuerySummary or
// QueryPurchaseDetail, which streams the rows into the grid and adds the totals row. Each fill
// reports its time and, for its first run, the memory it keeps and its peak (see fill_memory.h).
#include "bare_query.h"
#include "bench_account_set.h"
#include "list_fill_timing.h"

#include "grid/grid.h"
#include "reports/purchase_detail_list.h"
#include "reports/purchase_detail_window.h"
#include "reports/summary_list.h"
#include "reports/summary_window.h"

#include <benchmark/benchmark.h>

namespace {

using namespace mireva;

// Times the window's query on a window opened as the navigation bar opens it.
template <class W> void runFill(benchmark::State &state, void (W::*query)())
{
    auto w = openListWindow<W>(benchAccountSet(int(state.range(0))).path, MIREVA_BENCH_PROGRAM_DIR,
                               QStringList{});
    Grid &grid = *w->template findChild<Grid *>(QStringLiteral("表格1"));
    grid.RowSetCount(1);
    timeListFill(state, grid, [&] { (w.get()->*query)(); });
}

void SummaryBareQuery(benchmark::State &state)
{
    const ReportStatement st = summaryStatement({});
    runBareQuery(state, benchAccountSet(int(state.range(0))).path, st.sql, st.params);
}
BENCHMARK(SummaryBareQuery)->Apply(benchSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

void QuerySummaryFill(benchmark::State &state)
{
    runFill(state, &SummaryWindow::QuerySummary);
}
BENCHMARK(QuerySummaryFill)->Apply(benchSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

void PurchaseDetailBareQuery(benchmark::State &state)
{
    const ReportStatement st = purchaseDetailStatement({});
    runBareQuery(state, benchAccountSet(int(state.range(0))).path, st.sql, st.params);
}
BENCHMARK(PurchaseDetailBareQuery)->Apply(benchSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

void QueryPurchaseDetailFill(benchmark::State &state)
{
    runFill(state, &PurchaseDetailWindow::QueryPurchaseDetail);
}
BENCHMARK(QueryPurchaseDetailFill)->Apply(benchSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
