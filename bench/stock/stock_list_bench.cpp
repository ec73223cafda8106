// The stock lists over a generated account set (100,000 lots; 1,000,000 with MIREVA_BENCH_LARGE
// set): the bare SQLite query of each list's SQL, each column read in its stored type (for the
// lots, their ID query and the read of the lots by their IDs), and the whole QueryStock or
// QueryStockDetail, which streams the rows into the grid. QueryStock lists every product;
// QueryStockDetail the lots of the product bought most often (a tenth of all lots). Each fill
// reports its time and, for its first run, the memory it keeps and its peak (see fill_memory.h).
#include "bare_query.h"
#include "bench_account_set.h"
#include "list_fill_timing.h"

#include "bench_program.h"
#include "grid/grid.h"
#include "program/program_state.h"
#include "sales/sales_page.h"
#include "stock/stock_list.h"
#include "stock/stock_page.h"
#include "stock/stock_queries.h"
#include "ui_sales_page.h"
#include "ui_stock_page.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

using namespace mireva;

// A main window on an account set, as after the login.
std::unique_ptr<BenchProgram> openMainWindow(const QString &path)
{
    loginState().userGroup = QStringLiteral("管理员");
    loginState().accountSetPath = path;
    auto w = std::make_unique<BenchProgram>();
    if (!w->frame().connection().open(path))
        throw std::runtime_error("cannot open the account set");
    w->window()->show();
    QApplication::processEvents();
    return w;
}

ProductRowKey bulkProduct(const BenchAccountSet &set)
{
    return {set.bulkCode, set.bulkCategory, set.bulkName, set.bulkUnit};
}

void StockBareQuery(benchmark::State &state)
{
    const BenchAccountSet &set = benchAccountSet(int(state.range(0)));
    const StockStatement st = productsStatement(QString(), QStringLiteral("所有商品"));
    runBareQuery(state, set.path, st.sql, st.params);
}
BENCHMARK(StockBareQuery)->Apply(benchSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

void QueryStockFill(benchmark::State &state)
{
    const BenchAccountSet &set = benchAccountSet(int(state.range(0)));
    auto w = openMainWindow(set.path);
    timeListFill(state, *w->stock().ui->表格_库存, [&] { QueryStock(w->stock()); });
}
BENCHMARK(QueryStockFill)->Apply(benchSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

void StockDetailBareQuery(benchmark::State &state)
{
    const BenchAccountSet &set = benchAccountSet(int(state.range(0)));
    const StockByIdStatements st = lotsInStockByIdStatements(bulkProduct(set));
    runBareQueryById(state, set.path, st.idSql, st.params, st.rowSql);
}
BENCHMARK(StockDetailBareQuery)->Apply(benchSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same lots as one sorted query, each column read in its stored type: the lot list's goal
// is measured against this.
void StockDetailOneQuery(benchmark::State &state)
{
    const BenchAccountSet &set = benchAccountSet(int(state.range(0)));
    const StockStatement st = lotsInStockStatement(bulkProduct(set));
    runBareQuery(state, set.path, st.sql, st.params);
}
BENCHMARK(StockDetailOneQuery)->Apply(benchSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

void QueryStockDetailFill(benchmark::State &state)
{
    const BenchAccountSet &set = benchAccountSet(int(state.range(0)));
    auto w = openMainWindow(set.path);
    Grid &products = *w->stock().ui->表格_库存;
    QueryStock(w->stock());
    // Focus on the bulk product's row.
    int row = 1;
    while (row < products.RowGetCount() - 1 && products.CellGetValue(row, 1) != set.bulkName)
        ++row;
    products.CellSetFocus(row, 0);
    Grid &lots = *w->stock().ui->表格_库存明细;
    lots.RowSetCount(1);
    timeListFill(state, lots, [&] { QueryStockDetail(w->stock()); });
}
BENCHMARK(QueryStockDetailFill)->Apply(benchSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
