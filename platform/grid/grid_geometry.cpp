// Where rows and columns lie in the viewport, and the scroll bars that move them.
#include "grid.h"

#include <QScrollBar>
#include <algorithm>

namespace mireva {

// The vertical bar counts rows, the horizontal one pixels, so the first row below the fixed ones
// always starts at its top edge.
int Grid::firstScrollRow() const
{
    return m_model.fixedRows() + verticalScrollBar()->value();
}

// Rows scrolled away get tops above the end of the fixed area, even negative ones. With 20-pixel
// rows, one fixed and the bar at 3, row 5 lies at 20 + 100 - 80 = 40.
qint64 Grid::rowTop(int row) const
{
    const AxisSizes &h = m_model.rowHeights();
    const int fixed = m_model.fixedRows();
    if (row < fixed)
        return h.position(row);
    return h.position(fixed) + h.position(row) - h.position(firstScrollRow());
}

qint64 Grid::columnLeft(int col) const
{
    const AxisSizes &w = m_model.columnWidths();
    const int fixed = m_model.fixedColumns();
    if (col < fixed)
        return w.position(col);
    // No fixed width is added here, as a column's position already counts the fixed columns.
    return w.position(col) - horizontalScrollBar()->value();
}

// Undoes rowTop and columnLeft; x of the result is the column and y the row, and a miss on either
// axis makes both -1.
QPoint Grid::cellAt(const QPoint &pos) const
{
    const AxisSizes &h = m_model.rowHeights();
    const AxisSizes &w = m_model.columnWidths();
    const qint64 fixedHeight = h.position(m_model.fixedRows());
    const qint64 fixedWidth = w.position(m_model.fixedColumns());
    int row = -1;
    // In the example at rowTop, y = 45 gives 45 - 20 + 80 = 105, which lies in row 5.
    if (pos.y() >= 0 && pos.y() < fixedHeight)
        row = h.indexAt(pos.y());
    else if (pos.y() >= fixedHeight)
        row = h.indexAt(pos.y() - fixedHeight + h.position(firstScrollRow()));
    int col = -1;
    if (pos.x() >= 0 && pos.x() < fixedWidth)
        col = w.indexAt(pos.x());
    else if (pos.x() >= fixedWidth)
        col = w.indexAt(pos.x() + horizontalScrollBar()->value());
    if (row < 0 || col < 0)
        return {-1, -1};
    return {col, row};
}

// Covers the whole merged block, so every cell of a block gives the same rectangle.
QRect Grid::cellRect(int row, int col) const
{
    const QRect block = m_model.mergedBlock(row, col);
    if (block.isEmpty())
        return {};
    const qint64 top = rowTop(block.top());
    const qint64 bottom = rowTop(block.bottom()) + m_model.rowHeights().size(block.bottom());
    const qint64 left = columnLeft(block.left());
    const qint64 right = columnLeft(block.right()) + m_model.columnWidths().size(block.right());
    // Far-away rows lie outside what a QRect holds; clamp them to just beyond the viewport.
    auto clamp = [](qint64 v) { return int(std::clamp<qint64>(v, -1000000, 1000000)); };
    // QRect's corner points are inclusive, hence the 1 taken off: a cell from 40 to 60 has its
    // bottom at 59.
    return QRect(QPoint(clamp(left), clamp(top)), QPoint(clamp(right) - 1, clamp(bottom) - 1));
}

int Grid::rowsPerPage() const
{
    const qint64 avail = viewport()->height() - m_model.rowHeights().position(m_model.fixedRows());
    // The default height stands for all rows, whatever their own sizes; the minimum of 1 keeps the
    // division defined when the default is 0.
    const int height = std::max(1, m_model.rowHeights().defaultSize());
    return std::max<int>(1, int(avail / height));
}

void Grid::updateScrollBars()
{
    m_layoutDirty = false;
    const AxisSizes &h = m_model.rowHeights();
    const AxisSizes &w = m_model.columnWidths();
    const int rows = m_model.rowCount();
    const int fixedRows = m_model.fixedRows();

    // The last page: as many rows from the end as fit below the fixed rows.
    const qint64 availHeight = viewport()->height() - h.position(fixedRows);
    int first = rows;
    // With 10 rows of 20 pixels, one of them fixed, and 100 pixels below it, first stops at 5 and
    // the bar's maximum is 4.
    for (qint64 used = 0; first > fixedRows && used + h.size(first - 1) <= availHeight; --first)
        used += h.size(first - 1);
    verticalScrollBar()->setRange(0, std::max(0, first - fixedRows));
    verticalScrollBar()->setPageStep(rowsPerPage());
    verticalScrollBar()->setSingleStep(1);

    const qint64 scrollWidth = w.total() - w.position(m_model.fixedColumns());
    const qint64 availWidth = viewport()->width() - w.position(m_model.fixedColumns());
    horizontalScrollBar()->setRange(0, int(std::max<qint64>(0, scrollWidth - availWidth)));
    horizontalScrollBar()->setPageStep(int(std::max<qint64>(1, availWidth)));
    horizontalScrollBar()->setSingleStep(20);
}

void Grid::ensureVisible(int row, int col)
{
    // The bars cut a value to their range, so a stale range could stop the scrolling below short.
    if (m_layoutDirty)
        updateScrollBars();
    const AxisSizes &h = m_model.rowHeights();
    const AxisSizes &w = m_model.columnWidths();
    const int fixedRows = m_model.fixedRows();
    if (row >= fixedRows) {
        const qint64 availHeight = viewport()->height() - h.position(fixedRows);
        if (row < firstScrollRow()) {
            verticalScrollBar()->setValue(row - fixedRows);
        } else if (rowTop(row) + h.size(row) > h.position(fixedRows) + availHeight) {
            // Scroll so that the row is the last one that fits.
            int first = row;
            // A row taller than the space ends the loop at once and becomes the first one shown.
            for (qint64 used = h.size(row);
                 first > fixedRows && used + h.size(first - 1) <= availHeight; --first)
                used += h.size(first - 1);
            verticalScrollBar()->setValue(first - fixedRows);
        }
    }
    const int fixedCols = m_model.fixedColumns();
    if (col >= fixedCols) {
        const qint64 fixedWidth = w.position(fixedCols);
        const qint64 availWidth = viewport()->width() - fixedWidth;
        const qint64 left = w.position(col) - fixedWidth;
        // A column wider than the view is aligned on its left edge: with left 300 and 200 pixels
        // free, width 80 scrolls to 180 but width 250 to 300.
        const qint64 value = horizontalScrollBar()->value();
        if (left < value)
            horizontalScrollBar()->setValue(int(left));
        else if (left + w.size(col) > value + availWidth)
            horizontalScrollBar()->setValue(int(std::min(left, left + w.size(col) - availWidth)));
    }
}

void Grid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void Grid::scrollContentsBy(int, int)
{
    // Everything is repainted, as the fixed rows and columns do not move along with the rest.
    viewport()->update();
}

} // namespace mireva
