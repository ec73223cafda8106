// Mouse and keyboard: both move the focus cell and tell the window through the signals.
#include "grid.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace mireva {

// Gives the top left cell of the merged block under the point, so that clicks anywhere in a block
// act on one cell; (-1, -1) off the cells.
QPoint Grid::blockAt(const QPoint &viewportPos) const
{
    const QPoint cell = cellAt(viewportPos);
    if (cell.x() < 0)
        return cell;
    return m_model.mergedBlock(cell.y(), cell.x()).topLeft();
}

void Grid::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
        const QPoint cell = blockAt(event->position().toPoint());
        // A press beside the cells leaves the focus where it was.
        if (cell.x() >= 0)
            userFocus(cell.y(), cell.x());
    }
    event->accept();
}

// A release beside the cells is reported too, with row and column -1, so receivers have to expect
// that.
void Grid::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint cell = blockAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        emit GridLClickUp(cell.y(), cell.x());
    else if (event->button() == Qt::RightButton)
        emit GridRClickUp(cell.y(), cell.x(), event->globalPosition().toPoint());
    event->accept();
}

void Grid::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint cell = blockAt(event->position().toPoint());
        if (cell.x() >= 0)
            userFocus(cell.y(), cell.x());
        emit GridDblClick(cell.y(), cell.x());
    }
    event->accept();
}

// The search starts beside row, which is not tested itself: -1 with step 1 finds the first visible
// row, and the row count with step -1 the last. Rows of height 0 count as hidden.
int Grid::nextVisibleRow(int row, int step) const
{
    for (int r = row + step; r >= 0 && r < m_model.rowCount(); r += step) {
        if (m_model.rowHeights().size(r) > 0)
            return r;
    }
    return -1;
}

int Grid::nextVisibleColumn(int col, int step) const
{
    for (int c = col + step; c >= 0 && c < m_model.columnCount(); c += step) {
        if (m_model.columnWidths().size(c) > 0)
            return c;
    }
    return -1;
}

void Grid::keyPressEvent(QKeyEvent *event)
{
    const int rows = m_model.rowCount();
    const int cols = m_model.columnCount();
    if (rows == 0 || cols == 0) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // When all rows or columns are hidden the search gives -1, and 0 is used instead.
    const int firstRow = std::max(0, nextVisibleRow(-1, 1));
    const int lastRow = std::max(0, nextVisibleRow(rows, -1));
    const int firstCol = std::max(0, nextVisibleColumn(-1, 1));
    const int lastCol = std::max(0, nextVisibleColumn(cols, -1));
    if (m_focusRow < 0) {
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End: {
            const int fixed = m_model.fixedRows();
            // Without a focus, a navigation key only places it, past the fixed rows if there are
            // rows after them.
            userFocus(fixed < rows ? std::max(fixed, firstRow) : firstRow, firstCol);
            return;
        }
        default:
            QAbstractScrollArea::keyPressEvent(event);
            return;
        }
    }

    // Moves leave the focus block by its edge.
    const QRect block = m_model.mergedBlock(m_focusRow, m_focusCol);
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    int row = m_focusRow;
    int col = m_focusCol;
    // At the grid's edge the search gives -1, and the focus stays.
    auto orStay = [](int next, int current) { return next < 0 ? current : next; };
    switch (event->key()) {
    case Qt::Key_Up:
        row = orStay(nextVisibleRow(block.top(), -1), row);
        break;
    case Qt::Key_Down:
        // From a block over rows 3 to 5, Down goes to row 6 even when the focus is on row 3.
        row = orStay(nextVisibleRow(block.bottom(), 1), row);
        break;
    case Qt::Key_Left:
        col = orStay(nextVisibleColumn(block.left(), -1), col);
        break;
    case Qt::Key_Right:
        col = orStay(nextVisibleColumn(block.right(), 1), col);
        break;
    case Qt::Key_PageUp:
        // A page is a number of rows, hidden ones included, and ends at the first visible row.
        row = std::max(firstRow, row - rowsPerPage());
        break;
    case Qt::Key_PageDown:
        row = std::min(lastRow, row + rowsPerPage());
        break;
    case Qt::Key_Home:
        col = firstCol;
        if (ctrl)
            row = firstRow;
        break;
    case Qt::Key_End:
        col = lastCol;
        if (ctrl)
            row = lastRow;
        break;
    default:
        // Other keys go to the base class and leave the focus alone.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    userFocus(row, col);
}

} // namespace mireva
