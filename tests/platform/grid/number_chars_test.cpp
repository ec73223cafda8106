// The general format's text written without a QString must be numberToText's, or nothing.
#include "grid/number_chars.h"

#include "core/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace mireva;

namespace {

// Checks one value: the same text, or none; gives whether it wrote one.
bool writesTheTextOf(double value)
{
    NumberChars chars;
    const QStringView written = generalNumberChars(value, chars);
    if (!written.isEmpty())
        EXPECT_EQ(written.toString(), numberToText(value)) << value;
    return !written.isEmpty();
}

} // namespace

TEST(NumberChars, WritesTheTextOfTheGeneralFormatOrLeavesItToIt)
{
    const struct {
        double value;
        bool written; // false: numberToText must tell
    } cases[] = {
        {0, true},
        {-0.0, true},
        {7, true},
        {-42, true},
        {1.5, true},
        {0.1 + 0.2, true},               // 17 digits, rounds to 0.3
        {1.1099999999999999, true},      // rounds to 1.11
        {9.9999999999999982, true},      // carries into one more digit: 10
        {999999999999999.0, true},       // 15 digits, the largest without an exponent
        {1e15, false},                   // exponent form
        {0.0001, true},                  // the smallest without an exponent
        {0.000099999999999999991, true}, // rounds up to 0.0001
        {0.0000999999999999, false},     // exponent form
        {0.000125, true},
        {-0.00012345678901234567, true},
        {1.000030517578125, false}, // exactly half-way at the 16th digit
        {123456789.123456789, true},
        {std::numeric_limits<double>::quiet_NaN(), false},
        {std::numeric_limits<double>::infinity(), false},
        {1e300, false},
        {5e-324, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(writesTheTextOf(c.value), c.written);
    }

    // Amounts, prices and quantities as lists hold them, and numbers of every size.
    std::mt19937_64 random(11);
    int written = 0;
    const int count = 200000;
    for (int i = 0; i < count; ++i) {
        const double magnitude = std::pow(10.0, std::uniform_real_distribution<>(-6, 17)(random));
        const double sign = random() % 4 == 0 ? -1 : 1;
        const double values[] = {sign * magnitude, sign * std::round(magnitude * 100) / 100,
                                 double(i) * 0.37 + 3, sign * std::round(magnitude)};
        for (double value : values)
            written += writesTheTextOf(value);
    }
    EXPECT_GT(written, count * 2) << "most values are written";
}
