/*
 * Builds the synthetic lots and workbooks that the import benchmarks run on, and times a bare
 * SQLite insert and a bare unzip-and-scan as floors. The first request for a size goes through
 * dataOf, which generates raw lots, writes them to a workbook in a shared temporary folder, and
 * keeps them in the form the import should store. Later requests for that size get the same cached
 * data. Values derive from row numbers alone, so runs are comparable.
 */
#include "import_workbook.h"

#include "accounts/account_set_files.h"
#include "shop_words.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <sqlite3.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace {

using bench_words::kBrands;
using bench_words::Kind;
using bench_words::kKinds;
using bench_words::kSuppliers;

// splitmix64 of a row and a salt, as a number in [0, 1).
double unit(std::uint64_t row, std::uint64_t salt)
{
    // The final 1 keeps row 0 with salt 0 from giving zero, which the mixing steps below would
    // leave at zero.
    std::uint64_t z = row * 0x9E3779B97F4A7C15ULL + salt * 0xBF58476D1CE4E5B9ULL + 1;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    // Keeps the top 53 bits, as many as a double holds exactly, so the quotient stays below 1.
    return double((z ^ (z >> 31)) >> 11) / double(1ULL << 53);
}

// Rounds to two decimals: 12.3456 becomes 1234.56, then 1235, then 12.35.
double cents(double value)
{
    return std::round(value * 100) / 100;
}

// Each field draws with its own salt, so price, quantity and markup vary independently within a
// row.
std::vector<ImportLot> generate(int rows)
{
    std::vector<ImportLot> lots;
    lots.reserve(std::size_t(rows));
    const int kinds = int(std::size(kKinds)), brands = int(std::size(kBrands));
    for (int i = 0; i < rows; ++i) {
        const std::uint64_t row = std::uint64_t(i);
        // Three lots a product on average, products in no order.
        const int product = int(unit(row / 3, 1) * rows / 3);
        // The product number is split into kind, brand and model number, so different products get
        // different combinations. With 10 kinds and 4 brands, product 57 would take kind 7, brand
        // 1 (57 / 10 % 4) and model 2 (57 / 40 + 1).
        const Kind &kind = kKinds[product % kinds];
        ImportLot lot;
        // The number has ten digits, so every code has twelve: product 2 gives 1000015838 and the
        // code "691000015838". At these sizes the product term stays below the modulus, so
        // different products never share a code.
        lot.code = "69" + QByteArray::number(1000000000LL + product * 7919LL % 9000000000LL);
        lot.category = kind.category;
        lot.name = QByteArray(kBrands[product / kinds % brands]) + kind.name + ' ' + kind.size +
                   ' ' + QByteArray::number(product / (kinds * brands) + 1) + "型";
        lot.unit = kind.unit;
        // Spreads prices evenly by ratio from 0.5 to 1000, so cheap goods are common: a draw of
        // 0.5 gives about 22.36.
        lot.price = cents(0.5 * std::pow(2000.0, unit(row, 2)));
        // A quarter weighed (two decimals, cut to whole numbers by the import), the rest counted.
        lot.quantity = i % 4 == 0 ? cents(0.5 + 99.5 * unit(row, 3)) : 1 + int(unit(row, 4) * 300);
        // A markup of 15 to 45 percent: price 10 with a draw of 0.5 sells at 13.
        lot.salePrice = cents(lot.price * (1.15 + 0.3 * unit(row, 5)));
        // One lot in seven without a supplier.
        const int supplier = i % (int(std::size(kSuppliers)) + 1);
        lot.supplier = supplier < int(std::size(kSuppliers)) ? kSuppliers[supplier] : "";
        lot.remark = i % 5 == 0 ? QByteArray("促销批次") : QByteArray();
        lots.push_back(std::move(lot));
    }
    return lots;
}

// Bought in row order over ten years, half of them with a time of day.
lxw_datetime dayOfRow(int row, int rows)
{
    // Scales the row to a day offset from 0 to 3649: row 25,000 of 50,000 is day 1825, 2016-12-30.
    const QDate day = QDate(2012, 1, 1).addDays(qint64(row) * 3650 / rows);
    // Odd rows get a time from 08:00 up to 21:00; a draw of 0.5 gives second 52,200, which is
    // 14:30:00.
    const int second = row % 2 ? int(8 * 3600 + unit(std::uint64_t(row), 6) * 13 * 3600) : 0;
    return {day.year(),    day.month(),      day.day(),
            second / 3600, second / 60 % 60, double(second % 60)};
}

void writeWorkbook(const QString &path, const std::vector<ImportLot> &lots)
{
    // The default mode puts texts in the shared string table, a part that bareScanSeconds
    // requires.
    lxw_workbook *book = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    lxw_format *day = workbook_add_format(book);
    format_set_num_format(day, "yyyy-mm-dd");
    lxw_format *dayTime = workbook_add_format(book);
    format_set_num_format(dayTime, "yyyy-mm-dd hh:mm:ss");
    // The four blank titles hold columns 8 to 11 open, so the date falls in column 12. The column
    // numbers written below must match this order.
    const char *const titles[] = {"编码",   "类别",     "名称",     "单位",   "进货价",
                                  "进货量", "进货金额", "销售价",   "",       "",
                                  "",       "",         "进货日期", "供货商", "备注"};
    for (int c = 0; c < int(std::size(titles)); ++c)
        if (*titles[c])
            worksheet_write_string(sheet, 0, lxw_col_t(c), titles[c], nullptr);
    const int rows = int(lots.size());
    for (int r = 0; r < rows; ++r) {
        const ImportLot &lot = lots[std::size_t(r)];
        const lxw_row_t row = lxw_row_t(r + 1);
        worksheet_write_string(sheet, row, 0, lot.code.constData(), nullptr);
        worksheet_write_string(sheet, row, 1, lot.category.constData(), nullptr);
        worksheet_write_string(sheet, row, 2, lot.name.constData(), nullptr);
        worksheet_write_string(sheet, row, 3, lot.unit.constData(), nullptr);
        worksheet_write_number(sheet, row, 4, lot.price, nullptr);
        worksheet_write_number(sheet, row, 5, lot.quantity, nullptr);
        worksheet_write_number(sheet, row, 6, cents(lot.price * lot.quantity), nullptr);
        worksheet_write_number(sheet, row, 7, lot.salePrice, nullptr);
        lxw_datetime date = dayOfRow(r, rows);
        // A date cell is only a serial number; its number format is what marks it as a date.
        worksheet_write_datetime(sheet, row, 12, &date, r % 2 ? dayTime : day);
        if (!lot.supplier.isEmpty())
            worksheet_write_string(sheet, row, 13, lot.supplier.constData(), nullptr);
        if (!lot.remark.isEmpty())
            worksheet_write_string(sheet, row, 14, lot.remark.constData(), nullptr);
    }
    if (workbook_close(book) != LXW_NO_ERROR)
        throw std::runtime_error("cannot write the workbook");
}

// What the import stores of the lots: whole quantities (0 made 1), "0" for an empty text,
// the day of the date.
std::vector<ImportLot> stored(std::vector<ImportLot> lots)
{
    // Must equal the row count writeWorkbook used, since dayOfRow scales by it; otherwise the
    // expected dates would differ from those in the workbook.
    const int rows = int(lots.size());
    for (int r = 0; r < rows; ++r) {
        ImportLot &lot = lots[std::size_t(r)];
        lot.quantity = std::trunc(lot.quantity);
        // Weighed lots start at 0.5, so a quantity such as 0.73 is cut to 0 and then becomes 1.
        if (lot.quantity == 0)
            lot.quantity = 1;
        if (lot.supplier.isEmpty())
            lot.supplier = "0";
        if (lot.remark.isEmpty())
            lot.remark = "0";
        const lxw_datetime d = dayOfRow(r, rows);
        lot.date = QDate(d.year, d.month, d.day).toString(Qt::ISODate).toUtf8() + " 00:00:00";
    }
    return lots;
}

// Lives until the program exits, so the cached workbook paths stay usable across benchmarks.
QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// An empty workbook path marks a size that has not been generated yet.
struct ImportData {
    std::vector<ImportLot> lots;
    QString workbook;
};

const ImportData &dataOf(int size)
{
    static ImportData data[2];
    ImportData &d = data[size == 0 ? 0 : 1];
    if (d.workbook.isEmpty()) {
        const std::vector<ImportLot> lots = generate(importRows(size));
        d.workbook = folder().filePath(QStringLiteral("lots%1.xlsx").arg(size));
        writeWorkbook(d.workbook, lots);
        // The workbook gets the raw lots, decimals and blanks included; only the kept copy is
        // converted, so the bare insert writes the values the import ends up with.
        d.lots = stored(lots);
    }
    return d;
}

// SQLITE_STATIC means SQLite makes no copy, so the text must outlive the step that uses it.
// Parameter numbers start at 1.
void bindText(sqlite3_stmt *st, int i, const QByteArray &text)
{
    sqlite3_bind_text(st, i, text.constData(), int(text.size()), SQLITE_STATIC);
}

// Reads a whole part in one call, sized from the archive's entry, and throws if the part is
// missing or comes up short.
QByteArray unzipped(zip_t *zip, const char *name)
{
    QByteArray bytes;
    const zip_int64_t index = zip_name_locate(zip, name, ZIP_FL_NOCASE);
    zip_stat_t stat;
    if (index < 0 || zip_stat_index(zip, zip_uint64_t(index), 0, &stat) != 0)
        throw std::runtime_error("no part");
    bytes.resize(qsizetype(stat.size));
    zip_file_t *file = zip_fopen_index(zip, zip_uint64_t(index), 0);
    if (!file || zip_fread(file, bytes.data(), stat.size) != zip_int64_t(stat.size))
        throw std::runtime_error("cannot unzip");
    zip_fclose(file);
    return bytes;
}

} // namespace

int importRows(int size)
{
    return size == 0 ? 50000 : 250000;
}

const std::vector<ImportLot> &importLotsOf(int size)
{
    return dataOf(size).lots;
}

const QString &importWorkbookOf(int size)
{
    return dataOf(size).workbook;
}

// Removing the old files first makes each run start from the template instead of adding to the
// previous run's rows.
void writeFreshAccountSet(const QString &path)
{
    if (!mireva::removeAccountSetFiles(path) || !mireva::writeAccountSetFromTemplate(path))
        throw std::runtime_error("cannot write the account set");
}

// The time covers opening, preparing, inserting, committing and closing.
double bareInsertSeconds(const QString &accountSet, const std::vector<ImportLot> &lots)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3 *db = nullptr;
    // Without the create flag, a missing account set fails here instead of becoming an empty
    // database.
    if (sqlite3_open_v2(QFile::encodeName(accountSet).constData(), &db, SQLITE_OPEN_READWRITE,
                        nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open");
    // Without an explicit transaction, each insert would commit on its own and the floor would
    // mostly measure commits.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *st = nullptr;
    const char sql[] =
        "INSERT INTO 库存 (名称, 类别, 编码, 单位, 进货量, 进货价, 进货金额, 销售价, "
        "库存量, 库存金额, 供货商, 备注, 进货日期, 销售量, 销售金额) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)";
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    for (const ImportLot &lot : lots) {
        bindText(st, 1, lot.name);
        bindText(st, 2, lot.category);
        bindText(st, 3, lot.code);
        bindText(st, 4, lot.unit);
        sqlite3_bind_double(st, 5, lot.quantity);
        sqlite3_bind_double(st, 6, lot.price);
        sqlite3_bind_double(st, 7, lot.quantity * lot.price);
        sqlite3_bind_double(st, 8, lot.salePrice);
        // Nothing is sold yet, so stock quantity and amount repeat the purchase figures.
        sqlite3_bind_double(st, 9, lot.quantity);
        sqlite3_bind_double(st, 10, lot.quantity * lot.price);
        bindText(st, 11, lot.supplier);
        bindText(st, 12, lot.remark);
        bindText(st, 13, lot.date);
        if (sqlite3_step(st) != SQLITE_DONE)
            throw std::runtime_error("insert failed");
        // The statement must be reset before it can be bound and stepped for the next lot.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error("commit failed");
    sqlite3_close(db);
    return double(timer.nsecsElapsed()) / 1e9;
}

double bareScanSeconds(const QString &workbook, qint64 *tokens)
{
    QFile file(workbook);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot open the workbook");
    QElapsedTimer timer;
    timer.start();
    // The zip source reads straight from this buffer without copying or freeing it, so it must
    // outlive the archive.
    const QByteArray bytes = file.readAll();
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source =
        zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    zip_t *zip = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    zip_error_fini(&error);
    if (!zip)
        throw std::runtime_error("not a zip");
    qint64 count = 0;
    for (const char *part : {"_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                             "xl/sharedStrings.xml", "xl/styles.xml", "xl/worksheets/sheet1.xml"}) {
        QXmlStreamReader xml(unzipped(zip, part));
        // A parse error also ends this loop, hence the hasError check after it.
        while (!xml.atEnd()) {
            xml.readNext();
            ++count;
        }
        if (xml.hasError())
            throw std::runtime_error("bad XML");
    }
    // Closes the archive without writing anything back and releases its source.
    zip_discard(zip);
    if (tokens)
        *tokens = count;
    return double(timer.nsecsElapsed()) / 1e9;
}
