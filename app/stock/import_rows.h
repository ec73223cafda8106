#pragma once

// The rules of the stock import, on the grid that holds a loaded sheet: rows 2 and below are the
// sheet's data rows (row 1 is its title row), columns 1 to 15 its columns A to O.

#include "db/connection.h"
#include "stock/stock_write.h"

#include <QString>
#include <functional>

namespace mireva {

class Grid;

// The first data row of the grid.
inline constexpr int kFirstImportRow = 2;

// The cell's text; when that is empty, its number as text, so an empty cell gives "0".
QString importCellText(const Grid &grid, int row, int col);

// The lot of one data row: texts by the text rule, prices as numbers, the quantity cut to a
// whole number toward zero with 0 made 1, the date from the cell's date text (none when it is
// not one).
StockEntryInput importedLot(const Grid &grid, int row);

// The first data row whose quantity, after the whole-number rule, is below zero; -1 when none
// is. Such a row would become a lot with negative stock.
int firstNegativeQuantityRow(const Grid &grid);

// The message that refuses an import because of that row: it names the row by the number the
// grid shows in its column 0.
QString negativeQuantityMessage(const Grid &grid, int row);

// The first data row whose prices, quantity (after the whole-number rule) or purchase amount are
// not within the entry bound that every window keeps; -1 when none is. A double would not hold
// such a lot's amounts, nor the list's totals, to the cent.
int firstTooLargeNumberRow(const Grid &grid);

// The message that refuses an import because of that row, named as negativeQuantityMessage does.
QString tooLargeNumberRowMessage(const Grid &grid, int row);

// Removes the data rows whose column 1 text is empty; the other rows keep their order and their
// row numbers in column 0.
void dropRowsWithoutCode(Grid &grid);

// Called after each written lot with the number written so far.
using ImportProgress = std::function<void(int written)>;

// Appends one lot per data row, all in one transaction: either every row is stored or none is.
// The number of lots stored, or -1 when the database refused them (nothing is stored then).
int importLots(db::Connection &connection, const Grid &grid,
               const ImportProgress &progress = nullptr);

} // namespace mireva
