#pragma once

#include "record_set.h"
#include "row_stream.h"
#include "value.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace mireva::db {

enum class OpenMode {
    MustExist,       // a missing file fails to open and is not created
    CreateIfMissing, // a missing file is created as an empty database
};

// A connection to one database file. Each window opens its own, and uses it from one thread only.
// query() reads its rows completely; stream() steps them one by one (see RowStream). A busy
// database is waited for up to five seconds.
//
// A connection that failed to open stays usable: its queries give empty, invalid record sets and
// its writes fail, while lastError() keeps the reason. On an open connection lastError() is the
// error of the last statement, empty after a success.
class Connection {
public:
    Connection();
    explicit Connection(const QString &path, OpenMode mode = OpenMode::MustExist);
    ~Connection();
    Connection(Connection &&other) noexcept;
    Connection &operator=(Connection &&other) noexcept;
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Closes the current file and opens `path`. A file that is not a database fails to open.
    bool open(const QString &path, OpenMode mode = OpenMode::MustExist);
    void close();
    bool isOpen() const;
    QString path() const;
    QString lastError() const;

    // Runs one statement that reads rows; its `?` parameters are bound from `params` in order.
    RecordSet query(const QString &sql, const QList<Value> &params = {});
    // Starts one statement that reads rows and gives them one by one, for a fill that walks them
    // once; see RowStream for the contract. A failure to prepare or bind gives an invalid stream.
    RowStream stream(const QString &sql, const QList<Value> &params = {});
    // The same for a list whose sort would hold whole rows: `idSql` gives the IDs of the rows in
    // their order (one column; its parameters from `params`), then `rowSql` reads the rows of
    // those IDs in that order, its one parameter being the list of IDs for id_list(?) (see
    // id_list.h), so that the sort holds only the IDs and its keys. The IDs and the rows come
    // from one read transaction; the IDs are kept by the stream, and a row deleted through this
    // connection after they were read is passed over by a join on its ID.
    RowStream streamById(const QString &idSql, const QList<Value> &params, const QString &rowSql);
    // Runs one statement that writes; true on success.
    bool execute(const QString &sql, const QList<Value> &params = {});
    // Runs several statements without parameters (schema scripts); true when all succeeded.
    bool executeScript(const QString &sql);

    // The row ID given by the last successful insert through this connection.
    qint64 lastInsertId() const;
    // Rows changed by the last execute(); 0 when it failed.
    qint64 changedRows() const;
    bool inTransaction() const;

    struct State;

private:
    friend class Transaction;
    friend class PreparedWrite;
    // A stream whose statements `prepare` makes; it returns false, with the error set, when one
    // fails to prepare.
    RowStream startStream(const std::function<bool(State &, RowStream::Data &)> &prepare);

    std::unique_ptr<State> m_state;
};

} // namespace mireva::db
