/*
 * Runs nested transactions on one connection: the guard at depth 0 uses BEGIN IMMEDIATE, deeper
 * ones use savepoints named by their depth. The depth counter in the shared connection state rises
 * when a guard starts and falls when it commits or rolls back, so guards must end in the reverse
 * order of their start.
 */
#include "transaction.h"

#include "connection_state.h"

namespace mireva::db {

static QByteArray savepointName(int depth)
{
    return "mireva_savepoint_" + QByteArray::number(depth);
}

Transaction::Transaction(Connection &connection) : m_state(connection.m_state.get())
{
    if (!m_state || !m_state->db)
        return;
    m_depth = m_state->transactionDepth;
    // IMMEDIATE takes SQLite's write lock here, so a locked database fails the start and not a
    // later write.
    const QByteArray sql =
        m_depth == 0 ? QByteArray("BEGIN IMMEDIATE") : "SAVEPOINT " + savepointName(m_depth);
    if (!m_state->exec(sql.constData()))
        return;
    m_handle = m_state->db;
    m_active = true;
    ++m_state->transactionDepth;
}

Transaction::~Transaction()
{
    rollback();
}

bool Transaction::commit()
{
    if (!m_active || m_state->db != m_handle)
        return false;
    const QByteArray sql =
        m_depth == 0 ? QByteArray("COMMIT") : "RELEASE " + savepointName(m_depth);
    if (!m_state->exec(sql.constData()))
        return false;
    m_active = false;
    --m_state->transactionDepth;
    return true;
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    if (m_state->db != m_handle)
        return; // the connection was closed or reopened: nothing of ours is left
    const QString error = m_state->error;
    if (m_depth == 0) {
        m_state->exec("ROLLBACK");
    } else {
        const QByteArray name = savepointName(m_depth);
        // ROLLBACK TO undoes the writes but keeps the savepoint on SQLite's stack; RELEASE then
        // removes it.
        m_state->exec(("ROLLBACK TO " + name + "; RELEASE " + name).constData());
    }
    m_state->error = error; // keep the error that made the caller give up
    --m_state->transactionDepth;
}

} // namespace mireva::db
