// The print preview of the window "汇总统计" with its whole list (22,502 products at the small
// size, about 3,600 pages; 225,001 products with MIREVA_BENCH_LARGE set), opened through the
// window's print item as a user opens it. Each run waits for the first page to show
// ("first_page_ms", the goal is under 1,000), then pages forward ten times and back ten times
// ("step_ms" a page), zooms in twice and fits the width, and closes the preview. The first run
// also measures the memory: "peak_MB" the highest resident memory while the preview is open,
// "kept_MB" what is left in use after it closed (see fill_memory.h). "painted" and "kept" are the
// pages painted and the page pictures held when it closes.
//
// SalesPreview does the same for the sales list on the tab "全部" (200,000 sale rows;
// 2,000,000 with MIREVA_BENCH_LARGE set), opened through its menu item.
//
// LongGridPreview does the same on a bare grid of 200,000 rows (2,000,000 with
// MIREVA_BENCH_LARGE set) of six columns, as long as the longest list, the sales list, gets, and
// wider than a page, which its print setup fits to the page width.
//
// SummaryPrintPdf prints the whole of 汇总统计 to a PDF file, as the preview's print does
// ("page_ms" a page): how long a print runs, which shows its progress after a second.
//
// QtPreviewAllPages is the preview as Qt's own preview widget makes it, which paints every page
// before it shows (small size only; it takes tens of seconds and holds every page).
#include "bench_account_set.h"
#include "fill_memory.h"
#include "list_fill_timing.h"
#include "sales_window.h"

#include "grid/grid.h"
#include "grid/grid_print.h"
#include "grid/preview_view.h"
#include "grid/print_preview.h"
#include "grid_templates.h"
#include "griddoc/print_setup.h"
#include "lists/list_output.h"
#include "reports/summary_window.h"
#include "sales/sales_list.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <functional>

namespace {

using namespace mireva;

struct Seen {
    double firstPageMs = 0;
    double stepMs = 0;
    int pages = 0;
    int painted = 0;
    int kept = 0;
};

// Runs `open`, which shows a modal window and returns once it is closed; `act` is called with
// that window from the event loop until it gives true, and then the window is closed.
void onModal(const std::function<void()> &open, const std::function<bool(QWidget *)> &act)
{
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && act(modal)) {
            poll.stop();
            modal->close();
        }
    });
    poll.start();
    open();
    poll.stop();
    QApplication::processEvents();
}

double elapsedMs(const QElapsedTimer &clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

Seen lookThrough(const std::function<void()> &open)
{
    Seen seen;
    QElapsedTimer clock;
    clock.start();
    onModal(open, [&](QWidget *modal) {
        auto *preview = qobject_cast<PrintPreview *>(modal);
        if (!preview || preview->view().paintedPages() == 0)
            return false;
        seen.firstPageMs = elapsedMs(clock);
        PreviewView &view = preview->view();
        QAction *next = preview->findChild<QAction *>(QStringLiteral("nextPageAction"));
        QAction *back = preview->findChild<QAction *>(QStringLiteral("prevPageAction"));
        QElapsedTimer steps;
        steps.start();
        for (QAction *step : {next, back}) {
            for (int i = 0; i < 10; ++i) {
                step->trigger();
                view.viewport()->repaint();
            }
        }
        seen.stepMs = elapsedMs(steps) / 20;
        view.zoomIn();
        view.viewport()->repaint();
        view.zoomIn();
        view.viewport()->repaint();
        view.setFit(PreviewView::Fit::Width);
        view.viewport()->repaint();
        seen.pages = preview->pageCount();
        seen.painted = view.paintedPages();
        seen.kept = view.keptPages();
        return true;
    });
    return seen;
}

std::unique_ptr<SummaryWindow> filledSummary(int size)
{
    auto w = openListWindow<SummaryWindow>(benchAccountSet(size).path, MIREVA_BENCH_PROGRAM_DIR,
                                           QStringList{});
    w->QuerySummary();
    QApplication::processEvents();
    return w;
}

void reportSeen(benchmark::State &state, const Seen &first, double firstPageTotal, double stepTotal,
                int runs)
{
    state.counters["first_page_ms"] = runs > 0 ? firstPageTotal / runs : 0;
    state.counters["step_ms"] = runs > 0 ? stepTotal / runs : 0;
    state.counters["pages"] = first.pages;
    state.counters["painted"] = first.painted;
    state.counters["kept"] = first.kept;
}

// Runs the preview that `open` opens: the first run for its memory, the others for the time to
// the first page and a page step.
void timePreview(benchmark::State &state, const std::function<void()> &open)
{
    FillMemory memory;
    memory.start();
    const Seen first = lookThrough(open);
    memory.finish(state, 0);
    double firstPage = 0, step = 0;
    int runs = 0;
    for (auto _ : state) {
        const Seen seen = lookThrough(open);
        firstPage += seen.firstPageMs;
        step += seen.stepMs;
        ++runs;
    }
    reportSeen(state, first, firstPage, step, runs);
}

void SummaryPreview(benchmark::State &state)
{
    auto w = filledSummary(int(state.range(0)));
    Grid &grid = *w->window()->findChild<Grid *>(QStringLiteral("表格1"));
    timePreview(state, [&w] { w->PrintSummary(); });
    state.counters["rows"] = grid.RowGetCount() - 2;
}
BENCHMARK(SummaryPreview)->Apply(benchSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

void SalesPreview(benchmark::State &state)
{
    const BenchAccountSet &set = benchAccountSet(int(state.range(0)));
    QTemporaryDir templates;
    templates::writeTemplates(QStringLiteral(MIREVA_TEMPLATE_SOURCE_DIR), templates.path());
    auto w = salesWindow(set.path, templates.path());
    QuerySales(w->sales());
    QApplication::processEvents();
    timePreview(state, [&w] { w->sales().menuItems.printList->trigger(); });
    state.counters["rows"] = w->sales().ui->表格_销售明细->RowGetCount() - 2;
}
BENCHMARK(SalesPreview)->Apply(benchSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

void LongGridPreview(benchmark::State &state)
{
    const int rows = state.range(0) == 0 ? 200000 : 2000000;
    Grid grid;
    grid.ColumnSetCount(6);
    grid.RowSetCount(rows + 1);
    for (int c = 0; c < 6; ++c) {
        grid.CellSetValue(0, c, QStringLiteral("列%1").arg(c));
        grid.ColumnSetWidth(c, 160);
    }
    grid.printSetup().layout[4] = 1; // fit to the page width
    for (int r = 1; r <= rows; ++r) {
        grid.CellSetValue(r, 0, QStringLiteral("2012-%1").arg(r));
        grid.CellSetValue(r, 1, QStringLiteral("商品%1号").arg(r % 9973));
        for (int c = 2; c < 6; ++c)
            grid.CellSetValueEx(r, c, r * 0.37 + c);
    }
    grid.show();
    QApplication::processEvents();
    timePreview(state, [&grid] { printList(grid, true); });
    state.counters["rows"] = rows;
}
BENCHMARK(LongGridPreview)->Apply(benchSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

void SummaryPrintPdf(benchmark::State &state)
{
    auto w = filledSummary(int(state.range(0)));
    Grid &grid = *w->window()->findChild<Grid *>(QStringLiteral("表格1"));
    grid.PRTSetPrintVirtualLine(true);
    QTemporaryDir folder;
    int pages = 0;
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state)
        pages = printGridToPdf(grid, folder.filePath(QStringLiteral("汇总.pdf")));
    state.counters["pages"] = pages;
    state.counters["page_ms"] =
        pages > 0 ? elapsedMs(clock) / double(state.iterations()) / pages : 0;
    state.counters["rows"] = grid.RowGetCount() - 2;
}
BENCHMARK(SummaryPrintPdf)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void QtPreviewAllPages(benchmark::State &state)
{
    auto w = filledSummary(0);
    Grid &grid = *w->window()->findChild<Grid *>(QStringLiteral("表格1"));
    grid.PRTSetPrintVirtualLine(true);
    FillMemory memory;
    memory.start();
    Seen seen;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QPrinter printer(QPrinter::HighResolution);
        applyPrintSetup(grid, printer);
        QPrintPreviewDialog dialog(&printer, w->window());
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                         [&grid](QPrinter *target) { printGrid(grid, *target); });
        onModal([&dialog] { dialog.exec(); },
                [&](QWidget *modal) {
                    seen.firstPageMs = elapsedMs(clock);
                    if (auto *pages = modal->findChild<QPrintPreviewWidget *>())
                        seen.pages = pages->pageCount();
                    return true;
                });
    }
    memory.finish(state, 0);
    reportSeen(state, seen, seen.firstPageMs, 0, 1);
    state.counters["rows"] = grid.RowGetCount() - 2;
}
BENCHMARK(QtPreviewAllPages)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
