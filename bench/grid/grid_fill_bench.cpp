// The sales list's fill of 200,000 rows x 17 columns through the grid methods, against a bare
// SQLite query that reads the same rows, each column in its stored type. Both report the process's
// peak memory; run them one at a time (--benchmark_filter) for a clean peak of each.
#include "grid/grid.h"
#include "sales_rows.h"

#include "peak_memory.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

namespace {

constexpr int kRows = 200000;

void reportPeak(benchmark::State &state)
{
    reportPeakMemory(state);
    state.counters["cells"] = double(kRows) * SalesRows::kColumns;
}

// What the sales list does per record: texts with CellSetValue, amounts with CellSetValueEx and
// the numeric format, red or olive amounts, then the totals row as texts.
void fillSalesList(mireva::Grid &grid, SalesRows &rows)
{
    const mireva::TextFormat twoDecimals = mireva::TextFormat::numeric(2);
    grid.RowSetCount(1);
    grid.RowSetCount(kRows + 2);
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 0; c < SalesRows::kColumns; ++c) {
            const SalesRows::Cell cell = rows.cell(r, c);
            if (!cell.written)
                continue;
            if (cell.isNumber) {
                grid.CellSetValueEx(r, c, cell.number);
                grid.CellSetTextFormat(r, c, twoDecimals);
            } else {
                grid.CellSetValue(r, c, cell.text);
            }
        }
        if (grid.CellGetValueEx(r, 7) < 0) {
            for (int c = 7; c <= 10; ++c)
                grid.CellSetTextColor(r, c, 0x0000FF);
        }
        if (grid.CellGetValueEx(r, 9) > 1e-07)
            grid.CellSetTextColor(r, 9, 0x0000FF);
    }
    grid.CellSetValue(kRows + 1, 1, QStringLiteral("合计："));
    grid.CellSetValue(kRows + 1, 8, QStringLiteral("￥1234.50"));
    grid.CellSetFocus(1, 0);
    grid.RowSelect(1);
}

void GridFill(benchmark::State &state)
{
    mireva::Grid grid;
    grid.resize(644, 330);
    grid.ColumnSetCount(SalesRows::kColumns);
    grid.GridSetDrawNumZero(true);
    grid.show();
    QApplication::processEvents();
    SalesRows rows;
    for (auto _ : state) {
        fillSalesList(grid, rows);
        // Lets the one scheduled repaint of the visible cells happen inside the measurement.
        QApplication::processEvents();
        benchmark::DoNotOptimize(grid.RowGetCount());
    }
    reportPeak(state);
}
BENCHMARK(GridFill)->Unit(benchmark::kMillisecond)->UseRealTime();

// The sales list's fill with its merges: consecutive rows of one sales number merged in ten
// columns, as the list does after writing the rows.
void GridFillWithMerges(benchmark::State &state)
{
    mireva::Grid grid;
    grid.resize(644, 330);
    grid.ColumnSetCount(SalesRows::kColumns);
    grid.show();
    QApplication::processEvents();
    SalesRows rows;
    const int merged[] = {1, 2, 3, 4, 6, 9, 11, 13, 14, 15};
    for (auto _ : state) {
        fillSalesList(grid, rows);
        for (int r = 2; r <= kRows; ++r) {
            if (grid.CellGetValue(r, 1) == grid.CellGetValue(r - 1, 1)) {
                for (int c : merged)
                    grid.GridMergeCells(r - 1, c, r, c);
            }
        }
        QApplication::processEvents();
    }
    reportPeak(state);
}
BENCHMARK(GridFillWithMerges)->Unit(benchmark::kMillisecond)->UseRealTime();

void check(int rc, sqlite3 *db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// The same rows in an in-memory database: numbers as REAL, the rest as TEXT.
sqlite3 *makeSalesDatabase()
{
    sqlite3 *db = nullptr;
    check(sqlite3_open(":memory:", &db), db);
    std::string create = "CREATE TABLE sales (";
    for (int c = 0; c < SalesRows::kColumns; ++c)
        create += (c ? ", c" : "c") + std::to_string(c) + " " + SalesRows::sqlType(c);
    create += ")";
    check(sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr), db);
    std::string insert = "INSERT INTO sales VALUES (";
    for (int c = 0; c < SalesRows::kColumns; ++c)
        insert += c ? ", ?" : "?";
    insert += ")";
    sqlite3_stmt *stmt = nullptr;
    check(sqlite3_prepare_v2(db, insert.c_str(), -1, &stmt, nullptr), db);
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    SalesRows rows;
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 0; c < SalesRows::kColumns; ++c) {
            const SalesRows::Cell cell = rows.cell(r, c);
            if (cell.isNumber)
                sqlite3_bind_double(stmt, c + 1, cell.number);
            else
                sqlite3_bind_text16(stmt, c + 1, cell.text.utf16(), int(cell.text.size() * 2),
                                    SQLITE_TRANSIENT);
        }
        check(sqlite3_step(stmt), db);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    return db;
}

void SqliteQuery(benchmark::State &state)
{
    sqlite3 *db = makeSalesDatabase();
    for (auto _ : state) {
        sqlite3_stmt *stmt = nullptr;
        check(sqlite3_prepare_v2(db, "SELECT * FROM sales ORDER BY c0 DESC", -1, &stmt, nullptr),
              db);
        std::size_t bytes = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            // Each column in its stored type: numbers are not turned into text.
            for (int c = 0; c < SalesRows::kColumns; ++c) {
                if (sqlite3_column_type(stmt, c) == SQLITE_FLOAT) {
                    benchmark::DoNotOptimize(sqlite3_column_double(stmt, c));
                } else {
                    benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
                    bytes += std::size_t(sqlite3_column_bytes(stmt, c));
                }
            }
        }
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(bytes);
    }
    sqlite3_close(db);
    reportPeak(state);
}
BENCHMARK(SqliteQuery)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
