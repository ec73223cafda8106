// The stock lists over account sets of 100,000 lots: the bare SQLite query of each list's SQL
// (every column read), the same query through the database layer, and the whole QueryStock or
// QueryStockDetail with its grid fill. QueryStock runs on 100,000 lots that are 100,000
// products; QueryStockDetail on one product that has all 100,000 lots. Each reports the process's
// peak memory; run them one at a time (--benchmark_filter) for a clean peak of each.
#include "accounts/account_set_files.h"
#include "db/connection.h"
#include "db/pinyin_order.h"
#include "grid/grid.h"
#include "main/main_window.h"
#include "peak_memory.h"
#include "startup/program_state.h"
#include "stock/stock_list.h"
#include "stock/stock_queries.h"
#include "ui_main_window.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace {

using namespace mireva;

constexpr int kLots = 100000;

const char16_t *const kCategories[] = {u"文具", u"耗材", u"食品", u"日用", u"五金",
                                       u"电器", u"服装", u"图书", u"玩具", u"药品"};
const char16_t *const kUnits[] = {u"支", u"瓶", u"个", u"箱", u"件"};

// The program folder of the run: the account sets, and MIREVA_HOME for the main window.
QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    static const bool home = qputenv("MIREVA_HOME", dir.path().toUtf8());
    Q_UNUSED(home);
    return dir;
}

// An account set of kLots lots: each its own product, or all of one product.
QString makeAccountSet(const QString &name, bool oneProduct)
{
    const QString path = folder().filePath(name);
    if (!writeAccountSetFromTemplate(path))
        throw std::runtime_error("cannot write the account set");
    db::Connection db(path);
    db.execute(QStringLiteral("BEGIN"));
    for (int i = 0; i < kLots; ++i) {
        const int p = oneProduct ? 0 : i;
        const double bought = 10 + i % 50;
        const double sold = i % 7;
        const double price = 1 + (i % 300) / 10.0;
        db.execute(
            QStringLiteral("INSERT INTO 库存 (编码, 类别, 名称, 单位, 进货量, 进货价, 进货金额, "
                           "销售价, 销售量, 销售金额, 库存量, 库存金额, 进货日期, 供货商, 备注) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {QStringLiteral("C%1").arg(p, 6, 10, QLatin1Char('0')),
             QString::fromUtf16(kCategories[p % 10]), QStringLiteral("商品名称%1号").arg(p),
             QString::fromUtf16(kUnits[p % 5]), bought, price, bought * price, price * 1.3, sold,
             sold * price * 1.3, bought - sold, (bought - sold) * price,
             QDate(2010, 1, 1).addDays(i % 1500), QStringLiteral("供货商%1").arg(i % 40),
             QStringLiteral("备注%1").arg(i % 100)});
    }
    db.execute(QStringLiteral("COMMIT"));
    return path;
}

const QString &productsSet()
{
    static const QString path = makeAccountSet(QStringLiteral("products.mdb"), false);
    return path;
}

const QString &oneProductSet()
{
    static const QString path = makeAccountSet(QStringLiteral("one.mdb"), true);
    return path;
}

int pinyinCompare(void *, int lengthA, const void *a, int lengthB, const void *b)
{
    return db::comparePinyin(QStringView(static_cast<const char16_t *>(a), lengthA / 2),
                             QStringView(static_cast<const char16_t *>(b), lengthB / 2));
}

// Runs a statement with SQLite alone and reads every column of every row.
void runBare(const QString &path, const StockStatement &statement, benchmark::State &state)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_create_collation(db, db::kPinyinCollation, SQLITE_UTF16_ALIGNED, nullptr,
                             pinyinCompare);
    const QByteArray sql = statement.sql.toUtf8();
    std::size_t rows = 0;
    for (auto _ : state) {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        for (int i = 0; i < statement.params.size(); ++i) {
            const db::Value &v = statement.params[i];
            if (v.kind() == db::Value::Kind::Text)
                sqlite3_bind_text16(stmt, i + 1, v.text().utf16(), int(v.text().size() * 2),
                                    SQLITE_TRANSIENT);
            else
                sqlite3_bind_null(stmt, i + 1);
        }
        const int columns = sqlite3_column_count(stmt);
        rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                if (sqlite3_column_type(stmt, c) == SQLITE_TEXT)
                    benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
                else
                    benchmark::DoNotOptimize(sqlite3_column_double(stmt, c));
            }
            ++rows;
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    state.counters["rows"] = double(rows);
    reportPeakMemory(state);
}

// A main window on an account set, as after the login.
std::unique_ptr<MainWindow> openMainWindow(const QString &path)
{
    loginState().userGroup = QStringLiteral("管理员");
    loginState().accountSetPath = path;
    auto w = std::make_unique<MainWindow>();
    w->connection().open(path);
    w->show();
    QApplication::processEvents();
    return w;
}

ProductRowKey theOneProduct()
{
    return {QStringLiteral("C000000"), QString::fromUtf16(kCategories[0]),
            QStringLiteral("商品名称0号"), QString::fromUtf16(kUnits[0])};
}

void ProductsBareSqlite(benchmark::State &state)
{
    runBare(productsSet(), productsStatement(QString(), QStringLiteral("所有商品")), state);
}
BENCHMARK(ProductsBareSqlite)->Unit(benchmark::kMillisecond)->UseRealTime();

void ProductsDatabaseLayer(benchmark::State &state)
{
    db::Connection db(productsSet());
    int rows = 0;
    for (auto _ : state)
        rows = queryProducts(db, QString(), QStringLiteral("所有商品")).recordCount();
    state.counters["rows"] = rows;
    reportPeakMemory(state);
}
BENCHMARK(ProductsDatabaseLayer)->Unit(benchmark::kMillisecond)->UseRealTime();

void QueryStockFill(benchmark::State &state)
{
    auto w = openMainWindow(productsSet());
    for (auto _ : state) {
        QueryStock(*w);
        QApplication::processEvents(); // the one repaint of the visible cells
    }
    state.counters["rows"] = w->ui->表格_库存->RowGetCount() - 2;
    reportPeakMemory(state);
}
BENCHMARK(QueryStockFill)->Unit(benchmark::kMillisecond)->UseRealTime();

void LotsBareSqlite(benchmark::State &state)
{
    runBare(oneProductSet(), lotsInStockStatement(theOneProduct()), state);
}
BENCHMARK(LotsBareSqlite)->Unit(benchmark::kMillisecond)->UseRealTime();

void LotsDatabaseLayer(benchmark::State &state)
{
    db::Connection db(oneProductSet());
    int rows = 0;
    for (auto _ : state)
        rows = queryLotsInStock(db, theOneProduct()).recordCount();
    state.counters["rows"] = rows;
    reportPeakMemory(state);
}
BENCHMARK(LotsDatabaseLayer)->Unit(benchmark::kMillisecond)->UseRealTime();

void QueryStockDetailFill(benchmark::State &state)
{
    auto w = openMainWindow(oneProductSet());
    QueryStock(*w);
    w->ui->表格_库存->CellSetFocus(1, 0);
    for (auto _ : state) {
        QueryStockDetail(*w);
        QApplication::processEvents();
    }
    state.counters["rows"] = w->ui->表格_库存明细->RowGetCount() - 2;
    reportPeakMemory(state);
}
BENCHMARK(QueryStockDetailFill)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
