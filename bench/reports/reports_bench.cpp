// The windows "汇总统计" and "进货明细" over an account set of 100,000 lots and 200,000 sale rows,
// with no filter: the bare SQLite query of each list's SQL (every column read in its stored
// type), the purchase-detail rows streamed through the database layer, and the whole
// QuerySummary / QueryPurchaseDetail, which stream the query into the grid and add the totals
// row. Each reports the process's peak memory.
#include "accounts/account_set_files.h"
#include "db/connection.h"
#include "db/pinyin_order.h"
#include "db/row_stream.h"
#include "grid/grid.h"
#include "reports/purchase_detail_list.h"
#include "reports/purchase_detail_window.h"
#include "reports/summary_list.h"
#include "reports/summary_window.h"
#include "startup/program_state.h"
#include "ui_purchase_detail_window.h"
#include "ui_summary_window.h"

#include "peak_memory.h"
#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr int kLots = 100000;
constexpr int kSales = 200000;
constexpr int kProducts = 5000;

void check(int rc, sqlite3 *db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// Lots of 5,000 products over a year, each partly sold, and 200,000 sale rows of them.
void writeData(const QString &path)
{
    sqlite3 *db = nullptr;
    check(sqlite3_open(path.toUtf8().constData(), &db), db);
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    sqlite3_stmt *lot = nullptr;
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO 库存 (编码, 类别, 名称, 单位, 进货量, 进货价, 进货金额, "
                             "销售价, 销售量, 销售金额, 库存量, 库存金额, 进货日期, 供货商, 备注) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                             -1, &lot, nullptr),
          db);
    const char *categories[] = {"文具", "饮料", "日用品", "食品"};
    const char *units[] = {"支", "瓶", "包", "盒"};
    const char *suppliers[] = {"甲厂", "乙厂", "城东批发", ""};
    for (int i = 0; i < kLots; ++i) {
        const int product = i % kProducts;
        const std::string code =
            QStringLiteral("P%1").arg(product, 5, 10, QChar(u'0')).toStdString();
        const std::string name = QStringLiteral("商品%1号").arg(product).toStdString();
        const std::string date =
            (QDate(2012, 1, 1).addDays(i % 365).toString(Qt::ISODate) +
             (i % 7 == 0 ? QStringLiteral(" 09:15:00") : QStringLiteral(" 00:00:00")))
                .toStdString();
        const std::string remark = i % 3 == 0 ? "整箱" : "";
        const double purchased = 10 + i % 50;
        const double price = 2 + product % 40 * 0.5;
        const double salePrice = price * 1.3;
        const double sold = double(i % 11);
        const char *texts[] = {code.c_str(), categories[product % 4], name.c_str(),
                               units[product % 4]};
        for (int t = 0; t < 4; ++t)
            sqlite3_bind_text(lot, t + 1, texts[t], -1, SQLITE_TRANSIENT);
        const double numbers[] = {purchased,
                                  price,
                                  purchased * price,
                                  salePrice,
                                  sold,
                                  sold * salePrice,
                                  purchased - sold,
                                  (purchased - sold) * price};
        for (int n = 0; n < 8; ++n)
            sqlite3_bind_double(lot, n + 5, numbers[n]);
        sqlite3_bind_text(lot, 13, date.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(lot, 14, suppliers[i % 4], -1, SQLITE_STATIC);
        sqlite3_bind_text(lot, 15, remark.c_str(), -1, SQLITE_TRANSIENT);
        check(sqlite3_step(lot), db);
        sqlite3_reset(lot);
    }
    sqlite3_finalize(lot);

    sqlite3_stmt *sale = nullptr;
    check(
        sqlite3_prepare_v2(db,
                           "INSERT INTO 销售明细 (类别, 编码, 名称, 单位, 进货价, 销售价, 销售量, "
                           "销售额, 欠款, 利润, 销售日期, 进货日期, 客户, 用户, 库存ID, 销售单号) "
                           "VALUES ('文具', 'P00001', '商品1号', '支', 2, 2.6, 1, 2.6, 0, 0.6, "
                           "'2012-06-01 00:00:00', '2012-01-01 00:00:00', '王五', '超级管理员', "
                           "?, ?)",
                           -1, &sale, nullptr),
        db);
    for (int i = 0; i < kSales; ++i) {
        const std::string number = "20120601" + std::to_string(1000 + i % 9000);
        sqlite3_bind_int64(sale, 1, 1 + i % kLots);
        sqlite3_bind_text(sale, 2, number.c_str(), -1, SQLITE_TRANSIENT);
        check(sqlite3_step(sale), db);
        sqlite3_reset(sale);
    }
    sqlite3_finalize(sale);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

const QString &accountSet()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("bench.mdb"));
        if (!mireva::writeAccountSetFromTemplate(file))
            throw std::runtime_error("cannot write the account set");
        writeData(file);
        return file;
    }();
    return path;
}

void report(benchmark::State &state, int rows)
{
    reportPeakMemory(state);
    state.counters["rows"] = rows;
}

int comparePinyinUtf16(void *, int lengthA, const void *a, int lengthB, const void *b)
{
    return mireva::db::comparePinyin(QStringView(static_cast<const char16_t *>(a), lengthA / 2),
                                     QStringView(static_cast<const char16_t *>(b), lengthB / 2));
}

// The list's SQL straight on SQLite, each column read in its stored type.
void bareQuery(benchmark::State &state, const mireva::ReportStatement &statement, int expected)
{
    sqlite3 *db = nullptr;
    check(sqlite3_open_v2(accountSet().toUtf8().constData(), &db,
                          SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr),
          db);
    sqlite3_create_collation_v2(db, mireva::db::kPinyinCollation, SQLITE_UTF16_ALIGNED, nullptr,
                                comparePinyinUtf16, nullptr);
    const QByteArray sql = statement.sql.toUtf8();
    for (auto _ : state) {
        sqlite3_stmt *stmt = nullptr;
        check(sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr), db);
        int rows = 0;
        const int columns = sqlite3_column_count(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_INTEGER:
                    benchmark::DoNotOptimize(sqlite3_column_int64(stmt, c));
                    break;
                case SQLITE_FLOAT:
                    benchmark::DoNotOptimize(sqlite3_column_double(stmt, c));
                    break;
                case SQLITE_TEXT:
                    benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
                    break;
                default:
                    break;
                }
            }
        }
        sqlite3_finalize(stmt);
        if (rows != expected)
            state.SkipWithError("wrong row count");
    }
    sqlite3_close(db);
    report(state, expected);
}

void BareSummaryQuery(benchmark::State &state)
{
    bareQuery(state, mireva::summaryStatement({}), kProducts);
}
BENCHMARK(BareSummaryQuery)->Unit(benchmark::kMillisecond)->UseRealTime();

void BarePurchaseDetailQuery(benchmark::State &state)
{
    bareQuery(state, mireva::purchaseDetailStatement({}), kLots);
}
BENCHMARK(BarePurchaseDetailQuery)->Unit(benchmark::kMillisecond)->UseRealTime();

// The stream walked once through the database layer, each field read as the fill reads it.
void LayerPurchaseDetailStream(benchmark::State &state)
{
    mireva::db::Connection connection(accountSet());
    for (auto _ : state) {
        mireva::db::RowStream rows = mireva::queryPurchaseDetailRows(connection, {});
        while (rows.next()) {
            for (int c = 0; c < mireva::kPurchaseDetailColumnCount; ++c)
                benchmark::DoNotOptimize(c >= mireva::kPurchaseColPrice &&
                                                 c <= mireva::kPurchaseColStockAmount
                                             ? rows.number(c) != 0
                                             : !rows.textView(c).isEmpty());
        }
        if (rows.position() != kLots)
            state.SkipWithError("wrong row count");
    }
    report(state, kLots);
}
BENCHMARK(LayerPurchaseDetailStream)->Unit(benchmark::kMillisecond)->UseRealTime();

template <class W> std::unique_ptr<W> openWindow()
{
    qputenv("MIREVA_HOME", MIREVA_BENCH_PROGRAM_DIR); // the templates
    mireva::loginState().accountSetPath = accountSet();
    mireva::loginState().operationDate = QDate(2012, 10, 15);
    auto w = std::make_unique<W>(QStringList{"文具", "饮料", "日用品", "食品"});
    w->onCreated();
    w->show();
    QApplication::processEvents();
    return w;
}

void QuerySummaryAll(benchmark::State &state)
{
    auto w = openWindow<mireva::SummaryWindow>();
    for (auto _ : state) {
        w->QuerySummary();
        QApplication::processEvents();
        if (w->ui()->表格1->RowGetCount() != kProducts + 2)
            state.SkipWithError("wrong row count");
    }
    report(state, kProducts);
}
BENCHMARK(QuerySummaryAll)->Unit(benchmark::kMillisecond)->UseRealTime();

void QueryPurchaseDetailAll(benchmark::State &state)
{
    auto w = openWindow<mireva::PurchaseDetailWindow>();
    for (auto _ : state) {
        w->QueryPurchaseDetail();
        QApplication::processEvents();
        if (w->ui()->表格1->RowGetCount() != kLots + 2)
            state.SkipWithError("wrong row count");
    }
    report(state, kLots);
}
BENCHMARK(QueryPurchaseDetailAll)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
