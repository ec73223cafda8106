#include "database_check.h"

#include "journal_mode.h"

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

// Opens the file with `flags` and reads its schema; on a read-write connection that read rolls
// a hot journal back. `*db` is to be closed by the caller in any case.
FileProblem openAndReadSchema(const QString &path, int flags, sqlite3 **db)
{
    const QFileInfo info(path);
    if (!info.exists())
        return FileProblem::Missing;
    if (!info.isFile())
        return FileProblem::Unreadable;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), db,
                                   flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
        return problemOf(rc);
    sqlite3_busy_timeout(*db, kLockWaitMs);
    return run(*db, "SELECT count(*) FROM sqlite_master", false);
}

} // namespace

FileProblem checkDatabaseFile(const QString &path, CheckDepth depth)
{
    sqlite3 *db = nullptr;
    FileProblem problem = openAndReadSchema(path, SQLITE_OPEN_READONLY, &db);
    if (problem == FileProblem::None)
        problem = run(db,
                      depth == CheckDepth::Complete ? "PRAGMA integrity_check(1)"
                                                    : "PRAGMA quick_check(1)",
                      true);
    sqlite3_close_v2(db);
    return problem;
}

namespace {

// Whether the file holds every page its header counts (a file cut short does not).
FileProblem checkSize(sqlite3 *db, qint64 fileSize)
{
    sqlite3_stmt *stmt = nullptr;
    qint64 bytes = 0;
    if (sqlite3_prepare_v2(db,
                           "SELECT page_count * page_size FROM pragma_page_count, "
                           "pragma_page_size",
                           -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        bytes = sqlite3_column_int64(stmt, 0);
    const int rc = sqlite3_finalize(stmt);
    if (rc != SQLITE_OK)
        return problemOf(rc);
    return bytes > fileSize ? FileProblem::Damaged : FileProblem::None;
}

QByteArray quotedName(const unsigned char *name)
{
    QByteArray quoted(reinterpret_cast<const char *>(name));
    quoted.replace('"', "\"\"");
    return '"' + quoted + '"';
}

// Reads the first and the last row of every table: the pages from each table's root down to
// both ends, a few per table however large it is.
FileProblem checkTableEnds(sqlite3 *db)
{
    QList<QByteArray> tables;
    sqlite3_stmt *stmt = nullptr;
    int rc = sqlite3_prepare_v2(db,
                                "SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                "rootpage > 0",
                                -1, &stmt, nullptr);
    while (rc == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        tables << quotedName(sqlite3_column_text(stmt, 0));
    rc = sqlite3_finalize(stmt);
    if (rc != SQLITE_OK)
        return problemOf(rc);
    for (const QByteArray &table : tables) {
        for (const char *order : {" ORDER BY rowid LIMIT 1", " ORDER BY rowid DESC LIMIT 1"}) {
            const QByteArray sql = "SELECT * FROM " + table + order;
            sqlite3_stmt *probe = nullptr;
            // A table without row IDs has no such order; its first row is read instead.
            if (sqlite3_prepare_v2(db, sql.constData(), -1, &probe, nullptr) != SQLITE_OK) {
                sqlite3_finalize(probe);
                const FileProblem problem =
                    run(db, ("SELECT * FROM " + table + " LIMIT 1").constData(), false);
                if (problem != FileProblem::None)
                    return problem;
                break;
            }
            while ((rc = sqlite3_step(probe)) == SQLITE_ROW) {
            }
            sqlite3_finalize(probe);
            if (problemOf(rc) != FileProblem::None)
                return problemOf(rc);
        }
    }
    return FileProblem::None;
}

} // namespace

FileProblem prepareDatabaseFile(const QString &path)
{
    sqlite3 *db = nullptr;
    FileProblem problem = openAndReadSchema(path, SQLITE_OPEN_READWRITE, &db);
    // Only a file in the rollback-journal mode holds all its pages itself.
    if (problem == FileProblem::None && pinRollbackJournal(db, kLockWaitMs))
        problem = checkSize(db, QFileInfo(path).size());
    if (problem == FileProblem::None)
        problem = checkTableEnds(db);
    sqlite3_close_v2(db);
    return problem;
}

namespace {

// The two columns of each row of `sql`, joined by `separator`, sorted, read on a read-only
// connection; empty when the file cannot be read.
QStringList readPairs(const QString &path, const char *sql, QChar separator)
{
    QStringList pairs;
    if (!QFileInfo(path).isFile())
        return pairs;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, kLockWaitMs);
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
            const auto text = [&](int column) {
                return QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(stmt, column)));
            };
            while (sqlite3_step(stmt) == SQLITE_ROW)
                pairs << text(0) + separator + text(1);
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close_v2(db);
    pairs.sort();
    return pairs;
}

} // namespace

QStringList schemaEntries(const QString &path)
{
    return readPairs(path, "SELECT type, name FROM sqlite_master", u' ');
}

QStringList tableColumns(const QString &path)
{
    return readPairs(path,
                     "SELECT m.name, c.name FROM sqlite_master AS m, "
                     "pragma_table_info(m.name) AS c WHERE m.type = 'table'",
                     u'.');
}

} // namespace mireva::db
