/*
 * Keeps the row scheme of the list grids in one place: how rows are set up for a fill, how cells
 * and totals are written, and which rows count as records. The totals writers address the last
 * row, so they must run after the fill has set its final row count.
 */
#include "lists/list_cells.h"

#include "core/numbers.h"
#include "grid/grid.h"

namespace mireva {

void resetListRows(Grid &grid, int records)
{
    // Three records end as five rows: captions 0, records 1 to 3, totals 4.
    grid.RowSetCount(1);
    grid.RowSetCount(records + 2);
}

void startListRows(Grid &grid)
{
    grid.RowSetCount(1);
}

int addListRow(Grid &grid)
{
    // The old count is the new row's index, so the first record after startListRows() gets 1.
    const int row = grid.RowGetCount();
    grid.RowSetCount(row + 1);
    return row;
}

void finishListRows(Grid &grid)
{
    grid.RowSetCount(grid.RowGetCount() + 1);
}

void setAmountCell(Grid &grid, int row, int col, double value)
{
    grid.CellSetValueEx(row, col, value);
    grid.CellSetTextFormat(row, col, amountFormat());
}

TextFormat amountFormat()
{
    return TextFormat::numeric(2);
}

QString moneyText(double value)
{
    return QStringLiteral("￥") + numberToText(value, 2);
}

void writeCaptions(Grid &grid, std::initializer_list<const char16_t *> captions)
{
    // Only widens the grid; extra columns stay.
    if (grid.ColumnGetCount() < int(captions.size()))
        grid.ColumnSetCount(int(captions.size()));
    if (grid.RowGetCount() < 1)
        grid.RowSetCount(1);
    int col = 0;
    for (const char16_t *caption : captions)
        grid.CellSetValue(0, col++, QString::fromUtf16(caption));
}

void writeTotalsCaption(Grid &grid, int col)
{
    grid.CellSetValue(grid.RowGetCount() - 1, col, QStringLiteral("合计："));
}

void writeMoneyTotal(Grid &grid, int col, double sum)
{
    grid.CellSetValue(grid.RowGetCount() - 1, col, moneyText(sum));
}

void writeNumberTotal(Grid &grid, int col, double sum)
{
    grid.CellSetValue(grid.RowGetCount() - 1, col, numberToText(sum, 2));
}

bool listHasRecords(const Grid &grid)
{
    return grid.RowGetCount() > 2;
}

bool isRecordRow(const Grid &grid, int row)
{
    return listHasRecords(grid) && row > 0 && row < grid.RowGetCount() - 1;
}

QString listSearchPattern(const QString &searchText)
{
    QString pattern = searchText;
    // Two blanks in a row give two "%", and an empty text gives "%%".
    pattern.replace(u' ', u'%');
    return u'%' + pattern + u'%';
}

QString listDateText(const QString &dateTimeText)
{
    return listDateView(dateTimeText).toString();
}

// The result points into the caller's text, which must outlive it.
QStringView listDateView(QStringView dateTimeText)
{
    const qsizetype blank = dateTimeText.indexOf(u' ');
    return blank < 0 ? dateTimeText : dateTimeText.first(blank);
}

} // namespace mireva
