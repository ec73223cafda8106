/*
 * Prepares a report grid and writes its totals. Row 0 holds the captions and the last row is
 * reserved for the totals, so the sums run over the rows between them and the fill must have left
 * that last row free.
 */
#include "reports/report_grid.h"

#include "core/numbers.h"
#include "grid/grid.h"
#include "lists/list_cells.h"

#include <vector>

namespace mireva {

void setUpReportGrid(Grid &grid, const QString &templateName, const QStringList &captions)
{
    grid.GridOpenFile(templateName, QString());
    grid.GridSetDrawNumZero(true);
    // A grid whose template could not be read still gets its columns and captions.
    if (grid.ColumnGetCount() < captions.size())
        grid.ColumnSetCount(int(captions.size()));
    if (grid.RowGetCount() < 1)
        grid.RowSetCount(1);
    for (int col = 0; col < captions.size(); ++col)
        grid.CellSetValue(0, col, captions[col]);
    grid.GridSetDefSelBorderColor(kGridMarkColor);
}

void addReportTotals(Grid &grid, std::initializer_list<int> wholeColumns,
                     std::initializer_list<int> moneyColumns)
{
    // With 5 rows, row 0 is the caption and row 4 the totals, so the data ends at row 3. With only
    // those two rows the result is 0 and the loop does not run.
    const int lastDataRow = grid.RowGetCount() - 2;
    std::vector<qint64> whole(wholeColumns.size(), 0);
    std::vector<double> money(moneyColumns.size(), 0);
    // Row by row, as the rows lie in memory.
    for (int row = 1; row <= lastDataRow; ++row) {
        // The index moves in step with the column list, so whole[i] belongs to the i-th listed
        // column; it starts again for every row and for each list.
        std::size_t i = 0;
        for (int col : wholeColumns) {
            // The cut happens on the running sum, not on the finished total: 0.5 added three times
            // stays 0, because each step falls back to 0.
            whole[i] = truncateToWhole(double(whole[i]) + grid.CellGetValueEx(row, col));
            ++i;
        }
        i = 0;
        for (int col : moneyColumns)
            money[i++] += grid.CellGetValueEx(row, col);
    }
    writeTotalsCaption(grid);
    const int totalsRow = grid.RowGetCount() - 1;
    std::size_t i = 0;
    for (int col : wholeColumns)
        grid.CellSetValue(totalsRow, col, QString::number(whole[i++]));
    i = 0;
    for (int col : moneyColumns)
        writeMoneyTotal(grid, col, money[i++]);
}

} // namespace mireva
