#pragma once

#include "connection.h"

#include <QStringView>

#include <string>
#include <vector>

struct sqlite3_stmt;

namespace mireva::db {

// One writing statement, prepared once and run many times with new values (an import writes
// every row through one insert). Its values are bound as Value binds them, a text without a
// copy of its own beyond its UTF-8 form. The connection must outlive it; a failure to prepare
// or to run sets the connection's lastError().
class PreparedWrite {
public:
    PreparedWrite(Connection &connection, const QString &sql);
    ~PreparedWrite();
    PreparedWrite(const PreparedWrite &) = delete;
    PreparedWrite &operator=(const PreparedWrite &) = delete;

    bool isValid() const { return m_stmt != nullptr; }
    // Parameters count from 1, as in the SQL; each keeps its value until it is bound again.
    // A lone UTF-16 surrogate of a text is bound as U+FFFD.
    void bindText(int index, QStringView text);
    void bindReal(int index, double number);
    void bindNull(int index);
    // Runs the statement once; true on success.
    bool run();

private:
    Connection::State *m_state = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    std::vector<std::string> m_texts; // the UTF-8 of each text parameter, reused run to run
};

} // namespace mireva::db
