#pragma once

#include "db/row_stream.h"
#include "lists/list_cells.h"
#include "ui/busy_cursor.h"

namespace mireva {

class Grid;

// Walks the rows of a query once into a list: the caption row is kept, writeRow(row) writes each
// record row as it is added, and the empty totals row ends the list. A query that fails part-way
// leaves no record row, so no half list is shown; the result says whether the walk was complete.
template <typename WriteRow> bool fillListRows(Grid &grid, db::RowStream &rows, WriteRow &&writeRow)
{
    startListRows(grid);
    while (rows.next()) {
        BusyCursor::stillBusy();
        writeRow(addListRow(grid));
    }
    const bool complete = rows.isValid();
    if (!complete)
        startListRows(grid);
    finishListRows(grid);
    return complete;
}

} // namespace mireva
