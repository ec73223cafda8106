// The stock import of 50,000 rows: the bare SQLite insert of the same lots in one transaction
// (one prepared statement, each column bound in its stored type), the import's write of the
// rows of a loaded grid (importLots), and the read of a 50,000-row workbook into the grid.
// ImportLots also times a bare insert before each run and reports the ratio of the two.
#include "accounts/account_set_files.h"
#include "grid/grid.h"
#include "stock/import_rows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <xlsxwriter.h>

#include <stdexcept>
#include <vector>

namespace {

using namespace mireva;

constexpr int kRows = 50000;

struct Lot {
    QByteArray code, category, name, unit, date, supplier, remark;
    double price = 0, quantity = 0, salePrice = 0;
};

const std::vector<Lot> &lots()
{
    static const std::vector<Lot> rows = [] {
        std::vector<Lot> v;
        v.reserve(kRows);
        for (int i = 0; i < kRows; ++i) {
            Lot lot;
            lot.code = QByteArray("P") + QByteArray::number(100000 + i);
            lot.category = QStringLiteral("类别%1").arg(i % 20).toUtf8();
            lot.name = QStringLiteral("商品%1号").arg(i).toUtf8();
            lot.unit = QStringLiteral("个").toUtf8();
            lot.price = 1.5 + i % 100;
            lot.quantity = 1 + i % 50;
            lot.salePrice = lot.price * 1.3;
            lot.date =
                QStringLiteral("2012-10-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')).toUtf8();
            lot.supplier = QStringLiteral("供货商%1").arg(i % 30).toUtf8();
            lot.remark = i % 3 ? QByteArray() : QStringLiteral("备注").toUtf8();
            v.push_back(lot);
        }
        return v;
    }();
    return rows;
}

// A fresh account set in the folder, replacing the last one.
QString freshAccountSet(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("导入.mdb"));
    QFile::remove(path);
    if (!writeAccountSetFromTemplate(path))
        throw std::runtime_error("cannot write the account set");
    return path;
}

void bindText(sqlite3_stmt *st, int i, const QByteArray &text)
{
    sqlite3_bind_text(st, i, text.constData(), int(text.size()), SQLITE_STATIC);
}

// The bare insert of every lot in one transaction; its time in seconds.
double bareInsert(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK)
        throw std::runtime_error("cannot open");
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *st = nullptr;
    const char sql[] =
        "INSERT INTO 库存 (名称, 类别, 编码, 单位, 进货量, 进货价, 进货金额, 销售价, "
        "库存量, 库存金额, 供货商, 备注, 进货日期, 销售量, 销售金额) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)";
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    for (const Lot &lot : lots()) {
        bindText(st, 1, lot.name);
        bindText(st, 2, lot.category);
        bindText(st, 3, lot.code);
        bindText(st, 4, lot.unit);
        sqlite3_bind_double(st, 5, lot.quantity);
        sqlite3_bind_double(st, 6, lot.price);
        sqlite3_bind_double(st, 7, lot.quantity * lot.price);
        sqlite3_bind_double(st, 8, lot.salePrice);
        sqlite3_bind_double(st, 9, lot.quantity);
        sqlite3_bind_double(st, 10, lot.quantity * lot.price);
        bindText(st, 11, lot.supplier);
        bindText(st, 12, lot.remark.isEmpty() ? QByteArray("0") : lot.remark);
        bindText(st, 13, lot.date + " 00:00:00");
        if (sqlite3_step(st) != SQLITE_DONE)
            throw std::runtime_error("insert failed");
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error("commit failed");
    sqlite3_close(db);
    return double(timer.nsecsElapsed()) / 1e9;
}

// The grid as a loaded sheet leaves it: caption row, title row, then one row per lot.
void fillGrid(Grid &grid)
{
    grid.GridSetRedraw(false);
    grid.RowSetCount(0);
    grid.ColumnSetCount(16);
    grid.RowSetCount(kRows + 2);
    for (int r = 0; r < kRows; ++r) {
        const Lot &lot = lots()[std::size_t(r)];
        const int row = r + 2;
        grid.CellSetValue(row, 0, QString::number(r + 2));
        grid.CellSetValue(row, 1, QString::fromUtf8(lot.code));
        grid.CellSetValue(row, 2, QString::fromUtf8(lot.category));
        grid.CellSetValue(row, 3, QString::fromUtf8(lot.name));
        grid.CellSetValue(row, 4, QString::fromUtf8(lot.unit));
        grid.CellSetValueEx(row, 5, lot.price);
        grid.CellSetValueEx(row, 6, lot.quantity);
        grid.CellSetValueEx(row, 8, lot.salePrice);
        grid.CellSetValue(row, 13, QString::fromUtf8(lot.date));
        grid.CellSetValue(row, 14, QString::fromUtf8(lot.supplier));
        grid.CellSetValue(row, 15, QString::fromUtf8(lot.remark));
    }
    grid.GridSetRedraw(true);
}

void BareInsert(benchmark::State &state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = freshAccountSet(dir);
        state.ResumeTiming();
        bareInsert(path);
    }
    state.counters["rows"] = kRows;
}
BENCHMARK(BareInsert)->Unit(benchmark::kMillisecond)->UseRealTime();

void ImportLots(benchmark::State &state)
{
    QTemporaryDir dir;
    Grid grid;
    fillGrid(grid);
    double bare = 0, imported = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bare += bareInsert(freshAccountSet(dir));
        const QString path = freshAccountSet(dir);
        QElapsedTimer timer;
        state.ResumeTiming();
        timer.start();
        db::Connection connection(path);
        if (importLots(connection, grid) != kRows)
            state.SkipWithError("import failed");
        imported += double(timer.nsecsElapsed()) / 1e9;
    }
    state.counters["rows"] = kRows;
    state.counters["ratio_to_bare"] = bare > 0 ? imported / bare : 0;
}
BENCHMARK(ImportLots)->Unit(benchmark::kMillisecond)->UseRealTime();

// A workbook of the lots, written once with libxlsxwriter.
QString workbookOfLots(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("lots.xlsx"));
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    lxw_workbook *book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    lxw_format *date = workbook_add_format(book);
    format_set_num_format(date, "yyyy-mm-dd");
    worksheet_write_string(sheet, 0, 0, "编码", nullptr);
    for (int r = 0; r < kRows; ++r) {
        const Lot &lot = lots()[std::size_t(r)];
        const lxw_row_t row = lxw_row_t(r + 1);
        worksheet_write_string(sheet, row, 0, lot.code.constData(), nullptr);
        worksheet_write_string(sheet, row, 1, lot.category.constData(), nullptr);
        worksheet_write_string(sheet, row, 2, lot.name.constData(), nullptr);
        worksheet_write_string(sheet, row, 3, lot.unit.constData(), nullptr);
        worksheet_write_number(sheet, row, 4, lot.price, nullptr);
        worksheet_write_number(sheet, row, 5, lot.quantity, nullptr);
        worksheet_write_number(sheet, row, 7, lot.salePrice, nullptr);
        lxw_datetime day = {2012, 10, 1 + r % 28, 0, 0, 0};
        worksheet_write_datetime(sheet, row, 12, &day, date);
        worksheet_write_string(sheet, row, 13, lot.supplier.constData(), nullptr);
        if (!lot.remark.isEmpty())
            worksheet_write_string(sheet, row, 14, lot.remark.constData(), nullptr);
    }
    if (workbook_close(book) != LXW_NO_ERROR)
        throw std::runtime_error("cannot write the workbook");
    return path;
}

void ReadWorkbookIntoGrid(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = workbookOfLots(dir);
    Grid grid;
    for (auto _ : state) {
        if (!grid.GridImportExcelFileForOle(path, QString(), 1))
            state.SkipWithError("read failed");
    }
    state.counters["rows"] = grid.RowGetCount() - 1;
    state.counters["file_KB"] = double(QFile(path).size()) / 1024;
}
BENCHMARK(ReadWorkbookIntoGrid)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
