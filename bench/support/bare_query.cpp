/*
 * Runs a list's SQL directly through the SQLite C API and reads the columns of each result row,
 * leaving only the database's share of the time. Both entry points open one read-only connection
 * before the benchmark loop and close it after, so opening is not timed. Each iteration prepares,
 * binds, steps and finalizes its statements anew, so that work is timed. A failed open or prepare
 * throws.
 */
#include "bare_query.h"

#include "db/id_list.h"
#include "db/pinyin_order.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>
#include <vector>

namespace {

int pinyinCompare(void *, int lengthA, const void *a, int lengthB, const void *b)
{
    // SQLite gives lengths in bytes and QStringView counts UTF-16 units, so 6 bytes become 3
    // units. The cast needs the alignment that SQLITE_UTF16_ALIGNED asks for at registration.
    return mireva::db::comparePinyin(QStringView(static_cast<const char16_t *>(a), lengthA / 2),
                                     QStringView(static_cast<const char16_t *>(b), lengthB / 2));
}

void bind(sqlite3_stmt *stmt, const QList<mireva::db::Value> &params)
{
    using Kind = mireva::db::Value::Kind;
    for (int i = 0; i < params.size(); ++i) {
        const mireva::db::Value &v = params[i];
        switch (v.kind()) {
        case Kind::Null:
            sqlite3_bind_null(stmt, i + 1);
            break;
        case Kind::Integer:
            sqlite3_bind_int64(stmt, i + 1, v.integer());
            break;
        case Kind::Real:
            sqlite3_bind_double(stmt, i + 1, v.real());
            break;
        case Kind::Text:
            // The length is in bytes, two per UTF-16 unit. SQLITE_TRANSIENT makes SQLite copy the
            // text during the call, so the buffer need not live until the statement is stepped.
            sqlite3_bind_text16(stmt, i + 1, v.text().utf16(), int(v.text().size() * 2),
                                SQLITE_TRANSIENT);
            break;
        }
    }
}

// Every column of the current row, each in its stored type.
void readRow(sqlite3_stmt *stmt, int columns)
{
    for (int c = 0; c < columns; ++c) {
        switch (sqlite3_column_type(stmt, c)) {
        case SQLITE_INTEGER:
            benchmark::DoNotOptimize(sqlite3_column_int64(stmt, c));
            break;
        case SQLITE_FLOAT:
            benchmark::DoNotOptimize(sqlite3_column_double(stmt, c));
            break;
        case SQLITE_NULL:
            break;
        default:
            // The text call comes first because it may convert the value to UTF-8; the byte count
            // then belongs to that form.
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
            benchmark::DoNotOptimize(sqlite3_column_bytes(stmt, c));
            break;
        }
    }
}

sqlite3 *openBare(const QString &path)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the account set");
    // Must come before prepare(): a statement that sorts by a collation the connection does not
    // know fails to compile.
    sqlite3_create_collation(db, mireva::db::kPinyinCollation, SQLITE_UTF16_ALIGNED, nullptr,
                             pinyinCompare);
    mireva::db::registerIdList(db);
    return db;
}

sqlite3_stmt *prepare(sqlite3 *db, const QByteArray &utf8)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, utf8.constData(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    return stmt;
}

} // namespace

void runBareQuery(benchmark::State &state, const QString &path, const QString &sql,
                  const QList<mireva::db::Value> &params)
{
    sqlite3 *db = openBare(path);
    const QByteArray utf8 = sql.toUtf8();
    std::size_t rows = 0;
    for (auto _ : state) {
        sqlite3_stmt *stmt = prepare(db, utf8);
        bind(stmt, params);
        const int columns = sqlite3_column_count(stmt);
        // Reset in each iteration, so the counter reports the rows of one run and not their sum.
        rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            readRow(stmt, columns);
            ++rows;
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    state.counters["rows"] = double(rows);
}

void runBareQueryById(benchmark::State &state, const QString &path, const QString &idSql,
                      const QList<mireva::db::Value> &params, const QString &rowSql)
{
    sqlite3 *db = openBare(path);
    const QByteArray idUtf8 = idSql.toUtf8();
    const QByteArray rowUtf8 = rowSql.toUtf8();
    std::size_t rows = 0;
    std::vector<qint64> ids;
    for (auto _ : state) {
        // One transaction around both queries makes them read the same state of the database, so
        // the IDs still fit the rows.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *idQuery = prepare(db, idUtf8);
        bind(idQuery, params);
        // clear() keeps the capacity, so later iterations need not grow the vector again.
        ids.clear();
        while (sqlite3_step(idQuery) == SQLITE_ROW)
            ids.push_back(sqlite3_column_int64(idQuery, 0));
        sqlite3_finalize(idQuery);
        sqlite3_stmt *row = prepare(db, rowUtf8);
        mireva::db::bindIdList(row, 1, &ids);
        const int columns = sqlite3_column_count(row);
        rows = 0;
        while (sqlite3_step(row) == SQLITE_ROW) {
            readRow(row, columns);
            ++rows;
        }
        // Finalized before COMMIT, since a read statement still in progress would keep the read
        // transaction open.
        sqlite3_finalize(row);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    state.counters["rows"] = double(rows);
}
