// The window "其它收支" on its tab "全部" over a generated account set of other income and
// expenses (100,000 entries; 1,000,000 with MIREVA_BENCH_LARGE set): the bare SQLite query of the
// list's SQL, each column read in its stored type, and the whole QueryIncomeExpenses, which
// streams the entries into the grid and adds the net total. The fill reports its time and, for its
// first run, the memory it keeps and its peak (see fill_memory.h).
#include "bare_query.h"
#include "bench_account_set.h"
#include "list_fill_timing.h"

#include "finance/income_list_window.h"
#include "finance/income_records.h"
#include "grid/grid.h"
#include "sales/sales_ranges.h"

#include <QSignalBlocker>
#include <QTabBar>
#include <benchmark/benchmark.h>

namespace {

using namespace mireva;

void IncomeBareQuery(benchmark::State &state)
{
    const SqlStatement st = incomeListQuery(IncomeFilter{});
    runBareQuery(state, benchIncomeAccountSet(int(state.range(0))), st.sql, st.params);
}
BENCHMARK(IncomeBareQuery)->Apply(benchSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

void QueryIncomeFill(benchmark::State &state)
{
    auto w = openListWindow<IncomeListWindow>(benchIncomeAccountSet(int(state.range(0))),
                                              MIREVA_BENCH_PROGRAM_DIR);
    {
        // The tab "全部", without its fill.
        auto *tabs = w->findChild<QTabBar *>(QStringLiteral("其它收支_选择夹_时间段"));
        const QSignalBlocker quiet(tabs);
        tabs->setCurrentIndex(kSalesAll);
    }
    Grid &grid = *w->findChild<Grid *>(QStringLiteral("其它收支_表格"));
    grid.RowSetCount(1);
    timeListFill(state, grid, [&] { w->QueryIncomeExpenses(); });
}
BENCHMARK(QueryIncomeFill)->Apply(benchSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
