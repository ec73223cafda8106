#pragma once

#include <QString>
#include <QVariant>

#include <vector>

struct sqlite3;

namespace mireva::test {

using Row = std::vector<QVariant>;

// A database file opened for the checks of a test; failures are reported as test failures.
class SqliteReader {
public:
    explicit SqliteReader(const QString &path);
    ~SqliteReader();
    SqliteReader(const SqliteReader &) = delete;
    SqliteReader &operator=(const SqliteReader &) = delete;

    // Every row of the statement; integers as qint64, reals as double, texts as QString, NULL as
    // an invalid QVariant.
    std::vector<Row> query(const QString &sql, const std::vector<QVariant> &params = {});
    QVariant value(const QString &sql, const std::vector<QVariant> &params = {});
    // False (and the SQLite message in `error`) when the statement fails.
    bool exec(const QString &sql, QString *error = nullptr);
    sqlite3 *handle() const { return db_; }

private:
    sqlite3 *db_ = nullptr;
};

} // namespace mireva::test
