// The window "其它收支" on its tab "全部" over a generated account set of other income and
// expenses (100,000 entries; 1,000,000 with MIREVA_BENCH_LARGE set): the bare SQLite query of the
// list's SQL, each column read in its stored type, and the whole QueryIncomeExpenses, which
// streams the entries into the grid and adds the net total. The fill reports its time and, for its
// first run, the memory it keeps and its peak (see fill_memory.h).
#include "bare_query.h"
#include "bench_account_set.h"
#include "fill_memory.h"

#include "finance/income_list_window.h"
#include "finance/income_records.h"
#include "grid/grid.h"
#include "sales/sales_ranges.h"
#include "startup/program_state.h"

#include <QApplication>
#include <QSignalBlocker>
#include <QTabBar>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace mireva;

void IncomeBareQuery(benchmark::State &state)
{
    const SqlStatement st = incomeListQuery(IncomeFilter{});
    runBareQuery(state, benchIncomeAccountSet(int(state.range(0))), st.sql, st.params);
}
BENCHMARK(IncomeBareQuery)->Apply(benchSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

// The window as the navigation bar opens it, switched to the tab "全部" without a fill.
std::unique_ptr<IncomeListWindow> incomeWindow(const QString &path)
{
    qputenv("MIREVA_HOME", MIREVA_BENCH_PROGRAM_DIR); // the template
    loginState().accountSetPath = path;
    loginState().operationDate = QDate(2012, 10, 15);
    auto w = std::make_unique<IncomeListWindow>();
    w->onCreated();
    auto *tabs = w->findChild<QTabBar *>(QStringLiteral("其它收支_选择夹_时间段"));
    {
        const QSignalBlocker quiet(tabs);
        tabs->setCurrentIndex(kSalesAll);
    }
    w->show();
    QApplication::processEvents();
    return w;
}

void QueryIncomeFill(benchmark::State &state)
{
    auto w = incomeWindow(benchIncomeAccountSet(int(state.range(0))));
    Grid &grid = *w->findChild<Grid *>(QStringLiteral("其它收支_表格"));
    grid.RowSetCount(1);
    FillMemory memory;
    memory.start();
    w->QueryIncomeExpenses();
    QApplication::processEvents();
    memory.finish(state, grid.RowGetCount() - 2);
    for (auto _ : state) {
        w->QueryIncomeExpenses();
        QApplication::processEvents(); // the one repaint of the visible cells
    }
    state.counters["rows"] = grid.RowGetCount() - 2;
}
BENCHMARK(QueryIncomeFill)->Apply(benchSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
