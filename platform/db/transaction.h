#pragma once

#include "connection.h"

namespace mireva::db {

// All or nothing: the writes made on the connection while the guard lives are undone when it goes
// out of scope without a successful commit(). Guards may nest; an inner guard that is not
// committed undoes only its own writes. The connection must outlive the guard.
class Transaction {
public:
    explicit Transaction(Connection &connection);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // True while begun and neither committed nor rolled back. False at once when the connection
    // is not open or the database stays locked.
    bool isActive() const { return m_active; }
    // Keeps the writes; false (and still active, so the destructor rolls back) when that fails.
    bool commit();
    void rollback();

private:
    Connection::State *m_state = nullptr;
    void *m_handle = nullptr; // the database handle the transaction began on
    int m_depth = 0;
    bool m_active = false;
};

} // namespace mireva::db
