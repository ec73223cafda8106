// Painting: only the cells that lie in the area to repaint, each merged block once.
#include "grid.h"

#include "cell_drawing.h"

#include "cell_fit.h"

#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>
#include <climits>
#include <numeric>
#include <vector>

namespace mireva {

namespace {

const QColor kGridLine(0xD0, 0xD0, 0xD0);
const QColor kFixedGridLine(0xA0, 0xA0, 0xA0);
const QColor kBorderLine(0, 0, 0);
// Used both to place the text and to work out the room it has, so the two agree.
constexpr int kTextMargin = 3;

} // namespace

// Paints the scrolling cells, the fixed columns, the fixed rows and their corner as four areas,
// each under its own clip, so that scrolled cells do not run over the fixed ones.
void Grid::paintEvent(QPaintEvent *event)
{
    // Has to come first, as the positions below depend on the scroll bars.
    if (m_layoutDirty)
        updateScrollBars();
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().color(QPalette::Base));

    const AxisSizes &h = m_model.rowHeights();
    const AxisSizes &w = m_model.columnWidths();
    const int rows = m_model.rowCount();
    const int cols = m_model.columnCount();
    const int fixedRows = m_model.fixedRows();
    const int fixedCols = m_model.fixedColumns();
    // The position is cut to the viewport while still 64 bits wide, so the narrowing to int cannot
    // overflow.
    const int fixedHeight = int(std::min<qint64>(h.position(fixedRows), viewport()->height()));
    const int fixedWidth = int(std::min<qint64>(w.position(fixedCols), viewport()->width()));
    const int vw = viewport()->width();
    const int vh = viewport()->height();

    // Visible rows and columns of the scrolling part.
    std::vector<int> scrollRows;
    for (int r = firstScrollRow(); r < rows && rowTop(r) < vh; ++r)
        scrollRows.push_back(r);
    std::vector<int> scrollCols;
    // The scroll value counts from the end of the fixed columns: with 40 pixels fixed and a value
    // of 100, the first column is the one at 140. A negative index leaves the list empty.
    const int firstCol = w.indexAt(qint64(w.position(fixedCols)) + horizontalScrollBar()->value());
    for (int c = std::max(firstCol, fixedCols); firstCol >= 0 && c < cols && columnLeft(c) < vw;
         ++c)
        scrollCols.push_back(c);
    std::vector<int> fixedRowList(static_cast<std::size_t>(fixedRows));
    std::iota(fixedRowList.begin(), fixedRowList.end(), 0);
    std::vector<int> fixedColList(static_cast<std::size_t>(fixedCols));
    std::iota(fixedColList.begin(), fixedColList.end(), 0);

    const QRect focusBlock = m_model.mergedBlock(m_focusRow, m_focusCol);
    struct Region {
        QRect area;
        const std::vector<int> &rowList;
        const std::vector<int> &colList;
    };
    const Region regions[] = {
        {QRect(fixedWidth, fixedHeight, vw - fixedWidth, vh - fixedHeight), scrollRows, scrollCols},
        {QRect(0, fixedHeight, fixedWidth, vh - fixedHeight), scrollRows, fixedColList},
        {QRect(fixedWidth, 0, vw - fixedWidth, fixedHeight), fixedRowList, scrollCols},
        {QRect(0, 0, fixedWidth, fixedHeight), fixedRowList, fixedColList},
    };
    std::vector<QPoint> drawnBlocks;
    for (const Region &region : regions) {
        const QRect clip = region.area.intersected(event->rect());
        if (clip.isEmpty())
            continue;
        // Starts anew for each area, since a block across the fixed edge has to be painted in
        // both, each time under another clip.
        drawnBlocks.clear();
        bool focusDrawn = false;
        for (int r : region.rowList) {
            for (int c : region.colList) {
                int row = r;
                int col = c;
                // Any listed cell of a block leads to its top left cell, even when that one is
                // scrolled out of view.
                if (m_model.isMerged(r, c)) {
                    const QPoint master = m_model.mergedBlock(r, c).topLeft();
                    if (std::find(drawnBlocks.begin(), drawnBlocks.end(), master) !=
                        drawnBlocks.end())
                        continue;
                    drawnBlocks.push_back(master);
                    row = master.y();
                    col = master.x();
                }
                const QRect rect = cellRect(row, col);
                if (rect.isEmpty() || !rect.intersects(clip))
                    continue;
                // Set again for each cell, because paintCell() changes the clip around its text.
                painter.setClipRect(clip);
                paintCell(painter, rect, row, col, row < fixedRows || col < fixedCols);
                focusDrawn = focusDrawn || (row == focusBlock.top() && col == focusBlock.left());
            }
        }
        // Drawn after the area's cells, or the backgrounds of later ones would cover parts of the
        // frame.
        if (focusDrawn) {
            painter.setClipRect(clip);
            painter.setPen(QPen(m_selBorderColor, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(cellRect(m_focusRow, m_focusCol).adjusted(1, 1, -1, -1));
        }
    }
}

// Paints in layers: background, text, grid lines, then the cell's own borders over them. Expects a
// rectangular clip to be set, as it is put back from its bounding rectangle.
void Grid::paintCell(QPainter &painter, const QRect &rect, int row, int col, bool fixed)
{
    const CellStyle style = m_model.style(row, col);
    QColor background = fixed ? palette().color(QPalette::Button) : m_bgColor;
    if (style.background)
        background = QColor(*style.background);
    // Selection wins over the style's background, but fixed cells do not show it.
    if (!fixed && CellIsSelected(row, col))
        background = m_selBgColor;
    painter.fillRect(rect, background);

    const QString text = CellGetShownText(row, col);
    if (!text.isEmpty()) {
        const Qt::Alignment align = cellTextAlignment(m_model, row, col, style);
        painter.setFont(cellFont(row, col));
        painter.setPen(style.textColor ? QColor(*style.textColor) : m_textColor);
        const QRect textRect = rect.adjusted(kTextMargin, 0, -kTextMargin, 0);
        const QRect saved = painter.clipBoundingRect().toAlignedRect();
        // Intersecting with the clip in force keeps the text inside both the cell's margins and
        // the area being repainted.
        painter.setClipRect(textRect.intersected(saved));
        painter.drawText(textRect, int(align) | Qt::TextSingleLine, text);
        painter.setClipRect(saved);
    }

    painter.setPen(fixed ? kFixedGridLine : kGridLine);
    // Only the right and bottom edges are drawn; the left and top ones come from the neighbouring
    // cells, so lines are not doubled.
    painter.drawLine(rect.topRight(), rect.bottomRight());
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    if (style.borders) {
        painter.setPen(kBorderLine);
        drawCellBorders(painter, rect, style.borders);
    }
}

// Falls back to the widget's font when the model has none for the cell.
QFont Grid::cellFont(int row, int col) const
{
    const QFont *own = m_model.cellFont(row, col);
    return own ? *own : font();
}

QString Grid::CellGetShownText(int row, int col) const
{
    return shownTextAt(row, col, m_model.columnWidths());
}

// Takes the column widths as an argument, so a caller can ask what would show under widths other
// than the model's. For a merged block, any of its cells gives the text of the top left one,
// fitted to the whole block.
QString Grid::shownTextAt(int row, int col, const AxisSizes &w) const
{
    const QRect block = m_model.mergedBlock(row, col);
    if (block.isEmpty())
        return {};
    const QString text = m_model.displayText(block.top(), block.left());
    // Columns 2 to 4 take position(5) - position(2).
    const qint64 width = w.position(block.right() + 1) - w.position(block.left());
    // The width is capped before the margins come off: 100 pixels leave 94 for the text.
    return fitCellText(text, m_model.kind(block.top(), block.left()) == GridModel::CellKind::Number,
                       int(std::min<qint64>(width, INT_MAX)) - 2 * kTextMargin,
                       QFontMetrics(cellFont(block.top(), block.left())));
}

// Shows the full text as a tooltip only where the cell shows something else, such as a text fitted
// to a narrow column.
bool Grid::viewportEvent(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QAbstractScrollArea::viewportEvent(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    const QPoint cell = blockAt(help->pos());
    const QString full = m_model.displayText(cell.y(), cell.x());
    if (cell.x() >= 0 && CellGetShownText(cell.y(), cell.x()) != full)
        QToolTip::showText(help->globalPos(), full, viewport(), cellRect(cell.y(), cell.x()));
    else
        QToolTip::hideText();
    // The tooltip event is finished here whether a tip was shown or hidden, so the base class does
    // not get it.
    return true;
}

} // namespace mireva
