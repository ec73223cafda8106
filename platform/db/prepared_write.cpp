/*
 * Prepares a single SQL statement on a borrowed connection and runs it repeatedly, reporting
 * through the connection's shared state. The constructor either leaves a usable statement or a
 * null one, and with a null one the bind methods do nothing and run() returns false. Texts are
 * converted into per-parameter buffers that SQLite reads in place, so those buffers must stay put
 * until the next binding.
 */
#include "prepared_write.h"

#include "connection_state.h"

namespace mireva::db {

namespace {

// UTF-8 of UTF-16, a lone surrogate as U+FFFD (as a Value's text is bound).
void appendUtf8(std::string &out, QStringView text)
{
    const char16_t *p = text.utf16();
    const char16_t *end = p + text.size();
    for (; p < end; ++p) {
        char32_t c = *p;
        if (c < 0x80) {
            out += char(c);
            continue;
        }
        if (c >= 0xD800 && c <= 0xDFFF) {
            if (c <= 0xDBFF && p + 1 < end && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
                // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
                c = 0x10000 + ((c - 0xD800) << 10) + (p[1] - 0xDC00);
                ++p;
            } else {
                c = 0xFFFD;
            }
        }
        if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
        } else if (c < 0x10000) {
            // For example, U+4E2D becomes E4 B8 AD; the last byte is added after the branches,
            // which all share it.
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
        }
        out += char(0x80 | (c & 0x3F));
    }
}

} // namespace

PreparedWrite::PreparedWrite(Connection &connection, const QString &sql)
    : m_state(connection.m_state.get())
{
    if (!connection.isOpen())
        return;
    const QByteArray utf8 = sql.toUtf8();
    const char *tail = nullptr;
    if (sqlite3_prepare_v2(m_state->db, utf8.constData(), int(utf8.size()), &m_stmt, &tail) !=
        SQLITE_OK) {
        m_state->setSqliteError();
        m_stmt = nullptr;
        return;
    }
    // Compiling the rest of the SQL finds a second statement; trailing blanks or comments compile
    // to null and are accepted.
    sqlite3_stmt *extra = nullptr;
    const char *end = utf8.constData() + utf8.size();
    const int rest = m_stmt
                         ? sqlite3_prepare_v2(m_state->db, tail, int(end - tail), &extra, nullptr)
                         : SQLITE_OK;
    if (!m_stmt || rest != SQLITE_OK || extra) {
        sqlite3_finalize(extra);
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        m_state->setError(QStringLiteral("one statement is needed"));
        return;
    }
    // One extra slot lets parameter numbers index directly from 1. The vector is not resized
    // later, so bound buffers do not move.
    m_texts.resize(std::size_t(sqlite3_bind_parameter_count(m_stmt)) + 1);
}

PreparedWrite::~PreparedWrite()
{
    sqlite3_finalize(m_stmt);
}

void PreparedWrite::bindText(int index, QStringView text)
{
    if (!m_stmt || index < 1 || std::size_t(index) >= m_texts.size())
        return;
    std::string &utf8 = m_texts[std::size_t(index)];
    utf8.clear();
    appendUtf8(utf8, text);
    // SQLITE_STATIC makes SQLite read the buffer without copying. An empty text is bound as '',
    // not NULL, because data() is not null.
    sqlite3_bind_text(m_stmt, index, utf8.data(), int(utf8.size()), SQLITE_STATIC);
}

void PreparedWrite::bindReal(int index, double number)
{
    if (m_stmt)
        sqlite3_bind_double(m_stmt, index, number);
}

void PreparedWrite::bindNull(int index)
{
    if (m_stmt)
        sqlite3_bind_null(m_stmt, index);
}

bool PreparedWrite::run()
{
    if (!m_stmt)
        return false;
    int rc;
    // Rows, as from a RETURNING clause, are discarded; stepping on to the end completes the
    // statement.
    while ((rc = sqlite3_step(m_stmt)) == SQLITE_ROW) {
    }
    const bool done = rc == SQLITE_DONE;
    if (done) {
        m_state->error.clear();
        m_state->changedRows = sqlite3_changes64(m_state->db);
        m_state->lastInsertId = sqlite3_last_insert_rowid(m_state->db);
    } else {
        m_state->setSqliteError();
        m_state->changedRows = 0;
    }
    // Makes the statement ready for another run and keeps its bindings; the results and the error
    // message are taken before it.
    sqlite3_reset(m_stmt);
    return done;
}

} // namespace mireva::db
