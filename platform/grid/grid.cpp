/*
 * Holds the grid's view state (focus, selection, default colours, pending repaint) and keeps it in
 * step with the model. A model change arrives in modelChanged(), which marks the layout dirty if
 * needed and queues one flush(); that call brings the scroll bars up to date and repaints. Calls
 * that change only the view, such as focus, selection or colours, skip this path and update the
 * viewport directly. The selection is a list of rectangles with columns as x and rows as y, which
 * may overlap.
 */
#include "grid.h"

#include "plain_advances.h"
#include "win_color.h"

#include <QFontMetrics>
#include <QMetaObject>
#include <QScrollBar>
#include <algorithm>

namespace mireva {

Grid::Grid(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // With this attribute Qt does not erase the viewport first, so painting has to cover its whole
    // area.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // The setters are run on the members' own initial values so that the QColor twins get filled
    // too.
    GridSetDefCellTextColor(m_defTextColor);
    GridSetDefCellBgColor(m_defBgColor);
    GridSetDefSelBgColor(m_defSelBgColor);
    GridSetDefSelBorderColor(m_defSelBorderColor);
    m_model.rowHeights().setDefaultSize(QFontMetrics(font()).height() + 6);
    m_model.setChangeListener([this](GridModel::Change change) { modelChanged(change); });
}

void Grid::modelChanged(GridModel::Change change)
{
    if (change == GridModel::Change::Layout) {
        m_layoutDirty = true;
        keepFocusInside();
    }
    // While a flush is queued, further changes only add to it. With drawing off nothing is queued,
    // but m_layoutDirty stays set for the flush that GridSetRedraw(true) runs.
    if (!m_flushPending && m_redraw) {
        m_flushPending = true;
        QMetaObject::invokeMethod(this, &Grid::flush, Qt::QueuedConnection);
    }
}

void Grid::flush()
{
    m_flushPending = false;
    m_model.resumeCellChanges();
    // Drawing may have been switched off after this call was queued; the dirty flag then waits for
    // the next flush.
    if (!m_redraw)
        return;
    if (m_layoutDirty)
        updateScrollBars();
    viewport()->update();
}

void Grid::GridSetRedraw(bool on)
{
    m_redraw = on;
    if (on)
        flush();
}

void Grid::GridRefresh()
{
    m_layoutDirty = true;
    flush();
}

void Grid::keepFocusInside()
{
    if (!m_model.contains(m_focusRow, m_focusCol)) {
        m_focusRow = -1;
        m_focusCol = -1;
    }
    const QRect all(0, 0, m_model.columnCount(), m_model.rowCount());
    // A fill that adds rows one by one leaves the selection as it is.
    if (std::all_of(m_selection.cbegin(), m_selection.cend(),
                    [&](const QRect &r) { return !r.isEmpty() && all.contains(r); }))
        return;
    // Rectangles are cut to the new size and dropped when nothing is left: with 3 rows remaining,
    // a selection of rows 2 to 5 becomes row 2 alone.
    QVector<QRect> kept;
    for (const QRect &r : std::as_const(m_selection)) {
        const QRect inside = r.intersected(all);
        if (!inside.isEmpty())
            kept.push_back(inside);
    }
    m_selection = kept;
}

void Grid::RowSetCount(int rows)
{
    m_model.setRowCount(rows);
}

void Grid::ColumnSetCount(int cols)
{
    m_model.setColumnCount(cols);
}

void Grid::RowDelete(int row)
{
    if (row < 0 || row >= m_model.rowCount())
        return;
    // Selection and focus are shifted while the old row count still holds, before the model loses
    // the row. With rows 2 to 4 selected, deleting row 1 gives 1 to 3 and deleting row 3 gives 2
    // to 3; a rectangle of just the deleted row becomes empty and goes.
    QVector<QRect> kept;
    for (QRect r : std::as_const(m_selection)) {
        if (r.top() > row)
            r.translate(0, -1);
        else if (r.bottom() >= row)
            r.setBottom(r.bottom() - 1);
        if (!r.isEmpty())
            kept.push_back(r);
    }
    m_selection = kept;
    // Focus on the deleted row stays at that index, now the row that moved up, unless it was the
    // last row; then it steps back by one, to -1 if no row is left.
    if (m_focusRow > row || (m_focusRow == row && row == m_model.rowCount() - 1))
        --m_focusRow;
    m_model.removeRow(row);
}

void Grid::RowSetHeight(int row, int height)
{
    m_model.setRowHeight(row, height);
}

void Grid::ColumnSetWidth(int col, int width)
{
    m_model.setColumnWidth(col, width);
}

void Grid::GridAutoSizeCols()
{
    // Hidden columns are left unmarked, so they are not measured and come back as -1, which also
    // stands for a column without shown text. Both keep their present width.
    std::vector<bool> shown(std::size_t(m_model.columnCount()));
    for (int c = 0; c < m_model.columnCount(); ++c)
        shown[std::size_t(c)] = m_model.columnWidths().size(c) != 0;
    const std::vector<int> widths = columnTextWidths(shown);
    for (int c = 0; c < m_model.columnCount(); ++c)
        if (widths[std::size_t(c)] >= 0)
            m_model.setColumnWidth(c, widths[std::size_t(c)]);
}

int Grid::columnTextWidth(int col) const
{
    if (col < 0 || col >= m_model.columnCount())
        return -1;
    std::vector<bool> one(std::size_t(m_model.columnCount()), false);
    one[std::size_t(col)] = true;
    return columnTextWidths(one)[std::size_t(col)];
}

std::vector<int> Grid::columnTextWidths(const std::vector<bool> &columns) const
{
    const QFontMetrics plain(font());
    const int margin = 6;
    const auto measure = [&](const QString &text, const QFont *own) {
        return own ? QFontMetrics(*own).horizontalAdvance(text) : plain.horizontalAdvance(text);
    };
    std::vector<int> widths = m_model.widestShownTexts(
        columns, measure, [&](const QFont *own) { return PlainAdvances::of(own ? *own : font()); });
    // The margin goes only to measured columns, so that -1 keeps its meaning for the callers.
    for (int &width : widths)
        if (width >= 0)
            width += margin;
    return widths;
}

void Grid::CellSetTextColor(int row, int col, quint32 windowsColor)
{
    m_model.setTextColor(row, col, rgbFromWindowsColor(windowsColor));
}

void Grid::CellSetBgColor(int row, int col, quint32 windowsColor)
{
    m_model.setBackground(row, col, rgbFromWindowsColor(windowsColor));
}

int Grid::CellGetFocusJ(int which) const
{
    if (which == 0)
        return m_focusRow;
    if (which == 1)
        return m_focusCol;
    return -1;
}

void Grid::CellSetFocus(int row, int col)
{
    if (!m_model.contains(row, col)) {
        row = -1;
        col = -1;
    }
    // Unlike userFocus(), this leaves the selection alone and takes the cell as given, even inside
    // a merged block.
    m_focusRow = row;
    m_focusCol = col;
    if (row >= 0)
        ensureVisible(row, col);
    viewport()->update();
}

void Grid::RowSelect(int row)
{
    if (row < 0 || row >= m_model.rowCount() || m_model.columnCount() == 0)
        return;
    m_selection.push_back(QRect(0, row, m_model.columnCount(), 1));
    viewport()->update();
}

void Grid::GridClearSelection()
{
    m_selection.clear();
    viewport()->update();
}

bool Grid::CellIsSelected(int row, int col) const
{
    const QPoint cell(col, row);
    return std::any_of(m_selection.begin(), m_selection.end(),
                       [&](const QRect &r) { return r.contains(cell); });
}

void Grid::userFocus(int row, int col)
{
    const QRect block = m_model.mergedBlock(row, col);
    if (block.isEmpty())
        return;
    row = block.top();
    col = block.left();
    const bool moved = row != m_focusRow || col != m_focusCol;
    m_focusRow = row;
    m_focusCol = col;
    m_selection = {QRect(0, row, m_model.columnCount(), 1)};
    ensureVisible(row, col);
    viewport()->update();
    // The signal comes last, so a slot already finds the new focus and selection. Clicking the
    // focused cell again resets the selection but emits nothing.
    if (moved)
        emit GridFocusChanged(row, col);
}

// Keeps the colour twice: the Windows value as given, for the getters, and a QColor. 0xF5ECEA, for
// example, has red 0xEA, green 0xEC and blue 0xF5.
void Grid::setDefaultColor(quint32 &value, QColor &color, quint32 windowsColor)
{
    value = windowsColor;
    color = QColor(rgbFromWindowsColor(windowsColor));
    viewport()->update();
}

void Grid::GridSetDefCellTextColor(quint32 windowsColor)
{
    setDefaultColor(m_defTextColor, m_textColor, windowsColor);
}

void Grid::GridSetDefCellBgColor(quint32 windowsColor)
{
    setDefaultColor(m_defBgColor, m_bgColor, windowsColor);
}

void Grid::GridSetDefSelBgColor(quint32 windowsColor)
{
    setDefaultColor(m_defSelBgColor, m_selBgColor, windowsColor);
}

void Grid::GridSetDefSelBorderColor(quint32 windowsColor)
{
    setDefaultColor(m_defSelBorderColor, m_selBorderColor, windowsColor);
}

} // namespace mireva
