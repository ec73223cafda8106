#include "database_check.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace mireva::db {

namespace {

// Long enough for another program's short write, short enough not to hold up the start.
constexpr int kLockWaitMs = 1500;

FileProblem problemOf(int rc)
{
    switch (rc & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return FileProblem::None;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return FileProblem::Locked;
    case SQLITE_NOTADB:
        return FileProblem::NotADatabase;
    case SQLITE_CORRUPT:
        return FileProblem::Damaged;
    default:
        return FileProblem::Unreadable;
    }
}

// Runs one statement to its end; for a check, the first row must read "ok".
FileProblem run(sqlite3 *db, const char *sql, bool expectOk)
{
    sqlite3_stmt *stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return problemOf(rc);
    }
    bool first = true;
    FileProblem problem = FileProblem::None;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (expectOk && first) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
            if (!text || qstrcmp(text, "ok") != 0)
                problem = FileProblem::Damaged;
        }
        first = false;
    }
    sqlite3_finalize(stmt);
    if (problem != FileProblem::None)
        return problem;
    return problemOf(rc);
}

} // namespace

FileProblem checkDatabaseFile(const QString &path, CheckDepth depth)
{
    const QFileInfo info(path);
    if (!info.exists())
        return FileProblem::Missing;
    if (!info.isFile())
        return FileProblem::Unreadable;

    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    FileProblem problem = problemOf(rc);
    if (problem == FileProblem::None) {
        sqlite3_busy_timeout(db, kLockWaitMs);
        problem = run(db, "SELECT count(*) FROM sqlite_master", false);
    }
    if (problem == FileProblem::None)
        problem = run(db,
                      depth == CheckDepth::Complete ? "PRAGMA integrity_check(1)"
                                                    : "PRAGMA quick_check(1)",
                      true);
    sqlite3_close_v2(db);
    return problem;
}

QStringList tableColumns(const QString &path)
{
    QStringList columns;
    if (!QFileInfo(path).isFile())
        return columns;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, kLockWaitMs);
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db,
                               "SELECT m.name, c.name FROM sqlite_master AS m, "
                               "pragma_table_info(m.name) AS c WHERE m.type = 'table'",
                               -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW)
                columns << QString::fromUtf8(
                               reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))) +
                               u'.' +
                               QString::fromUtf8(
                                   reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1)));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close_v2(db);
    columns.sort();
    return columns;
}

} // namespace mireva::db
