// The windows "汇总统计" and "进货明细" over a generated account set (100,000 lots and 200,000
// sale rows; ten times as many with MIREVA_BENCH_LARGE set), with no filter: the bare SQLite
// query of each list's SQL, each column read in its stored type, and the whole QuerySummary or
// QueryPurchaseDetail, which streams the rows into the grid and adds the totals row. Each fill
// reports its time and, for its first run, the memory it keeps and its peak (see fill_memory.h).
#include "bare_query.h"
#include "bench_account_set.h"
#include "fill_memory.h"

#include "grid/grid.h"
#include "reports/purchase_detail_list.h"
#include "reports/purchase_detail_window.h"
#include "reports/summary_list.h"
#include "reports/summary_window.h"
#include "startup/program_state.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace mireva;

// A report window on an account set, as the navigation bar opens it.
template <class W> std::unique_ptr<W> openWindow(const QString &path)
{
    qputenv("MIREVA_HOME", MIREVA_BENCH_PROGRAM_DIR); // the templates
    loginState().accountSetPath = path;
    loginState().operationDate = QDate(2012, 10, 15);
    auto w = std::make_unique<W>(QStringList{});
    w->onCreated();
    w->show();
    QApplication::processEvents();
    return w;
}

// Times the window's query, after one run that measures the memory.
template <class W> void runFill(benchmark::State &state, void (W::*query)())
{
    const BenchAccountSet &set = benchAccountSet(int(state.range(0)));
    auto w = openWindow<W>(set.path);
    Grid &grid = *w->template findChild<Grid *>(QStringLiteral("表格1"));
    grid.RowSetCount(1);
    FillMemory memory;
    memory.start();
    (w.get()->*query)();
    QApplication::processEvents();
    memory.finish(state, grid.RowGetCount() - 2);
    for (auto _ : state) {
        (w.get()->*query)();
        QApplication::processEvents(); // the one repaint of the visible cells
    }
    state.counters["rows"] = grid.RowGetCount() - 2;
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
