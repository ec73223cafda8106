// The sales list's tab "全部" over 200,000 sale rows in a real account set: the bare SQLite
// query of the list's SQL (every column read as text), the same query through the database
// layer, the grid fill from its records, and the whole QuerySales. Each reports the process's
// peak memory; run them one at a time (--benchmark_filter) for a clean peak of each.
#include "accounts/account_set_files.h"
#include "db/connection.h"
#include "db/record_set.h"
#include "grid/grid.h"
#include "main/main_window.h"
#include "sales/sales_fill.h"
#include "sales/sales_list.h"
#include "sales/sales_query.h"
#include "sales/sales_ranges.h"
#include "startup/program_state.h"
#include "ui_main_window.h"

#include "peak_memory.h"
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr int kRows = 200000;

void report(benchmark::State &state)
{
    reportPeakMemory(state);
    state.counters["rows"] = kRows;
}

void check(int rc, sqlite3 *db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// Sales of one to three rows each (one row per lot), with the amount-owed convention, over a
// year of dates, several customers and products.
void writeSales(const QString &path)
{
    sqlite3 *db = nullptr;
    check(sqlite3_open(path.toUtf8().constData(), &db), db);
    sqlite3_stmt *stmt = nullptr;
    check(sqlite3_prepare_v2(
              db,
              "INSERT INTO 销售明细 (类别, 编码, 名称, 单位, 进货价, 销售价, 销售量, 销售额, 欠款, "
              "利润, 销售日期, 进货日期, 客户, 备注, 用户, 库存ID, 销售单号) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              -1, &stmt, nullptr),
          db);
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    const char *categories[] = {"文具", "饮料", "日用品", "食品"};
    const char *units[] = {"支", "瓶", "包", "盒"};
    const char *customers[] = {"", "王五", "赵六", "城东小学", "李记商店"};
    int written = 0;
    for (int sale = 0; written < kRows; ++sale) {
        const int rows = std::min(1 + sale % 3, kRows - written);
        const int day = sale % 365;
        const std::string date = QDate(2012, 1, 1).addDays(day).toString(Qt::ISODate).toStdString();
        const std::string number =
            QDate(2012, 1, 1).addDays(day).toString("yyyyMMdd").toStdString() +
            QString::number(sale % 10000).rightJustified(4, '0').toStdString();
        const double owed = sale % 4 == 0 ? 25.5 : 0;
        for (int r = 0; r < rows; ++r, ++written) {
            const int product = (sale * 7 + r) % 500;
            const double price = 5 + product % 40;
            const double cost = price * 0.7;
            const double quantity = 1 + (sale + r) % 9;
            const bool last = r == rows - 1;
            const std::string code = QStringLiteral("P%1").arg(product).toStdString();
            const std::string name = QStringLiteral("商品%1号").arg(product).toStdString();
            const std::string remark = sale % 5 == 0 ? "送货上门" : "";
            const std::string saleDate = date + (sale % 6 == 0 ? " 10:30:00" : " 00:00:00");
            const char *texts[] = {categories[product % 4], code.c_str(), name.c_str(),
                                   units[product % 4]};
            for (int i = 0; i < 4; ++i)
                sqlite3_bind_text(stmt, i + 1, texts[i], -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(stmt, 5, cost);
            sqlite3_bind_double(stmt, 6, price);
            sqlite3_bind_double(stmt, 7, quantity);
            sqlite3_bind_double(stmt, 8, price * quantity);
            sqlite3_bind_double(stmt, 9, owed > 0 ? (last ? owed : -1) : 0);
            sqlite3_bind_double(stmt, 10, (price - cost) * quantity);
            sqlite3_bind_text(stmt, 11, saleDate.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(stmt, 12, "2011-12-01 00:00:00", -1, SQLITE_STATIC);
            sqlite3_bind_text(stmt, 13, customers[sale % 5], -1, SQLITE_STATIC);
            sqlite3_bind_text(stmt, 14, remark.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(stmt, 15, "超级管理员", -1, SQLITE_STATIC);
            sqlite3_bind_int64(stmt, 16, product + 1);
            sqlite3_bind_text(stmt, 17, number.c_str(), -1, SQLITE_TRANSIENT);
            check(sqlite3_step(stmt), db);
            sqlite3_reset(stmt);
        }
    }
    sqlite3_finalize(stmt);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

// One account set of 200,000 sale rows for the whole run.
const QString &accountSet()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("bench.mdb"));
        if (!mireva::writeAccountSetFromTemplate(file))
            throw std::runtime_error("cannot write the account set");
        writeSales(file);
        return file;
    }();
    return path;
}

mireva::SalesFilter allTab()
{
    mireva::SalesFilter filter;
    filter.category = QStringLiteral("所有商品");
    return filter;
}

void BareSqliteQuery(benchmark::State &state)
{
    sqlite3 *db = nullptr;
    check(sqlite3_open(accountSet().toUtf8().constData(), &db), db);
    const QByteArray sql = mireva::salesListQuery(allTab()).sql.toUtf8();
    for (auto _ : state) {
        sqlite3_stmt *stmt = nullptr;
        check(sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr), db);
        std::size_t bytes = 0;
        int rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < mireva::kSalesColumnCount; ++c) {
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
                bytes += std::size_t(sqlite3_column_bytes(stmt, c));
            }
        }
        sqlite3_finalize(stmt);
        if (rows != kRows)
            state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(bytes);
    }
    sqlite3_close(db);
    report(state);
}
BENCHMARK(BareSqliteQuery)->Unit(benchmark::kMillisecond)->UseRealTime();

void LayerQuery(benchmark::State &state)
{
    mireva::db::Connection connection(accountSet());
    for (auto _ : state) {
        mireva::db::RecordSet records = mireva::querySalesList(connection, allTab());
        if (records.recordCount() != kRows)
            state.SkipWithError("wrong row count");
    }
    report(state);
}
BENCHMARK(LayerQuery)->Unit(benchmark::kMillisecond)->UseRealTime();

// The main window with the sales page shown, on the tab "全部".
std::unique_ptr<mireva::MainWindow> salesWindow()
{
    mireva::loginState().operationDate = QDate(2012, 10, 15);
    auto w = std::make_unique<mireva::MainWindow>();
    if (!w->connection().open(accountSet()))
        throw std::runtime_error("cannot open the account set");
    mireva::Grid &grid = *w->ui->表格_销售明细;
    grid.ColumnSetCount(mireva::kSalesColumnCount);
    grid.RowSetCount(1);
    grid.GridSetDrawNumZero(true);
    w->ui->销售明细_选择夹_时间段->setCurrentIndex(mireva::kSalesAll);
    w->show();
    w->showTabPage(1);
    QApplication::processEvents();
    return w;
}

void GridFill(benchmark::State &state)
{
    auto w = salesWindow();
    mireva::db::RecordSet records = mireva::querySalesList(w->connection(), allTab());
    for (auto _ : state) {
        mireva::fillSalesGrid(*w->ui->表格_销售明细, records);
        QApplication::processEvents(); // the one repaint of the visible cells
    }
    report(state);
}
BENCHMARK(GridFill)->Unit(benchmark::kMillisecond)->UseRealTime();

void QuerySalesAllTab(benchmark::State &state)
{
    auto w = salesWindow();
    for (auto _ : state) {
        mireva::QuerySales(*w);
        QApplication::processEvents();
        if (w->ui->表格_销售明细->RowGetCount() != kRows + 2)
            state.SkipWithError("wrong row count");
    }
    report(state);
}
BENCHMARK(QuerySalesAllTab)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
