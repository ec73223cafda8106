// The sales list's workbook export over a generated account set (200,000 sale rows; 2,000,000
// with MIREVA_BENCH_LARGE set), against the fill of that list by QuerySales on the tab "全部".
// The export reports the time of one fill before it ("fill_ms"), its own time over that
// ("export_per_fill", the goal is at most 3) and the process's peak memory ("peak_rss_MB", the
// goal is under 400 with the filled list). Run one benchmark at a time (--benchmark_filter) for
// a clean peak.
#include "bench_account_set.h"
#include "peak_memory.h"
#include "sales_window.h"

#include "grid/grid.h"
#include "grid_templates.h"
#include "sales/sales_list.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

double fillMilliseconds(mireva::MainWindow &w)
{
    QElapsedTimer timer;
    timer.start();
    mireva::QuerySales(w);
    QApplication::processEvents();
    return double(timer.nsecsElapsed()) / 1e6;
}

void SalesListFill(benchmark::State &state)
{
    const BenchAccountSet &set = benchAccountSet(int(state.range(0)));
    QTemporaryDir templates;
    mireva::templates::writeTemplates(QStringLiteral(MIREVA_TEMPLATE_SOURCE_DIR), templates.path());
    auto w = salesWindow(set.path, templates.path());
    for (auto _ : state)
        fillMilliseconds(*w);
    if (w->ui->表格_销售明细->RowGetCount() != set.saleRows + 2)
        state.SkipWithError("wrong row count");
    reportPeakMemory(state);
    state.counters["rows"] = set.saleRows;
}
BENCHMARK(SalesListFill)->Apply(benchSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

void SalesListExport(benchmark::State &state)
{
    const BenchAccountSet &set = benchAccountSet(int(state.range(0)));
    QTemporaryDir folder;
    mireva::templates::writeTemplates(QStringLiteral(MIREVA_TEMPLATE_SOURCE_DIR), folder.path());
    auto w = salesWindow(set.path, folder.path());
    mireva::Grid &grid = *w->ui->表格_销售明细;
    fillMilliseconds(*w); // warm, as the fill benchmark's later runs are
    const double fill = fillMilliseconds(*w);
    if (grid.RowGetCount() != set.saleRows + 2)
        state.SkipWithError("wrong row count");
    grid.GridSetSaveExcelFlags(1);
    const QString path = folder.filePath(QStringLiteral("销售.xlsx"));
    double exported = 0;
    int runs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (!grid.GridSaveExcelFileForOle(path, QString()))
            state.SkipWithError("the workbook was not written");
        exported += double(timer.nsecsElapsed()) / 1e6;
        ++runs;
    }
    reportPeakMemory(state);
    state.counters["rows"] = set.saleRows;
    state.counters["fill_ms"] = fill;
    state.counters["export_per_fill"] = runs > 0 ? exported / runs / fill : 0;
    state.counters["file_MB"] = double(QFileInfo(path).size()) / (1024 * 1024);
}
BENCHMARK(SalesListExport)->Apply(benchSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
