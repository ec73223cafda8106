#include "cell_fit.h"

#include <QFontMetrics>

namespace mireva {

QString fitCellText(const QString &text, bool isNumber, int width, const QFontMetrics &metrics)
{
    if (!isNumber || text.isEmpty() || metrics.horizontalAdvance(text) <= width)
        return text;
    return kNumberTooWide;
}

} // namespace mireva
