#pragma once

// What the screen and the printed pages draw alike for a cell: the alignment of its text and
// its own border lines.

#include "cell_style.h"
#include "grid_model.h"

#include <QPainter>

namespace mireva {

// The cell's own alignment; where it has none, texts go left and numbers right, and both are
// centred vertically.
Qt::Alignment cellTextAlignment(const GridModel &model, int row, int col, const CellStyle &style);

// Draws the border lines of the style along the rectangle's edges (QRect or QRectF) in the
// painter's current pen.
template <typename Rect> void drawCellBorders(QPainter &painter, const Rect &rect, quint8 borders)
{
    if (borders & BorderLeft)
        painter.drawLine(rect.topLeft(), rect.bottomLeft());
    if (borders & BorderTop)
        painter.drawLine(rect.topLeft(), rect.topRight());
    if (borders & BorderRight)
        painter.drawLine(rect.topRight(), rect.bottomRight());
    if (borders & BorderBottom)
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
}

} // namespace mireva
