// The login on a generated account set (100,000 lots; 1,000,000 with MIREVA_BENCH_LARGE set),
// from a completed login to the painted main window with its filled stock list
// (openMainWindowLists: opening and checking the set, the grid templates, the first paint,
// the category list and QueryStock), against the bare SQLite query of the stock list alone.
#include "bare_query.h"
#include "bench_account_set.h"

#include "bench_program.h"
#include "program/program_state.h"
#include "sales/sales_page.h"
#include "startup/main_window_creation.h"
#include "stock/stock_page.h"
#include "stock/stock_queries.h"
#include "ui_sales_page.h"
#include "ui_stock_page.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace mireva;

void LoginStockQueryAlone(benchmark::State &state)
{
    const StockStatement st = productsStatement(QString(), QStringLiteral("所有商品"));
    runBareQuery(state, benchAccountSet(int(state.range(0))).path, st.sql, st.params);
}
BENCHMARK(LoginStockQueryAlone)->Apply(benchSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

void LoginToStockList(benchmark::State &state)
{
    const BenchAccountSet &set = benchAccountSet(int(state.range(0)));
    qputenv("MIREVA_HOME", MIREVA_BENCH_PROGRAM_DIR); // the grid templates
    LoginState &login = loginState();
    login.accountSetPath = set.path;
    login.userName = QStringLiteral("超级管理员");
    login.userGroup = QStringLiteral("管理员");
    login.loggedIn = 1;
    login.operationDate = QDate(2012, 10, 15);
    int rows = 0;
    for (auto _ : state) {
        auto w = std::make_unique<BenchProgram>();
        if (!openMainWindowLists(w->windows))
            state.SkipWithError("the main window went away");
        QApplication::processEvents();
        state.PauseTiming();
        rows = w->stock().ui->表格_库存->RowGetCount() - 2;
        w.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(LoginToStockList)->Apply(benchSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
