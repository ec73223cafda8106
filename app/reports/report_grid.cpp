#include "reports/report_grid.h"

#include "core/numbers.h"
#include "grid/grid.h"
#include "lists/list_cells.h"

namespace mireva {

namespace {

// The colour every list grid of the program gets when its window is set up.
constexpr quint32 kGridMarkColor = 0xFF0000;

} // namespace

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
    const int lastDataRow = grid.RowGetCount() - 2;
    writeTotalsCaption(grid);
    const int totalsRow = grid.RowGetCount() - 1;
    for (int col : wholeColumns) {
        qint64 total = 0;
        for (int row = 1; row <= lastDataRow; ++row)
            total = truncateToWhole(double(total) + grid.CellGetValueEx(row, col));
        grid.CellSetValue(totalsRow, col, QString::number(total));
    }
    for (int col : moneyColumns) {
        double total = 0;
        for (int row = 1; row <= lastDataRow; ++row)
            total += grid.CellGetValueEx(row, col);
        writeMoneyTotal(grid, col, total);
    }
}

} // namespace mireva
