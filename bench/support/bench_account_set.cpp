/*
 * Generates shop databases for the benchmarks and keeps them in the temp directory for later runs.
 * Each value is computed from row numbers and fixed salts, without a random generator, so a given
 * size yields the same rows each time. planLots() first deals the lots out to products;
 * writeRows() then writes the lots and remembers their prices, which the sale rows written after
 * them use. Income sets are made separately by writeIncomeRows(). Both kinds go through
 * keepAccountSet(), and the public functions create each set on first request and hold it in a
 * static.
 */
#include "bench_account_set.h"

#include "accounts/account_set_files.h"
#include "shop_words.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace bench_words;

// Picked with s % 6, and the users below with s % 3, so a change in either array's length needs
// the matching modulus changed. The empty first entry gives every sixth sale no customer name.
const char *const kCustomers[] = {"", "王五", "赵六", "城东小学", "李记商店", "张三"};
const char *const kUsers[] = {"超级管理员", "收银员小刘", "店长"};
struct IncomeItem {
    const char *name;
    bool income;
};
const IncomeItem kIncomeItems[] = {
    {"房租", false},    {"水电费", false},  {"员工工资", false}, {"运费", false},
    {"电话费", false},  {"维修费", false},  {"税费", false},     {"包装袋", false},
    {"废品回收", true}, {"利息收入", true}, {"场地出租", true},  {"供货商返利", true},
};

// Accepts SQLITE_DONE and SQLITE_ROW besides SQLITE_OK, so the same check serves open, exec,
// prepare and step.
void check(int rc, sqlite3 *db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// The brand changes fastest, then the kind, then the number, so no two products share all three.
// Product 423 takes brand 3, kind 1 (423 / 20 = 21, 21 % 20) and number 2 (423 / 400 + 1).
std::string productName(int product)
{
    const Kind &kind = kKinds[(product / 20) % 20];
    return std::string(kBrands[product % 20]) + kind.name + " " + kind.size + " " +
           std::to_string(product / 400 + 1) + "型";
}

// Adding the product to an 11-digit base keeps the width constant, so each code has 13 digits:
// product 5 gives 6910000000005.
std::string productCode(int product)
{
    const std::string digits = std::to_string(10000000000LL + product);
    return "69" + digits.substr(digits.size() - 11);
}

std::string dateText(const QDate &date, bool withTime, std::uint64_t salt)
{
    std::string text = date.toString(Qt::ISODate).toStdString();
    if (!withTime)
        return text + " 00:00:00";
    // Gives 08:00:00 to 20:59:59: the remainder is at most 46,799 seconds, added to 28,800.
    const int second = int(8 * 3600 + salt % (13 * 3600)); // within opening hours
    char time[16];
    std::snprintf(time, sizeof time, " %02d:%02d:%02d", second / 3600, second / 60 % 60,
                  second % 60);
    return text + time;
}

// A well-mixed hash of a row number and a salt (splitmix64), so that amounts and prices come out
// nearly all distinct, as in a real shop.
std::uint64_t mix(std::uint64_t row, std::uint64_t salt)
{
    // The final + 1 keeps row 0 with salt 0 from starting at zero, which the following steps would
    // leave at zero. Overflow is intended and well defined for unsigned integers.
    std::uint64_t z = row * 0x9E3779B97F4A7C15ULL + salt * 0xBF58476D1CE4E5B9ULL + 1;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// A number in [0, 1) from mix().
double unit(std::uint64_t row, std::uint64_t salt)
{
    // Keeps the top 53 bits, as many as a double holds exactly, so the quotient can't round up to
    // 1.
    return double(mix(row, salt) >> 11) / double(1ULL << 53);
}

double cents(double value)
{
    return std::round(value * 100) / 100;
}

// A product's usual purchase price, spread from 0.50 to about 1,000.
double basePrice(int product)
{
    // The exponent is uniform, so prices spread evenly by ratio: 0 gives 0.50, one half about
    // 22.36, and values near 1 almost 1,000. Cheap goods are therefore as common as in a real
    // price list's lower end.
    return 0.5 * std::pow(2000.0, unit(std::uint64_t(product), 1));
}

// The day of row `row` of `rows` written in order over `days` days from `first`.
QDate dayInOrder(const QDate &first, int days, int row, int rows)
{
    // The product needs 64 bits: 1,000,000 rows times 3650 days exceeds an int. Row 50,000 of
    // 100,000 over 3650 days falls on day 1825. For rows below the total, the offset stays below
    // `days`.
    return first.addDays(qint64(row) * days / std::max(rows, 1));
}

void bindText(sqlite3_stmt *stmt, int index, const std::string &text)
{
    // SQLite must copy the text, because callers pass temporary strings that are gone before the
    // statement is stepped.
    sqlite3_bind_text(stmt, index, text.c_str(), int(text.size()), SQLITE_TRANSIENT);
}

// An empty text with `null` false is stored as an empty string, not as NULL; the generated notes
// contain both.
void bindTextOrNull(sqlite3_stmt *stmt, int index, const std::string &text, bool null)
{
    if (null)
        sqlite3_bind_null(stmt, index);
    else
        bindText(stmt, index, text);
}

// Lots per product cycle through 1 to 7 (4 on average); the first product is the bulk one with a
// tenth of all lots.
struct LotPlan {
    // The two vectors mirror each other and use zero-based lot indexes; the ID stored in the
    // database is the index plus one.
    std::vector<int> productOfLot;
    std::vector<std::vector<int>> lotsOfProduct;
};

LotPlan planLots(int lots)
{
    LotPlan plan;
    plan.productOfLot.reserve(std::size_t(lots));
    const int bulk = lots / 10;
    plan.lotsOfProduct.emplace_back();
    for (int i = 0; i < bulk; ++i) {
        plan.lotsOfProduct[0].push_back(i);
        plan.productOfLot.push_back(0);
    }
    for (int product = 1; int(plan.productOfLot.size()) < lots; ++product) {
        plan.lotsOfProduct.emplace_back();
        // Product 1 gets 2 lots, product 6 gets 7 and product 7 gets 1. The minimum cuts the last
        // product's share so that the total is exactly `lots`; 100,000 lots make 22,502 products,
        // the bulk one included.
        const int count = std::min(1 + product % 7, lots - int(plan.productOfLot.size()));
        for (int k = 0; k < count; ++k) {
            plan.lotsOfProduct.back().push_back(int(plan.productOfLot.size()));
            plan.productOfLot.push_back(product);
        }
    }
    return plan;
}

void writeRows(const QString &file, int lots, int saleRows)
{
    sqlite3 *db = nullptr;
    check(sqlite3_open(file.toUtf8().constData(), &db), db);
    check(sqlite3_exec(db, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; BEGIN", nullptr,
                       nullptr, nullptr),
          db);
    const LotPlan plan = planLots(lots);

    sqlite3_stmt *lot = nullptr;
    check(sqlite3_prepare_v2(
              db,
              "INSERT INTO 库存 (ID, 编码, 类别, 名称, 单位, 进货量, 进货价, 进货金额, "
              "销售价, 销售量, 销售金额, 库存量, 库存金额, 进货日期, 供货商, 备注) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              -1, &lot, nullptr),
          db);
    // Each lot's price and sale price, for the sales of it.
    const auto count = static_cast<std::size_t>(lots);
    std::vector<double> lotPrice(count), lotSalePrice(count);
    for (int i = 0; i < lots; ++i) {
        const int p = plan.productOfLot[std::size_t(i)];
        const Kind &kind = kKinds[(p / 20) % 20];
        const std::uint64_t row = std::uint64_t(i);
        // A quarter of the lots are weighed (two decimals), the rest counted.
        const double bought =
            i % 4 == 0 ? cents(0.5 + 99.5 * unit(row, 2)) : double(1 + mix(row, 3) % 300);
        // The order of the cases matters: weighed lots, which may be below 1, are handled before
        // the last case, so its modulus is at least 1. A counted lot that is not sold out keeps at
        // least one unit in stock.
        const double sold = i % 9 == 0   ? bought // some lots sold out
                            : i % 4 == 0 ? cents(bought * unit(row, 4))
                                         : double(mix(row, 4) % std::uint64_t(bought));
        const double price = cents(basePrice(p) * (0.9 + 0.2 * unit(row, 5)));
        // The markup is 15 to 45 percent over the purchase price.
        const double salePrice = cents(price * (1.15 + 0.3 * unit(row, 6)));
        lotPrice[std::size_t(i)] = price;
        lotSalePrice[std::size_t(i)] = salePrice;
        sqlite3_bind_int64(lot, 1, i + 1);
        // The sale rows repeat this test, so a product without a code has none in either table.
        bindTextOrNull(lot, 2, productCode(p), p % 97 == 5);
        bindText(lot, 3, kind.category);
        bindText(lot, 4, productName(p));
        bindText(lot, 5, kind.unit);
        sqlite3_bind_double(lot, 6, bought);
        sqlite3_bind_double(lot, 7, price);
        sqlite3_bind_double(lot, 8, cents(bought * price));
        sqlite3_bind_double(lot, 9, salePrice);
        sqlite3_bind_double(lot, 10, sold);
        sqlite3_bind_double(lot, 11, cents(sold * salePrice));
        sqlite3_bind_double(lot, 12, bought - sold);
        sqlite3_bind_double(lot, 13, cents((bought - sold) * price));
        // Bought in ID order over ten years, a fifth with a time of day.
        bindText(lot, 14,
                 dateText(dayInOrder(QDate(2003, 1, 1), 3650, i, lots), i % 5 == 0, mix(row, 7)));
        bindTextOrNull(lot, 15, kSuppliers[i % 6], i % 13 == 0);
        // Cycles through a note, NULL and an empty string.
        bindTextOrNull(lot, 16, i % 3 == 0 ? "促销批次" : "", i % 3 == 1);
        check(sqlite3_step(lot), db);
        // The statement must be reset before it can be bound again. Old bindings survive a reset,
        // so each round sets all parameters.
        sqlite3_reset(lot);
    }
    sqlite3_finalize(lot);

    sqlite3_stmt *sale = nullptr;
    check(sqlite3_prepare_v2(
              db,
              "INSERT INTO 销售明细 (类别, 编码, 名称, 单位, 进货价, 销售价, 销售量, 销售额, 欠款, "
              "利润, 销售日期, 进货日期, 客户, 备注, 用户, 库存ID, 销售单号) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              -1, &sale, nullptr),
          db);
    int written = 0;
    const int products = int(plan.lotsOfProduct.size());
    // `s` counts sales and `written` counts rows; a sale may write several rows.
    for (int s = 0; written < saleRows; ++s) {
        // Scatters consecutive sales over the products: with 22,502 products, sales 0 to 3 go to
        // 0, 9833, 19666 and 6997. The multiplier is a prime larger than the product count, so
        // each product comes up once in every `products` sales.
        const int p = int((std::uint64_t(s) * 2654435761u) % std::uint64_t(products));
        const std::vector<int> &its = plan.lotsOfProduct[std::size_t(p)];
        const std::uint64_t sale64 = std::uint64_t(s);
        // A sale over one to four lots of its product.
        const int rows = std::min({1 + s % 4, int(its.size()), saleRows - written});
        // Sold in order over three years, a sixth with a time of day.
        const QDate day = dayInOrder(QDate(2010, 1, 1), 1095, written, saleRows);
        const std::string date = dateText(day, s % 6 == 0, mix(sale64, 8));
        // The suffix runs from 1000 to 9999 and repeats after 9000 sales. At both sizes used here
        // that spans several days, so the date keeps the numbers distinct.
        const std::string number =
            day.toString("yyyyMMdd").toStdString() + std::to_string(1000 + s % 9000);
        const Kind &kind = kKinds[(p / 20) % 20];
        const double owed = s % 4 == 0 ? cents(1 + 200 * unit(sale64, 9)) : 0;
        for (int r = 0; r < rows; ++r, ++written) {
            // Takes neighbouring lots, wrapping at the end. As `rows` never exceeds the product's
            // lot count, no lot occurs twice in a sale: sale 5 over three lots uses positions 2
            // and 0.
            const int lotIndex = its[std::size_t((s + r) % int(its.size()))];
            const std::uint64_t row = std::uint64_t(written);
            const double cost = lotPrice[std::size_t(lotIndex)];
            // Most at the lot's sale price, some with a discount.
            const double price =
                s % 3 == 0
                    ? cents(lotSalePrice[std::size_t(lotIndex)] * (0.85 + 0.15 * unit(row, 10)))
                    : lotSalePrice[std::size_t(lotIndex)];
            const double quantity = s % 50 == 0  ? -1 // a few returns
                                    : s % 4 == 1 ? cents(0.2 + 9.8 * unit(row, 11))
                                                 : double(1 + mix(row, 11) % 9);
            const bool last = r == rows - 1;
            bindText(sale, 1, kind.category);
            bindTextOrNull(sale, 2, productCode(p), p % 97 == 5);
            bindText(sale, 3, productName(p));
            bindText(sale, 4, kind.unit);
            sqlite3_bind_double(sale, 5, cost);
            sqlite3_bind_double(sale, 6, price);
            sqlite3_bind_double(sale, 7, quantity);
            sqlite3_bind_double(sale, 8, s % 97 == 0 ? 0 : cents(price * quantity)); // a few gifts
            sqlite3_bind_double(sale, 9, owed > 0 ? (last ? owed : -1) : 0);
            // Can be negative even for ordinary sales: the lowest markup with the largest discount
            // gives 1.15 * 0.85 = 0.9775 of the cost.
            sqlite3_bind_double(sale, 10, cents((price - cost) * quantity));
            bindText(sale, 11, date);
            // Uses the same arguments as the lot's own row, so the day agrees with it, but the
            // time is always midnight.
            bindText(sale, 12,
                     dateText(dayInOrder(QDate(2003, 1, 1), 3650, lotIndex, lots), false, 0));
            bindText(sale, 13, kCustomers[s % 6]);
            bindTextOrNull(sale, 14, s % 5 == 0 ? "送货上门" : "", s % 5 == 1);
            bindText(sale, 15, kUsers[s % 3]);
            sqlite3_bind_int64(sale, 16, lotIndex + 1);
            bindTextOrNull(sale, 17, number, s % 50 == 7); // a few sales of old data: no number
            check(sqlite3_step(sale), db);
            sqlite3_reset(sale);
        }
    }
    sqlite3_finalize(sale);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

void writeIncomeRows(const QString &file, int entries)
{
    sqlite3 *db = nullptr;
    check(sqlite3_open(file.toUtf8().constData(), &db), db);
    check(sqlite3_exec(db, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; BEGIN", nullptr,
                       nullptr, nullptr),
          db);
    sqlite3_stmt *entry = nullptr;
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO 收支管理 (类别, 事项, 金额, 日期, 备注) "
                             "VALUES (?, ?, ?, ?, ?)",
                             -1, &entry, nullptr),
          db);
    const int items = int(std::size(kIncomeItems));
    for (int i = 0; i < entries; ++i) {
        // Since 7 and 12 share no factor, twelve entries in a row use each item once; i / items
        // shifts the next round by one, so entry 0 takes item 0 and entry 12 item 1. A new item
        // count must also share no factor with 7.
        const IncomeItem &item = kIncomeItems[(i * 7 + i / items) % items];
        // Amounts from 1.00 to 20,000.99, nearly all distinct; entries in ID order over ten years.
        const double amount = double(100 + mix(std::uint64_t(i), 12) % 2000000) / 100;
        bindText(entry, 1, item.income ? "收入" : "支出");
        bindText(entry, 2, item.name);
        // Income is stored as a positive amount and expense as a negative one.
        sqlite3_bind_double(entry, 3, item.income ? amount : -amount);
        bindText(entry, 4, dateText(dayInOrder(QDate(2003, 1, 1), 3650, i, entries), false, 0));
        bindTextOrNull(entry, 5, i % 4 == 0 ? "现金" : "", i % 4 == 1);
        check(sqlite3_step(entry), db);
        sqlite3_reset(entry);
    }
    sqlite3_finalize(entry);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

// Writes a new account set at `path` through `write`, unless it is there already.
template <typename Write> void keepAccountSet(const QString &path, Write &&write)
{
    if (QFile::exists(path))
        return;
    // Only a fully written file gets the final name. A run that stops midway leaves just the
    // partial file, which the next run removes.
    const QString partial = path + QStringLiteral(".part");
    QFile::remove(partial);
    // The template comes first, because `write` only inserts rows and expects the tables to exist.
    if (!mireva::writeAccountSetFromTemplate(partial))
        throw std::runtime_error("cannot write the account set");
    write(partial);
    if (!QFile::rename(partial, path))
        throw std::runtime_error("cannot keep the account set");
}

BenchAccountSet makeAccountSet(int lots, int saleRows)
{
    BenchAccountSet set;
    set.lots = lots;
    set.saleRows = saleRows;
    // An existing file is reused by name alone, so a change to the generated rows needs a new name
    // here, or old data is measured.
    set.path =
        QDir::temp().filePath(QStringLiteral("mireva-bench-v2-%1-%2.mdb").arg(lots).arg(saleRows));
    // These fields must describe product 0 just as writeRows() stores it, since benchmarks look up
    // the bulk product by them.
    set.bulkCode = QString::fromStdString(productCode(0));
    set.bulkCategory = QString::fromUtf8(kKinds[0].category);
    set.bulkName = QString::fromStdString(productName(0));
    set.bulkUnit = QString::fromUtf8(kKinds[0].unit);
    set.bulkLots = lots / 10;
    keepAccountSet(set.path, [&](const QString &file) { writeRows(file, lots, saleRows); });
    return set;
}

QString makeIncomeAccountSet(int entries)
{
    const QString path =
        QDir::temp().filePath(QStringLiteral("mireva-bench-income-v2-%1.mdb").arg(entries));
    keepAccountSet(path, [&](const QString &file) { writeIncomeRows(file, entries); });
    return path;
}

} // namespace

bool benchLargeSizes()
{
    // A variable set to an empty string counts as not set; any other value, even 0, turns the
    // large sizes on.
    return !qEnvironmentVariableIsEmpty("MIREVA_BENCH_LARGE");
}

const BenchAccountSet &benchAccountSet(int size)
{
    if (size == 0) {
        // A local static is built on the first call that reaches it, so the large set costs
        // nothing until a nonzero size is requested, and the returned reference stays valid
        // between calls.
        static const BenchAccountSet small = makeAccountSet(100000, 200000);
        return small;
    }
    static const BenchAccountSet large = makeAccountSet(1000000, 2000000);
    return large;
}

const QString &benchIncomeAccountSet(int size)
{
    if (size == 0) {
        static const QString small = makeIncomeAccountSet(100000);
        return small;
    }
    static const QString large = makeIncomeAccountSet(1000000);
    return large;
}
