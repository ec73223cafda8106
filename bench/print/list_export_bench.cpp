// The sales list's workbook export over a generated account set (200,000 sale rows; 2,000,000
// with MIREVA_BENCH_LARGE set), against the fill of that list by QuerySales on the tab "全部".
// The export reports the time of one fill before it ("fill_ms"), its own time over that
// ("export_per_fill", the goal is at most 3) and the process's peak memory ("peak_rss_MB", the
// goal is under 400 with the filled list). Run one benchmark at a time (--benchmark_filter) for
// a clean peak. SalesExportLibraryAlone feeds the same cells to the library directly: the
// export's baseline.
#include "bench_account_set.h"
#include "peak_memory.h"
#include "sales_window.h"

#include "grid/grid.h"
#include "grid/workbook_export.h"
#include "grid_templates.h"
#include "sales/sales_list.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

double fillMilliseconds(BenchProgram &w)
{
    QElapsedTimer timer;
    timer.start();
    mireva::QuerySales(w.sales());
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
    if (w->sales().ui->表格_销售明细->RowGetCount() != set.saleRows + 2)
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
    mireva::Grid &grid = *w->sales().ui->表格_销售明细;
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
        // With a progress, as the program exports: the compression on a worker thread.
        if (!grid.GridSaveExcelFileForOle(path, QString(), [](int, int) { return true; }))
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

// The same cells fed to libxlsxwriter directly, as the baseline of the export: the values of the
// shown columns (numbers as numbers, texts as UTF-8), bold captions, the number formats and text
// colours, the column widths and the merged blocks; read from the filled list before the timing.
struct LibraryCell {
    lxw_row_t row;
    lxw_col_t col;
    bool number;
    double value;
    std::string text;
    std::size_t look;
};
struct LibraryLook {
    bool bold;
    int decimals; // -1: general
    qint64 color; // -1: the default
    bool operator==(const LibraryLook &) const = default;
};

void SalesExportLibraryAlone(benchmark::State &state)
{
    const BenchAccountSet &set = benchAccountSet(int(state.range(0)));
    QTemporaryDir folder;
    mireva::templates::writeTemplates(QStringLiteral(MIREVA_TEMPLATE_SOURCE_DIR), folder.path());
    auto w = salesWindow(set.path, folder.path());
    fillMilliseconds(*w);
    const mireva::GridModel &model = w->sales().ui->表格_销售明细->model();
    std::vector<double> widths;
    std::vector<int> sheetColumn(std::size_t(model.columnCount()), -1);
    for (int c = 0; c < model.columnCount(); ++c) {
        if (model.columnWidths().size(c) <= 0)
            continue;
        sheetColumn[std::size_t(c)] = int(widths.size());
        widths.push_back(mireva::workbookColumnWidth(model.columnWidths().size(c)));
    }
    std::vector<LibraryLook> looks;
    std::vector<LibraryCell> cells;
    std::vector<QRect> merges; // in sheet columns
    for (int r = 0; r < model.rowCount(); ++r) {
        for (int c = 0; c < model.columnCount(); ++c) {
            const QRect block = model.mergedBlock(r, c);
            if (sheetColumn[std::size_t(c)] >= 0 && block.topLeft() == QPoint(c, r) &&
                block.height() > 1)
                merges.push_back(QRect(sheetColumn[std::size_t(c)], r, 1, block.height()));
            const QString shown = model.displayText(r, c);
            if (sheetColumn[std::size_t(c)] < 0 || block.topLeft() != QPoint(c, r) ||
                shown.isEmpty())
                continue;
            const bool number = model.kind(r, c) == mireva::GridModel::CellKind::Number;
            const mireva::TextFormat format = model.format(r, c);
            const auto color = model.style(r, c).textColor;
            const LibraryLook look{
                r < model.fixedRows(),
                number && format.dataType == mireva::TextFormat::DataType::Numeric ? format.decimals
                                                                                   : -1,
                color ? qint64(*color & 0xFFFFFF) : -1};
            auto known = std::find(looks.begin(), looks.end(), look);
            if (known == looks.end())
                known = looks.insert(looks.end(), look);
            cells.push_back({lxw_row_t(r), lxw_col_t(sheetColumn[std::size_t(c)]), number,
                             number ? model.number(r, c) : 0,
                             number ? std::string() : model.text(r, c).toStdString(),
                             std::size_t(known - looks.begin())});
        }
    }
    const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("直接.xlsx")));
    for (auto _ : state) {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        options.use_zip64 = LXW_TRUE;
        lxw_workbook *book = workbook_new_opt(path.constData(), &options);
        lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
        std::vector<lxw_format *> formats;
        for (const LibraryLook &look : looks) {
            // A plain cell gets no format, as in the export.
            if (!look.bold && look.decimals < 0 && look.color < 0) {
                formats.push_back(nullptr);
                continue;
            }
            lxw_format *format = workbook_add_format(book);
            if (look.bold)
                format_set_bold(format);
            if (look.decimals >= 0)
                format_set_num_format(
                    format, look.decimals == 0
                                ? "0"
                                : ("0." + std::string(std::size_t(look.decimals), '0')).c_str());
            if (look.color >= 0)
                format_set_font_color(format, lxw_color_t(look.color));
            formats.push_back(format);
        }
        for (std::size_t c = 0; c < widths.size(); ++c)
            worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), widths[c], nullptr);
        for (const LibraryCell &cell : cells) {
            if (cell.number)
                worksheet_write_number(sheet, cell.row, cell.col, cell.value, formats[cell.look]);
            else
                worksheet_write_string(sheet, cell.row, cell.col, cell.text.c_str(),
                                       formats[cell.look]);
        }
        for (const QRect &block : merges)
            mireva::addRowByRowMerge(sheet, block.top(), block.bottom(), block.left(),
                                     block.left());
        if (workbook_close(book) != LXW_NO_ERROR)
            state.SkipWithError("the workbook was not written");
    }
    state.counters["rows"] = set.saleRows;
}
BENCHMARK(SalesExportLibraryAlone)->Apply(benchSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
