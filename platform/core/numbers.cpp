/*
 * Converts between doubles and decimal text, and compares doubles within a fixed tolerance.
 * Rounding to decimals works on the digits of the shortest text and not on the binary value, which
 * may lie just below a half. Conversions to text or whole numbers treat NaN and infinities as 0.
 */
#include "numbers.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace mireva {

bool isWithinEntryBound(double value)
{
    return std::abs(value) < kLargestEntryNumber;
}

double textToNumber(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    // U+3000 is the full-width blank of Chinese text.
    while (i < n && (text[i] == u' ' || text[i] == u'\t' || text[i] == QChar(0x3000)))
        ++i;
    QString number;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        number += text[i++];
    bool digits = false;
    bool point = false;
    // The scan stops at the first character that does not fit: "12.5.7" gives 12.5, and "1e5"
    // gives 1 because exponents are not read.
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
    // Digits that amount to more than a double can hold fail the conversion and give 0.
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0.0;
}

static QString trimFraction(QString text)
{
    // Zeros are cut only behind a point, so "100" stays whole while "2.500" becomes "2.5" and
    // "3.000" becomes "3".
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
    // The 'g' form uses an exponent for very large and very small numbers. The decimals are then
    // 15 less the count of whole digits: 1e20 gets none, and 0.00001234 gets all 15 before its
    // zeros are trimmed. Zero has no exponent, so log10() never sees it.
    if (text.contains(u'e') || text.contains(u'E'))
        text = QString::number(
            value, 'f', 15 - qBound(0, int(std::floor(std::log10(std::fabs(value)))) + 1, 15));
    return trimFraction(text);
}

double numberThroughText(double value)
{
    if (value == 0 || !std::isfinite(value))
        return 0.0; // "0", also for -0
    // The shortest text that reads back as the value: with at most 15 digits and a decimal
    // exponent from -4 to 14, rounding to 15 digits gives that text, without an exponent.
    char text[32];
    // The shortest scientific text of a double has at most 24 characters, so the buffer always
    // suffices.
    const std::to_chars_result end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    const char *const last = end.ptr;
    const char *e = std::find(static_cast<const char *>(text), last, 'e');
    const int digits = int(std::count_if(static_cast<const char *>(text), e,
                                         [](char c) { return c >= '0' && c <= '9'; }));
    // from_chars() does not accept a "+", so it is skipped. 31 is written "3.1e+01", two digits
    // with exponent 1, and is returned as it is; 0.1 + 0.2 needs 17 digits and goes through the
    // text, which gives 0.3.
    int exponent = 0;
    if (e != last && std::from_chars(e + (e[1] == '+' ? 2 : 1), last, exponent).ec == std::errc() &&
        digits <= 15 && exponent >= -4 && exponent <= 14)
        return value;
    return textToNumber(numberToText(value));
}

QString numberToText(double value, int decimals)
{
    decimals = qBound(0, decimals, 15);
    if (!std::isfinite(value))
        value = 0.0;
    // Rounds the shortest decimal text that reads back as the value, half away from zero, so
    // 2.675 gives 2.68 and a large amount keeps exactly its own digits.
    const QString shortest = QString::number(std::fabs(value), 'f', QLocale::FloatingPointShortest);
    const qsizetype point = shortest.indexOf(u'.');
    const QString fraction = point < 0 ? QString() : shortest.mid(point + 1);
    // Whole part and kept decimals stand together without the point, so a carry can run through
    // both. For 2.675 and two decimals this is "267"; the next digit is 5, so it becomes "268" and
    // then "2.68".
    QString digits = (point < 0 ? shortest : shortest.left(point)) +
                     fraction.left(decimals).leftJustified(decimals, u'0');
    if (fraction.size() > decimals && fraction[decimals] >= u'5') {
        qsizetype i = digits.size() - 1;
        for (; i >= 0 && digits[i] == u'9'; --i)
            digits[i] = u'0';
        // All digits were nines: 9.99 with one decimal goes from "99" to "00" and then "100",
        // which gives "10.0".
        if (i < 0)
            digits.prepend(u'1');
        else
            digits[i] = QChar(digits[i].unicode() + 1);
    }
    // Keeps a minus sign off a number that rounds to zero: -0.004 with two decimals is "0.00".
    const bool zero =
        std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c == u'0'; });
    QString text = value < 0 && !zero ? QStringLiteral("-") : QString();
    text += decimals > 0 ? digits.left(digits.size() - decimals) + u'.' + digits.right(decimals)
                         : digits;
    return text;
}

bool numbersEqual(double a, double b)
{
    // For finite numbers exactly one of equal, greater and less holds. Equality does not carry
    // over, though: 0 equals 0.00000008, and that equals 0.00000016, but 0 does not.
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
    // The limits are tested before the cast, because casting a double outside the qint64 range is
    // undefined.
    if (value >= kLimit)
        return std::numeric_limits<qint64>::max();
    if (value <= -kLimit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(std::trunc(value));
}

} // namespace mireva
