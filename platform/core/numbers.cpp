#include "numbers.h"

#include <cmath>
#include <limits>

namespace mireva {

double textToNumber(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t' || text[i] == QChar(0x3000)))
        ++i;
    QString number;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        number += text[i++];
    bool digits = false;
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            number += c;
            digits = true;
        } else if (c == u'.' && !point) {
            number += c;
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return 0.0;
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0.0;
}

static QString trimFraction(QString text)
{
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    if (text == u"-0")
        return QStringLiteral("0");
    return text;
}

QString numberToText(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    QString text = QString::number(value, 'g', 15);
    if (text.contains(u'e') || text.contains(u'E'))
        text = QString::number(
            value, 'f', 15 - qBound(0, int(std::floor(std::log10(std::fabs(value)))) + 1, 15));
    return trimFraction(text);
}

QString numberToText(double value, int decimals)
{
    decimals = qBound(0, decimals, 15);
    if (!std::isfinite(value))
        value = 0.0;
    const double scale = std::pow(10.0, decimals);
    double scaled = value * scale;
    // Nudge values that sit a rounding error below a half, so 2.675 gives 2.68. The nudge is a
    // few units of the last place, so it never moves a value that is really below the half.
    scaled += std::copysign(4 * std::numeric_limits<double>::epsilon() * std::fabs(scaled), scaled);
    const double rounded = std::round(scaled) / scale;
    QString text = QString::number(rounded, 'f', decimals);
    if (text.startsWith(u'-') && rounded == 0.0)
        text.remove(0, 1);
    return text;
}

bool numbersEqual(double a, double b)
{
    return std::fabs(a - b) <= kNumberTolerance;
}

bool numberGreater(double a, double b)
{
    return a - b > kNumberTolerance;
}

bool numberLess(double a, double b)
{
    return b - a > kNumberTolerance;
}

qint64 truncateToWhole(double value)
{
    if (!std::isfinite(value))
        return 0;
    // 2^63 is exact as a double; the largest qint64 is not, so compare against the power.
    constexpr double kLimit = 9223372036854775808.0;
    if (value >= kLimit)
        return std::numeric_limits<qint64>::max();
    if (value <= -kLimit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(std::trunc(value));
}

} // namespace mireva
