#pragma once

// The list grid of a report window: its set-up and its totals row.

#include <QString>
#include <QStringList>

#include <initializer_list>

namespace mireva {

class Grid;

// Loads the grid's template (a bare file name in the program folder), shows zero numbers, writes
// the captions into row 0 and gives the grid the mark colour every list grid gets.
void setUpReportGrid(Grid &grid, const QString &templateName, const QStringList &captions);

// Writes the totals row (the last row) from the data rows 1 to row count - 2: "合计：" in column
// 0; a whole-number total in each of `wholeColumns`, each row's value added and the sum cut toward
// zero at every step, so fractions do not add up (1.5 + 2.5 gives 3), kept in 64 bits; and
// "￥" with the sum in two decimals in each of `moneyColumns`.
void addReportTotals(Grid &grid, std::initializer_list<int> wholeColumns,
                     std::initializer_list<int> moneyColumns);

} // namespace mireva
