#pragma once

#include <QtGlobal>

#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace mireva::db {

// The table-valued function `id_list(?)` that every connection registers: one row for each ID of
// a list bound to its parameter with bindIdList(), in the list's order, as its column `value`.
// A statement reads rows in the order of a list of IDs with it as the outer loop of a join:
// "SELECT 库存.名称 FROM id_list(?) AS o CROSS JOIN 库存 ON 库存.ID = o.value".
inline constexpr char kIdListFunction[] = "id_list";

// Registers id_list on a connection; an SQLite result code.
int registerIdList(sqlite3 *db);

// Binds the IDs to the parameter of id_list; they must stay unchanged while the statement runs.
int bindIdList(sqlite3_stmt *stmt, int parameter, const std::vector<qint64> *ids);

} // namespace mireva::db
