#include "number_chars.h"

#include <charconv>
#include <cmath>

namespace mireva {

QStringView generalNumberChars(double value, NumberChars &chars)
{
    if (!std::isfinite(value))
        return {};
    if (value == 0) {
        chars[0] = u'0';
        return QStringView(chars.data(), 1);
    }
    // The shortest digits that read back as the value, "d.ddde-XX".
    char shortest[40];
    const auto written =
        std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::scientific);
    if (written.ec != std::errc())
        return {};
    const char *p = shortest;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    char digits[17];
    int count = 0;
    for (; p < written.ptr && *p != 'e'; ++p) {
        if (*p == '.')
            continue;
        if (count == int(sizeof digits))
            return {};
        digits[count++] = *p;
    }
    if (p + 2 >= written.ptr)
        return {};
    int exponent = 0;
    const char *exponentDigits = p + 2;
    if (std::from_chars(exponentDigits, written.ptr, exponent).ec != std::errc())
        return {};
    if (p[1] == '-')
        exponent = -exponent;
    // Up to 15 of them are the value rounded to 15 digits. Of more, rounding the shortest to 15
    // rounds the value alike, since no 16-digit half-way point lies between the two; only a
    // shortest that is that point itself needs the value.
    if (count > 15) {
        if (count == 16 && digits[15] == '5')
            return {};
        const bool up = digits[15] >= '5';
        count = 15;
        if (up) {
            int i = count - 1;
            for (; i >= 0 && digits[i] == '9'; --i)
                digits[i] = '0';
            if (i >= 0) {
                ++digits[i];
            } else {
                digits[0] = '1';
                ++exponent;
            }
        }
    }
    while (count > 1 && digits[count - 1] == '0')
        --count;
    // Written with an exponent under 15 significant digits.
    if (exponent < -4 || exponent >= 15)
        return {};
    int size = 0;
    if (negative)
        chars[std::size_t(size++)] = u'-';
    if (exponent >= 0) {
        for (int i = 0; i <= exponent; ++i)
            chars[std::size_t(size++)] = i < count ? char16_t(digits[i]) : u'0';
        if (count > exponent + 1) {
            chars[std::size_t(size++)] = u'.';
            for (int i = exponent + 1; i < count; ++i)
                chars[std::size_t(size++)] = char16_t(digits[i]);
        }
    } else {
        chars[std::size_t(size++)] = u'0';
        chars[std::size_t(size++)] = u'.';
        for (int i = 0; i < -exponent - 1; ++i)
            chars[std::size_t(size++)] = u'0';
        for (int i = 0; i < count; ++i)
            chars[std::size_t(size++)] = char16_t(digits[i]);
    }
    return QStringView(chars.data(), size);
}

} // namespace mireva
