/*
 * Exposes a caller's vector of IDs to SQL as a read-only virtual table, without copying it.
 * registerIdList() installs the module on a connection; bindIdList() passes the vector's address
 * as a typed pointer. When planning, SQLite asks bestIndex() to route that pointer to filter(),
 * which stores it in a Cursor; eof(), column() and next() then walk the vector by index. The
 * cursor only borrows the vector, so it must outlive the statement's run.
 */
#include "id_list.h"

#include <sqlite3.h>

namespace mireva::db {

namespace {

// The type of the pointer that bindIdList() binds, checked by SQLite when the function reads it.
constexpr char kIdListPointer[] = "mireva-id-list";

// Positions of the columns declared in connect(); the two must stay in step.
enum Column { kValue, kIds };

// Derives from SQLite's cursor so that the base pointer passed to each callback can be cast back.
struct Cursor : sqlite3_vtab_cursor {
    const std::vector<qint64> *ids = nullptr;
    std::size_t next = 0;
};

int connect(sqlite3 *db, void *, int, const char *const *, sqlite3_vtab **table, char **)
{
    const int rc = sqlite3_declare_vtab(db, "CREATE TABLE x(value INTEGER, ids HIDDEN)");
    if (rc != SQLITE_OK)
        return rc;
    *table = static_cast<sqlite3_vtab *>(sqlite3_malloc(sizeof(sqlite3_vtab)));
    if (!*table)
        return SQLITE_NOMEM;
    **table = sqlite3_vtab{};
    return SQLITE_OK;
}

int disconnect(sqlite3_vtab *table)
{
    sqlite3_free(table);
    return SQLITE_OK;
}

// The list must be given: without it the function has no rows to offer.
int bestIndex(sqlite3_vtab *, sqlite3_index_info *info)
{
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto &c = info->aConstraint[i];
        if (c.iColumn != kIds || c.op != SQLITE_INDEX_CONSTRAINT_EQ)
            continue;
        // The list comes from a table not yet read in this join order; the refusal makes the
        // planner try another order.
        if (!c.usable)
            return SQLITE_CONSTRAINT;
        // Hands the pointer to filter() as argv[0]; argvIndex counts from 1.
        info->aConstraintUsage[i].argvIndex = 1;
        // SQLite need not recheck the constraint: column() gives NULL for `ids`, so a recheck
        // would drop the rows.
        info->aConstraintUsage[i].omit = 1;
        info->idxNum = 1;
        // Fixed guesses, since the list's length is not known at planning time.
        info->estimatedCost = 1000;
        info->estimatedRows = 1000;
        return SQLITE_OK;
    }
    return SQLITE_CONSTRAINT;
}

int open(sqlite3_vtab *, sqlite3_vtab_cursor **cursor)
{
    *cursor = new Cursor;
    return SQLITE_OK;
}

int close(sqlite3_vtab_cursor *cursor)
{
    delete static_cast<Cursor *>(cursor);
    return SQLITE_OK;
}

int filter(sqlite3_vtab_cursor *base, int idxNum, const char *, int argc, sqlite3_value **argv)
{
    auto *cursor = static_cast<Cursor *>(base);
    // A value not bound under the same type name reads as null, which eof() treats as an empty
    // list.
    cursor->ids = idxNum == 1 && argc == 1 ? static_cast<const std::vector<qint64> *>(
                                                 sqlite3_value_pointer(argv[0], kIdListPointer))
                                           : nullptr;
    cursor->next = 0;
    return SQLITE_OK;
}

int next(sqlite3_vtab_cursor *base)
{
    ++static_cast<Cursor *>(base)->next;
    return SQLITE_OK;
}

int eof(sqlite3_vtab_cursor *base)
{
    const auto *cursor = static_cast<Cursor *>(base);
    return !cursor->ids || cursor->next >= cursor->ids->size();
}

int column(sqlite3_vtab_cursor *base, sqlite3_context *context, int column)
{
    const auto *cursor = static_cast<Cursor *>(base);
    if (column == kValue)
        sqlite3_result_int64(context, (*cursor->ids)[cursor->next]);
    else
        sqlite3_result_null(context);
    return SQLITE_OK;
}

int rowid(sqlite3_vtab_cursor *base, sqlite3_int64 *rowid)
{
    *rowid = sqlite3_int64(static_cast<Cursor *>(base)->next);
    return SQLITE_OK;
}

// An eponymous-only module (no xCreate): used as a table-valued function, never created.
sqlite3_module makeModule()
{
    sqlite3_module module{};
    module.xConnect = connect;
    module.xBestIndex = bestIndex;
    module.xDisconnect = disconnect;
    module.xDestroy = disconnect;
    module.xOpen = open;
    module.xClose = close;
    module.xFilter = filter;
    module.xNext = next;
    module.xEof = eof;
    module.xColumn = column;
    module.xRowid = rowid;
    return module;
}

// SQLite keeps the module's address, not a copy, so it needs static lifetime.
const sqlite3_module kModule = makeModule();

} // namespace

int registerIdList(sqlite3 *db)
{
    return sqlite3_create_module(db, kIdListFunction, &kModule, nullptr);
}

int bindIdList(sqlite3_stmt *stmt, int parameter, const std::vector<qint64> *ids)
{
    // The null destructor leaves ownership with the caller; the cast only fits SQLite's signature,
    // as the callbacks just read the list.
    return sqlite3_bind_pointer(stmt, parameter, const_cast<std::vector<qint64> *>(ids),
                                kIdListPointer, nullptr);
}

} // namespace mireva::db
