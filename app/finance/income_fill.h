#pragma once

#include "finance/income_records.h"

#include <optional>

namespace mireva {

class Grid;

namespace db {
class RowStream;
}

// Refills the income list from the records of incomeListQuery(): one row per entry, the kind
// blue for income and the kind and amount red otherwise, then the totals row with "合计：" and
// the net sum with two decimals; the columns are sized to their contents. Gives the net sum.
// Needs the caption row in place. A failed query leaves an empty list.
double fillIncomeGrid(Grid &grid, db::RowStream &records);

// An entry of the list as the entry window takes it for a modify: its ID and its fields, the
// amount as its magnitude. nullopt when the row is not an entry row.
struct ListedIncomeEntry {
    qint64 id = 0;
    IncomeEntry entry;
};
std::optional<ListedIncomeEntry> listedIncomeEntry(const Grid &grid, int row);

} // namespace mireva
