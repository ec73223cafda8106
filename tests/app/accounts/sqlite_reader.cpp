/*
 * Runs SQL straight through the SQLite C API for the tests and turns errors of opening and
 * querying into gtest failures. The constructor opens the handle that the methods share and the
 * destructor closes it; query() prepares, binds, steps and finalizes within one call, so no
 * statement outlives it. value() is built on query(), while exec() reports failure only through
 * its result, which lets a test expect a statement to be refused.
 */
#include "sqlite_reader.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace mireva::test {

SqliteReader::SqliteReader(const QString &path)
{
    // Without SQLITE_OPEN_CREATE a missing file is an error, not a new empty database.
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    EXPECT_EQ(rc, SQLITE_OK) << path.toStdString() << ": " << sqlite3_errmsg(db_);
}

SqliteReader::~SqliteReader()
{
    sqlite3_close(db_);
}

std::vector<Row> SqliteReader::query(const QString &sql, const std::vector<QVariant> &params)
{
    std::vector<Row> rows;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql.toStdString() << ": " << sqlite3_errmsg(db_);
        return rows;
    }
    for (int i = 0; i < static_cast<int>(params.size()); ++i) {
        const QVariant &p = params[i];
        if (p.typeId() == QMetaType::QString) {
            const QByteArray text = p.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, as `text` is gone before the statement
            // is stepped.
            sqlite3_bind_text(statement, i + 1, text.constData(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT);
        } else if (p.typeId() == QMetaType::Double) {
            sqlite3_bind_double(statement, i + 1, p.toDouble());
        } else {
            // Any other type goes in as an integer, an invalid QVariant as 0 rather than NULL.
            sqlite3_bind_int64(statement, i + 1, p.toLongLong());
        }
    }
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        Row row;
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
            switch (sqlite3_column_type(statement, c)) {
            case SQLITE_INTEGER:
                row.emplace_back(static_cast<qint64>(sqlite3_column_int64(statement, c)));
                break;
            case SQLITE_FLOAT:
                row.emplace_back(sqlite3_column_double(statement, c));
                break;
            case SQLITE_NULL:
                row.emplace_back();
                break;
            default:
                row.emplace_back(QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(statement, c))));
            }
        }
        rows.push_back(std::move(row));
    }
    // The loop also ends on an error; the rows read until then are still returned.
    if (rc != SQLITE_DONE)
        ADD_FAILURE() << sql.toStdString() << ": " << sqlite3_errmsg(db_);
    sqlite3_finalize(statement);
    return rows;
}

QVariant SqliteReader::value(const QString &sql, const std::vector<QVariant> &params)
{
    const std::vector<Row> rows = query(sql, params);
    // No row and a NULL in the first column both give an invalid QVariant.
    return rows.empty() || rows.front().empty() ? QVariant() : rows.front().front();
}

bool SqliteReader::exec(const QString &sql, QString *error)
{
    char *message = nullptr;
    const bool ok =
        sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK;
    if (error)
        *error = message ? QString::fromUtf8(message) : QString();
    sqlite3_free(message);
    return ok;
}

} // namespace mireva::test
