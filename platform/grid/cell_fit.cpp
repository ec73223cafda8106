#include "cell_fit.h"

#include <QFontMetrics>
#include <QRegularExpression>

namespace mireva {

namespace {

// A text cell that holds a number in full, such as a totals row's "1234.00" or "￥1234.00".
bool isNumberText(const QString &text)
{
    static const QRegularExpression number(
        QRegularExpression::anchoredPattern(QStringLiteral("[￥¥]?-?[0-9]+(\\.[0-9]+)?")));
    return number.match(text).hasMatch();
}

} // namespace

QString fitCellText(const QString &text, bool isNumber, int width, const QFontMetrics &metrics)
{
    if (text.isEmpty() || metrics.horizontalAdvance(text) <= width)
        return text;
    return isNumber || isNumberText(text) ? kNumberTooWide : text;
}

} // namespace mireva
