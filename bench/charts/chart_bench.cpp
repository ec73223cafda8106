// The monthly sales chart over 200,000 sale rows of one year: the bare SQLite GROUP BY query that
// the chart runs (each column read in its stored type), and the whole DrawMonthlyChart of the
// window, query and drawing. The goal: the draw takes at most twice the bare query.
#include "accounts/account_set_files.h"
#include "program/program_state.h"
#include "reports/monthly_chart_window.h"
#include "reports/sales_chart_data.h"
#include "ui/curve_chart.h"
#include "ui_monthly_chart_window.h"

#include "peak_memory.h"
#include <QApplication>
#include <QDate>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace {

constexpr int kRows = 200000;
// A leap year, which the 366 days in writeSales depend on.
constexpr int kYear = 2012;

// Accepts the three codes that mean success, so one helper serves open, prepare, exec and step.
// Otherwise it throws with the connection's last error text.
void check(int rc, sqlite3 *db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// Sale rows spread over the days of the year, some with a time of day.
void writeSales(const QString &path)
{
    sqlite3 *db = nullptr;
    check(sqlite3_open(path.toUtf8().constData(), &db), db);
    sqlite3_stmt *stmt = nullptr;
    // The twelve placeholders are bound as 1 to 12 below; unit, debt, purchase date and user are
    // constants in the SQL.
    check(
        sqlite3_prepare_v2(db,
                           "INSERT INTO 销售明细 (类别, 编码, 名称, 单位, 进货价, 销售价, 销售量, "
                           "销售额, 欠款, 利润, 销售日期, 进货日期, 客户, 用户, 库存ID, 销售单号) "
                           "VALUES (?, ?, ?, '个', ?, ?, ?, ?, 0, ?, ?, '2011-12-01 00:00:00', "
                           "?, '超级管理员', ?, ?)",
                           -1, &stmt, nullptr),
        db);
    // One transaction around all the inserts; without it SQLite would commit each of the 200,000
    // rows on its own.
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    const char *categories[] = {"文具", "饮料", "日用品", "食品"};
    const char *customers[] = {"", "王五", "赵六", "城东小学", "李记商店"};
    for (int row = 0; row < kRows; ++row) {
        // Row 59 falls on February 29 and row 365 on December 31; row 366 starts again at January
        // 1. This gives every month sales, which the check for 12 result rows needs.
        const QDate day = QDate(kYear, 1, 1).addDays(row % 366);
        // 7 and 500 share no factor, so any 500 consecutive rows use each product number once.
        const int product = (row * 7) % 500;
        const double price = 5 + product % 40;
        const double quantity = 1 + row % 9;
        const std::string code = QStringLiteral("P%1").arg(product).toStdString();
        const std::string name = QStringLiteral("商品%1号").arg(product).toStdString();
        // 366 is a multiple of 6, so the rows with a time of day fall on the same days in each
        // round: January 1, 7, 13 and so on.
        const std::string date =
            day.toString(Qt::ISODate).toStdString() + (row % 6 == 0 ? " 10:30:00" : " 00:00:00");
        const std::string number =
            day.toString("yyyyMMdd").toStdString() + std::to_string(1000 + row % 9000);
        sqlite3_bind_text(stmt, 1, categories[product % 4], -1, SQLITE_STATIC);
        // SQLITE_TRANSIENT makes SQLite copy the text, since these strings end with the loop pass.
        // The literals bound as SQLITE_STATIC outlive the statement.
        sqlite3_bind_text(stmt, 2, code.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 3, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(stmt, 4, price * 0.7);
        sqlite3_bind_double(stmt, 5, price);
        sqlite3_bind_double(stmt, 6, quantity);
        sqlite3_bind_double(stmt, 7, price * quantity);
        // The profit agrees with the two prices: row 1 is product 7 at price 12 and quantity 2,
        // bought at 8.4, so the amount is 24 and the profit 7.2.
        sqlite3_bind_double(stmt, 8, price * 0.3 * quantity);
        sqlite3_bind_text(stmt, 9, date.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 10, customers[row % 5], -1, SQLITE_STATIC);
        sqlite3_bind_int64(stmt, 11, product + 1);
        sqlite3_bind_text(stmt, 12, number.c_str(), -1, SQLITE_TRANSIENT);
        check(sqlite3_step(stmt), db);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

// Builds the account set on the first call and gives both benchmarks the same file. The static
// directory keeps it in place until the program ends.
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

// Takes the SQL and its two parameters from MonthlySalesQuery, the same source as the chart, and
// times prepare, bind, step and finalize in each pass. Opening the database stays outside the
// loop.
void BareGroupByQuery(benchmark::State &state)
{
    sqlite3 *db = nullptr;
    check(sqlite3_open(accountSet().toUtf8().constData(), &db), db);
    const mireva::ChartQuery q = mireva::MonthlySalesQuery(kYear);
    const QByteArray sql = q.sql.toUtf8();
    // Kept in variables outside the loop because SQLITE_STATIC makes no copy: the bytes must live
    // until the statement is finalized.
    const QByteArray from = q.params[0].text().toUtf8();
    const QByteArray to = q.params[1].text().toUtf8();
    for (auto _ : state) {
        sqlite3_stmt *stmt = nullptr;
        check(sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr), db);
        sqlite3_bind_text(stmt, 1, from.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 2, to.constData(), -1, SQLITE_STATIC);
        int rows = 0;
        double total = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++rows;
            benchmark::DoNotOptimize(sqlite3_column_int64(stmt, 0));
            total += sqlite3_column_double(stmt, 1) + sqlite3_column_double(stmt, 2);
        }
        sqlite3_finalize(stmt);
        // One row per month is expected; another count marks the run as failed, so that a query
        // that matched too little does not pass as a fast one.
        if (rows != 12)
            state.SkipWithError("wrong month count");
        benchmark::DoNotOptimize(total);
    }
    sqlite3_close(db);
    reportPeakMemory(state);
    state.counters["rows"] = kRows;
}
BENCHMARK(BareGroupByQuery)->Unit(benchmark::kMillisecond)->UseRealTime();

void DrawMonthlyChart(benchmark::State &state)
{
    // Set before onCreated(), as the window's constructor receives only a parent and a date, not
    // the path.
    mireva::loginState().accountSetPath = accountSet();
    mireva::MonthlyChartWindow w(nullptr, QDate(kYear, 6, 1));
    w.onCreated();
    // Stopped so that its timeouts do not run inside the measured processEvents() calls.
    w.timer()->stop();
    w.show();
    // Handles the events of the first show before timing starts.
    QApplication::processEvents();
    for (auto _ : state) {
        w.DrawMonthlyChart();
        QApplication::processEvents(); // the repaint of the chart
    }
    // The generated amounts are all above zero, so a value of zero or less here means that the
    // chart was not filled.
    if (w.ui().曲线图1->value(0, 0) <= 0)
        state.SkipWithError("nothing drawn");
    reportPeakMemory(state);
    state.counters["rows"] = kRows;
}
BENCHMARK(DrawMonthlyChart)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
