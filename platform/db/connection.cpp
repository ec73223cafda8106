/*
 * Runs SQL on one SQLite handle, whose changing parts live in the connection's State. open() sets
 * the handle up; query(), the streams and execute() then check isOpen() and get new statements
 * from prepareOne(), which also binds the values. query() copies its rows out before it returns,
 * whereas a stream takes its statements along and is stepped later. Failures are left as text in
 * State::error, and record sets and streams carry a copy. A moved-from connection has no State, so
 * the accessors test for that first.
 */
#include "connection.h"

#include "connection_state.h"
#include "first_step.h"
#include "id_list.h"
#include "journal_mode.h"
#include "memory_bounds.h"
#include "record_set_data.h"
#include "row_stream_data.h"

#include "core/work_pulse.h"

#include <utility>

namespace mireva::db {

namespace {

constexpr int kBusyTimeoutMs = 5000;
// SQLite's virtual machine steps between two work pulses.
constexpr int kPulseSteps = 20000;

// Changed pages a write transaction keeps before it writes them out early (SQLite's default
// cache of 2000 KiB, in 4 KiB pages): an import of many rows is not slowed by the small cache.
constexpr int kSpillPages = 500;
// The smallest sorted run, in pages (128 KiB at the 4 KiB pages of the account sets); process-wide,
// so set before SQLite starts, by this file's static initialization.
constexpr int kSortRunPages = 32;
[[maybe_unused]] const int kSortRunConfigured = sqlite3_config(SQLITE_CONFIG_PMASZ, kSortRunPages);

// SQLite calls this in the middle of a running statement; a result other than 0 would interrupt
// that statement.
int pulse(void *)
{
    workPulse();
    return 0; // go on
}

int comparePinyinUtf16(void *collator, int lengthA, const void *a, int lengthB, const void *b)
{
    // SQLite gives lengths in bytes and does not promise a terminating zero, while the views count
    // UTF-16 units: 6 bytes make a view of 3.
    const QStringView viewA(static_cast<const char16_t *>(a), lengthA / 2);
    const QStringView viewB(static_cast<const char16_t *>(b), lengthB / 2);
    return static_cast<const PinyinCollator *>(collator)->compare(viewA, viewB);
}

// The text with every lone UTF-16 surrogate as U+FFFD. SQLite would join a lone high surrogate
// with whatever unit follows it into one character, changing the text's neighbours.
QString withoutLoneSurrogates(const QString &text)
{
    if (text.isValidUtf16())
        return text;
    QString sound = text;
    for (qsizetype i = 0; i < sound.size(); ++i) {
        const QChar c = sound[i];
        // A proper pair is stepped over whole, so a surrogate met below has no partner. Of the
        // units D83D 0041, the first becomes U+FFFD and the second stays.
        if (c.isHighSurrogate() && i + 1 < sound.size() && sound[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            sound[i] = QChar::ReplacementCharacter;
    }
    return sound;
}

// Finalizes the statement when it goes out of scope.
struct Statement {
    sqlite3_stmt *stmt = nullptr;
    // Finalizing null does nothing, so a Statement whose prepare failed, or whose pointer
    // execute() has handed on, ends without effect.
    ~Statement() { sqlite3_finalize(stmt); }
};

// Binds params[i] to parameter i + 1, as SQLite counts from 1. Two values for three parameters
// fail before anything is bound; SQLite itself would read the unbound one as NULL.
bool bindAll(sqlite3_stmt *stmt, const QList<Value> &params, QString *error)
{
    const int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != params.size()) {
        *error = QStringLiteral("the statement takes %1 parameters, %2 given")
                     .arg(expected)
                     .arg(params.size());
        return false;
    }
    for (int i = 0; i < expected; ++i) {
        const Value &v = params[i];
        int rc = SQLITE_OK;
        switch (v.kind()) {
        case Value::Kind::Null:
            rc = sqlite3_bind_null(stmt, i + 1);
            break;
        case Value::Kind::Integer:
            rc = sqlite3_bind_int64(stmt, i + 1, v.integer());
            break;
        case Value::Kind::Real:
            rc = sqlite3_bind_double(stmt, i + 1, v.real());
            break;
        case Value::Kind::Text: {
            const QString text = withoutLoneSurrogates(v.text());
            // SQLITE_TRANSIENT has SQLite copy the text during the call, because `text` is gone
            // when this case ends. The length is in bytes, two for each UTF-16 unit.
            rc = sqlite3_bind_text16(stmt, i + 1, text.utf16(), int(text.size() * 2),
                                     SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK) {
            *error = QString::fromUtf8(sqlite3_errstr(rc));
            return false;
        }
    }
    return true;
}

} // namespace

Connection::State::~State()
{
    close();
}

// Leaves the handles null, so that it can run again, as it does from the destructor. The kept
// statement goes together with its SQL text, which execute() compares before reusing it. The path
// and the last insert ID stay readable.
void Connection::State::close()
{
    sqlite3_finalize(lastExecute);
    lastExecute = nullptr;
    lastExecuteSql.clear();
    if (db)
        sqlite3_close_v2(db);
    db = nullptr;
    transactionDepth = 0;
}

bool Connection::State::exec(const char *sql)
{
    char *message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) {
        error.clear();
        return true;
    }
    // SQLite allocates the message, so it is copied before sqlite3_free releases it; freeing null
    // is allowed.
    error = QString::fromUtf8(message ? message : sqlite3_errmsg(db));
    sqlite3_free(message);
    return false;
}

Connection::Connection() : m_state(std::make_unique<State>())
{
    m_state->error = QStringLiteral("the database is not open");
}

Connection::Connection(const QString &path, OpenMode mode) : Connection()
{
    open(path, mode);
}

Connection::~Connection() = default;
Connection::Connection(Connection &&other) noexcept = default;
Connection &Connection::operator=(Connection &&other) noexcept = default;

bool Connection::open(const QString &path, OpenMode mode)
{
    // A moved-from connection has given its State away and needs a new one.
    if (!m_state)
        m_state = std::make_unique<State>();
    State &s = *m_state;
    s.close();
    s.path = path;
    s.lastInsertId = 0;
    s.changedRows = 0;
    // SQLite would open an empty name successfully, as a private temporary database.
    if (path.isEmpty()) {
        s.setError(QStringLiteral("no database file named"));
        return false;
    }
    // Each connection is owned by one thread, so SQLite's own locking of it is not needed.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (mode == OpenMode::CreateIfMissing)
        flags |= SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &s.db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still gives a handle, which holds the message and has to be
        // closed. Without one, only the result code can describe the failure.
        s.setError(QStringLiteral("%1: %2").arg(
            path, QString::fromUtf8(s.db ? sqlite3_errmsg(s.db) : sqlite3_errstr(rc))));
        s.close();
        return false;
    }
    sqlite3_busy_timeout(s.db, kBusyTimeoutMs);
    sqlite3_progress_handler(s.db, kPulseSteps, pulse, nullptr);
    // SQLite keeps the address of the collator. Moving a Connection does not change it, since the
    // State stays where it is on the heap. SQLITE_UTF16_ALIGNED guarantees the even addresses that
    // the cast to char16_t needs.
    sqlite3_create_collation_v2(s.db, kPinyinCollation, SQLITE_UTF16_ALIGNED, &s.collator,
                                comparePinyinUtf16, nullptr);
    registerIdList(s.db);
    // A negative cache_size counts KiB, a positive one pages. The first statement to fail stops
    // the rest and fails the open.
    const QByteArray setup = "PRAGMA cache_size = -" + QByteArray::number(kPageCacheKib) +
                             "; PRAGMA cache_spill = " + QByteArray::number(kSpillPages) +
                             "; PRAGMA foreign_keys = OFF; SELECT count(*) FROM sqlite_master;";
    // Reading the schema fails for a file that is not a database.
    if (!s.exec(setup.constData())) {
        s.setError(QStringLiteral("%1: %2").arg(path, s.error));
        s.close();
        return false;
    }
    // The program writes in one journal mode; a file restored or made elsewhere in WAL mode is
    // brought back to it.
    pinRollbackJournal(s.db, kBusyTimeoutMs);
    return true;
}

void Connection::close()
{
    if (m_state) {
        m_state->close();
        m_state->error = QStringLiteral("the database is not open");
    }
}

bool Connection::isOpen() const
{
    return m_state && m_state->db;
}

QString Connection::path() const
{
    return m_state ? m_state->path : QString();
}

QString Connection::lastError() const
{
    return m_state ? m_state->error : QStringLiteral("the database is not open");
}

// Prepares exactly one statement and binds its parameters; null on failure with the error set.
static sqlite3_stmt *prepareOne(Connection::State &s, const QString &sql,
                                const QList<Value> &params)
{
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    const char *tail = nullptr;
    if (sqlite3_prepare_v2(s.db, utf8.constData(), int(utf8.size()), &stmt, &tail) != SQLITE_OK) {
        s.setSqliteError();
        return nullptr;
    }
    // Empty text or a lone comment prepares without an error but gives no statement.
    if (!stmt) {
        s.setError(QStringLiteral("no statement given"));
        return nullptr;
    }
    sqlite3_stmt *extra = nullptr;
    const char *end = utf8.constData() + utf8.size();
    // Whatever follows the first statement is prepared as well. Blanks and comments give null and
    // pass; in "DELETE FROM a; DELETE FROM b" the second is found, and both are refused before
    // either runs.
    const int rc = sqlite3_prepare_v2(s.db, tail, int(end - tail), &extra, nullptr);
    if (rc != SQLITE_OK || extra) {
        sqlite3_finalize(extra);
        sqlite3_finalize(stmt);
        s.setError(QStringLiteral("only one statement may run at a time"));
        return nullptr;
    }
    if (!bindAll(stmt, params, &s.error)) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    return stmt;
}

RecordSet Connection::query(const QString &sql, const QList<Value> &params)
{
    auto data = std::make_shared<RecordSet::Data>();
    if (!isOpen()) {
        data->error = lastError();
        return RecordSet(std::move(data));
    }
    State &s = *m_state;
    Statement st{prepareOne(s, sql, params)};
    if (!st.stmt) {
        data->error = s.error;
        return RecordSet(std::move(data));
    }

    using Cell = RecordSet::Data::Cell;
    using Type = RecordSet::Data::Type;
    data->columns.read(st.stmt);
    const int columns = data->columns.count();

    int rc = firstStep(st.stmt, SortMemory::AsPageCache);
    for (; rc == SQLITE_ROW; rc = sqlite3_step(st.stmt)) {
        for (int c = 0; c < columns; ++c) {
            Cell cell;
            switch (sqlite3_column_type(st.stmt, c)) {
            case SQLITE_INTEGER:
                cell.type = Type::Integer;
                cell.integer = sqlite3_column_int64(st.stmt, c);
                break;
            case SQLITE_FLOAT:
                cell.type = Type::Real;
                cell.real = sqlite3_column_double(st.stmt, c);
                break;
            case SQLITE_NULL:
                cell.integer = 0;
                break;
            default: { // text, and blobs read as UTF-8 text
                // This call comes before sqlite3_column_bytes because it may convert the value to
                // UTF-8, and the byte count must be that of the converted text.
                const char *bytes = reinterpret_cast<const char *>(sqlite3_column_text(st.stmt, c));
                cell.type = Type::Text;
                cell.length = sqlite3_column_bytes(st.stmt, c);
                // Texts lie end to end in one buffer: after "ab" and "cde" the next one starts at
                // offset 5.
                cell.offset = data->texts.size();
                data->texts.append(bytes, cell.length);
                break;
            }
            }
            // Cells are stored row by row, so column c of row r is at r * columns + c.
            data->cells.push_back(cell);
        }
        ++data->rows;
    }
    // An error part way drops the rows already read: the caller gets the whole result or an empty,
    // invalid one.
    if (rc != SQLITE_DONE) {
        s.setSqliteError();
        data->error = s.error;
        data->cells.clear();
        data->texts.clear();
        data->rows = 0;
        return RecordSet(std::move(data));
    }
    s.error.clear();
    data->valid = true;
    return RecordSet(std::move(data));
}

RowStream Connection::startStream(const std::function<bool(State &, RowStream::Data &)> &prepare)
{
    auto data = std::make_unique<RowStream::Data>();
    if (!isOpen()) {
        data->error = lastError();
        return RowStream(std::move(data));
    }
    State &s = *m_state;
    if (!prepare(s, *data)) {
        data->error = s.error;
        return RowStream(std::move(data));
    }
    data->columns.read(data->stmt);
    data->valid = true;
    s.error.clear();
    return RowStream(std::move(data));
}

RowStream Connection::stream(const QString &sql, const QList<Value> &params)
{
    return startStream([&](State &s, RowStream::Data &data) {
        data.stmt = prepareOne(s, sql, params);
        return data.stmt != nullptr;
    });
}

RowStream Connection::streamById(const QString &idSql, const QList<Value> &params,
                                 const QString &rowSql)
{
    return startStream([&](State &s, RowStream::Data &data) {
        // Each statement is prepared only if the one before it succeeded, so testing the last one
        // covers all three.
        data.idQuery = prepareOne(s, idSql, params);
        if (data.idQuery)
            data.stmt = prepareOne(s, rowSql, {Value()}); // bound to the IDs once read
        if (data.stmt)
            data.snapshot = prepareOne(s, QStringLiteral("SELECT count(*) FROM sqlite_master"), {});
        return data.snapshot != nullptr;
    });
}

bool Connection::execute(const QString &sql, const QList<Value> &params)
{
    if (!isOpen())
        return false;
    State &s = *m_state;
    s.changedRows = 0;
    Statement st;
    if (s.lastExecute && s.lastExecuteSql == sql && !sqlite3_stmt_busy(s.lastExecute)) {
        // Taken out of State for the run, so that on a failure the Statement finalizes it and the
        // next call prepares afresh.
        st.stmt = std::exchange(s.lastExecute, nullptr);
        sqlite3_clear_bindings(st.stmt);
        if (!bindAll(st.stmt, params, &s.error))
            return false;
    } else {
        st.stmt = prepareOne(s, sql, params);
    }
    if (!st.stmt)
        return false;
    int rc;
    while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        s.setSqliteError();
        return false;
    }
    s.error.clear();
    s.changedRows = sqlite3_changes64(s.db);
    s.lastInsertId = sqlite3_last_insert_rowid(s.db);
    // Kept for the next execute() of the same text, reset so that it holds no lock.
    sqlite3_reset(st.stmt);
    sqlite3_finalize(s.lastExecute);
    s.lastExecute = std::exchange(st.stmt, nullptr);
    s.lastExecuteSql = sql;
    return true;
}

bool Connection::executeScript(const QString &sql)
{
    if (!isOpen())
        return false;
    return m_state->exec(sql.toUtf8().constData());
}

qint64 Connection::lastInsertId() const
{
    return m_state ? m_state->lastInsertId : 0;
}

qint64 Connection::changedRows() const
{
    return m_state ? m_state->changedRows : 0;
}

bool Connection::inTransaction() const
{
    // Autocommit is off from BEGIN to COMMIT or ROLLBACK. Asking SQLite rather than
    // transactionDepth also covers a rollback that SQLite made by itself after an error.
    return isOpen() && !sqlite3_get_autocommit(m_state->db);
}

} // namespace mireva::db
