// The stock import of a shop's workbook (50,000 rows; 250,000 with MIREVA_BENCH_LARGE), each
// part against its floor:
//   ImportWhole       the whole routine: the workbook read into the grid, the rows without a
//                     code dropped, the rows checked and written (with the window's progress
//                     callback); its floor is BareScan + BareInsert. Also its peak memory.
//   WorkbookParse     the workbook read into a sheet; its floor is BareScan (libzip unzip and a
//                     bare QXmlStreamReader scan of the same parts). Also the bytes a row of the
//                     parsed sheet holds.
//   ReadIntoGrid      the read and the fill of the grid (GridImportExcelFileForOle).
//   ImportLots        the write of the loaded grid's rows; its floor is BareInsert (one prepared
//                     insert in one transaction, each column bound in its stored type), which it
//                     also times before each run for the ratio "ratio_to_bare".
#include "fill_memory.h"
#include "import_workbook.h"

#include "bench_account_set.h"
#include "grid/grid.h"
#include "grid/workbook_reader.h"
#include "stock/import_rows.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace mireva;

QString freshAccountSet(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("导入.mdb"));
    writeFreshAccountSet(path);
    return path;
}

// The grid as the import window holds it after loading the workbook.
bool loadWorkbook(Grid &grid, const QString &path)
{
    if (!grid.GridImportExcelFileForOle(path, QString(), 1))
        return false;
    grid.CellSetDateType(1, 15, 1);
    dropRowsWithoutCode(grid);
    return true;
}

// The import window's checks and write, with its progress callback.
int checkAndWrite(db::Connection &connection, const Grid &grid)
{
    if (firstNegativeQuantityRow(grid) >= 0 || firstTooLargeNumberRow(grid) >= 0)
        return -1;
    const int rows = grid.RowGetCount() - kFirstImportRow;
    const int step = std::max(1, rows / 100);
    int shown = 0;
    return importLots(connection, grid, [&](int written) {
        if (written % step == 0 || written == rows)
            shown = written;
    });
}

void BareScan(benchmark::State &state)
{
    const QString &path = importWorkbookOf(int(state.range(0)));
    qint64 tokens = 0;
    for (auto _ : state)
        bareScanSeconds(path, &tokens);
    state.counters["rows"] = importRows(int(state.range(0)));
    state.counters["tokens"] = double(tokens);
}
BENCHMARK(BareScan)->Apply(benchSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BareInsert(benchmark::State &state)
{
    const std::vector<ImportLot> &lots = importLotsOf(int(state.range(0)));
    QTemporaryDir dir;
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = freshAccountSet(dir);
        state.ResumeTiming();
        bareInsertSeconds(path, lots);
    }
    state.counters["rows"] = double(lots.size());
}
BENCHMARK(BareInsert)->Apply(benchSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

void WorkbookParse(benchmark::State &state)
{
    const QString &path = importWorkbookOf(int(state.range(0)));
    const int rows = importRows(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        FillMemory memory;
        memory.start();
        state.ResumeTiming();
        const SheetReadResult result = readWorkbookSheet(path, 1);
        state.PauseTiming();
        if (!result.ok() || result.sheet.rowCount != rows + 1)
            state.SkipWithError("read failed");
        memory.finish(state, rows); // kept_bytes_per_row: what the parsed sheet holds
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(WorkbookParse)->Apply(benchSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

void ReadIntoGrid(benchmark::State &state)
{
    const QString &path = importWorkbookOf(int(state.range(0)));
    Grid grid;
    for (auto _ : state) {
        if (!grid.GridImportExcelFileForOle(path, QString(), 1))
            state.SkipWithError("read failed");
    }
    state.counters["rows"] = grid.RowGetCount() - 2;
}
BENCHMARK(ReadIntoGrid)->Apply(benchSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

void ImportLots(benchmark::State &state)
{
    const int size = int(state.range(0));
    QTemporaryDir dir;
    Grid grid;
    if (!loadWorkbook(grid, importWorkbookOf(size)))
        state.SkipWithError("read failed");
    double bare = 0, imported = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bare += bareInsertSeconds(freshAccountSet(dir), importLotsOf(size));
        const QString path = freshAccountSet(dir);
        QElapsedTimer timer;
        state.ResumeTiming();
        timer.start();
        db::Connection connection(path);
        if (checkAndWrite(connection, grid) != importRows(size))
            state.SkipWithError("import failed");
        imported += double(timer.nsecsElapsed()) / 1e9;
    }
    state.counters["rows"] = importRows(size);
    state.counters["ratio_to_bare"] = bare > 0 ? imported / bare : 0;
}
BENCHMARK(ImportLots)->Apply(benchSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

void ImportWhole(benchmark::State &state)
{
    const int size = int(state.range(0));
    const QString &workbook = importWorkbookOf(size);
    QTemporaryDir dir;
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = freshAccountSet(dir);
        FillMemory memory;
        {
            Grid grid;
            memory.start();
            state.ResumeTiming();
            db::Connection connection(path);
            if (!loadWorkbook(grid, workbook) ||
                checkAndWrite(connection, grid) != importRows(size))
                state.SkipWithError("import failed");
            state.PauseTiming();
        }
        memory.finish(state, importRows(size));
        peak = std::max(peak, state.counters["peak_MB"].value);
        state.ResumeTiming();
    }
    state.counters["rows"] = importRows(size);
    state.counters["peak_MB"] = peak;
    state.counters["peak_bytes_per_row"] = peak * 1024 * 1024 / importRows(size);
}
BENCHMARK(ImportWhole)->Apply(benchSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
