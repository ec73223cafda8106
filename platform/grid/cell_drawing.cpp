/*
 * Fills in the horizontal and vertical halves of an alignment separately, so a style that sets one
 * still gets the default for the other.
 */
#include "cell_drawing.h"

namespace mireva {

Qt::Alignment cellTextAlignment(const GridModel &model, int row, int col, const CellStyle &style)
{
    Qt::Alignment align = Qt::Alignment(style.alignment);
    if (!(align & Qt::AlignHorizontal_Mask))
        align |=
            model.kind(row, col) == GridModel::CellKind::Number ? Qt::AlignRight : Qt::AlignLeft;
    if (!(align & Qt::AlignVertical_Mask))
        align |= Qt::AlignVCenter;
    return align;
}

} // namespace mireva
