/*
 * Pins how numbers become text and back, and how they are compared and cut to whole values. Most
 * tests run one function over a table, and EXPECT lets the remaining rows run after a mismatch.
 * The round-trip test ties three functions together: numberThroughText() has to match
 * textToNumber() applied to the output of numberToText(), so a change in what either conversion
 * returns has to reach the shortcut too.
 */
#include "core/numbers.h"

#include "qt_print.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

using namespace mireva;

TEST(TextToNumber, ReadsTheLeadingNumber)
{
    // Reading stops at the first character that cannot continue the number: "1.2.3" gives 1.2,
    // "3,5" gives 3 and "1e5" gives 1, as exponents are not read. Without a digit the result is 0.
    // The bytes before the 8 are a separate literal because the hex escape would otherwise take
    // the 8 as one more digit.
    const struct {
        const char *text;
        double expected;
    } cases[] = {
        {"31", 31},
        {" -3.5x", -3.5},
        {"", 0},
        {"abc", 0},
        {"1.2.3", 1.2},
        {"+.5", 0.5},
        {"-", 0},
        {".", 0},
        {"  \t12", 12},
        {"12abc", 12},
        {"5.", 5},
        {"- 5", 0},
        {"0007.250", 7.25},
        {"1e5", 1},
        {"--1", 0},
        {"\xe3\x80\x80"
         "8",
         8},
        {"-0.001", -0.001},
        {"x12", 0},
        {"12 34", 12},
        {"3,5", 3},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(textToNumber(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(NumberToText, ShortestForm)
{
    // 0.1 + 0.2 is 0.30000000000000004 as a double, yet reads "0.3". 1e15 and 1e-07 are written
    // out without an exponent, which matters because textToNumber() would stop at the "e".
    const struct {
        double value;
        const char *expected;
    } cases[] = {
        {31, "31"},
        {3.1, "3.1"},
        {0.1 + 0.2, "0.3"},
        {-0.0, "0"},
        {1e15, "1000000000000000"},
        {1e-07, "0.0000001"},
        {-2.5, "-2.5"},
        {100, "100"},
        {123456.789, "123456.789"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
        {std::numeric_limits<double>::infinity(), "0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(numberToText(c.value), QString::fromUtf8(c.expected)) << c.value;
}

// The shortcut must give exactly the double of the text round trip: compared bit for bit over
// edge values and a spread of prices, amounts and fractions.
TEST(NumberThroughText, IsTheTextRoundTripBitForBit)
{
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.1 + 0.2,
                                  1.0 / 3,
                                  2.675,
                                  9999999999999.99,
                                  1e13,
                                  1e14,
                                  99999999999999.9,
                                  999999999999999.0,
                                  1e15,
                                  1e15 + 1,
                                  1e16,
                                  1e300,
                                  -1e300,
                                  1e-4,
                                  0.000123456789012345,
                                  0.00009999,
                                  1e-5,
                                  1e-7,
                                  5e-324,
                                  123456789012345.6,
                                  12345678901234.56,
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity()};
    // The fixed seed brings up the same values on each run, so a failure can be repeated. The
    // unsigned product wraps modulo 2^64.
    std::uint64_t z = 7;
    for (int i = 0; i < 50000; ++i) {
        z = z * 6364136223846793005ULL + 1442695040888963407ULL;
        // The top 53 bits fit a double exactly, so u lies in [0, 1).
        const double u = double(z >> 11) / double(1ULL << 53);
        switch (i % 4) {
        case 0: // a price in cents
            values.push_back(std::round(u * 1e6) / 100);
            break;
        case 1: // an amount: a price times a quantity
            values.push_back(std::round(u * 1e5) / 100 * double(1 + i % 300));
            break;
        case 2: // any fraction over many decades, either sign
            // Here i is 2 more than a multiple of 4, so the exponent runs from -18 to 18: i = 2
            // gives -u * 1e-18 and i = 6 gives u * 1e-14.
            values.push_back((i % 8 == 2 ? -1 : 1) * u * std::pow(10.0, i % 40 - 20));
            break;
        default: // any bits
            double any;
            std::memcpy(&any, &z, sizeof any);
            values.push_back(any);
        }
    }
    for (double v : values) {
        const double expected = textToNumber(numberToText(v));
        const double got = numberThroughText(v);
        // Unlike ==, memcmp tells 0.0 from -0.0. NaN has the text "0", so the shortcut has to
        // return 0.0 for it as well. ASSERT ends the test at the first mismatch instead of
        // reporting thousands.
        ASSERT_EQ(std::memcmp(&expected, &got, sizeof got), 0)
            << v << ": " << got << " instead of " << expected;
    }
}

TEST(NumberToText, FixedDecimalsRoundHalvesAwayFromZero)
{
    // Halves are judged on the decimal form, not the binary value: 2.675 is stored slightly below
    // 2.675, yet gives "2.68". 1.0049 stays "1.00", so it must not be rounded to 1.005 on the way.
    // A negative that rounds to zero drops its sign. At 16777248 a float has steps of 2 and would
    // lose the cents.
    const struct {
        double value;
        int decimals;
        const char *expected;
    } cases[] = {
        {2.675, 2, "2.68"},
        {-1.005, 2, "-1.01"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {31, 2, "31.00"},
        {0.004, 2, "0.00"},
        {-0.004, 2, "0.00"},
        {1.0049, 2, "1.00"},
        {0.1 + 0.2, 2, "0.30"},
        {1234.5, 1, "1234.5"},
        // Large amounts keep their cents.
        {16777248.01, 2, "16777248.01"},
        {1e12 + 0.125, 2, "1000000000000.13"},
        {987654321.005, 2, "987654321.01"},
        // Beyond 2^53 the digits are the number's own, not ones brought in by scaling.
        {1e20, 2, "100000000000000000000.00"},
        {-1e20, 2, "-100000000000000000000.00"},
        {9007199254740992.0, 2, "9007199254740992.00"},
        {1e15 + 0.5, 2, "1000000000000000.50"},
        {1e13, 2, "10000000000000.00"},
        {9e13, 2, "90000000000000.00"},
        {1e12 + 0.0045, 2, "1000000000000.00"},
        {9.995, 2, "10.00"},
        {-0.5, 0, "-1"},
        {0.0, 2, "0.00"},
        {1e-7, 2, "0.00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(numberToText(c.value, c.decimals), QString::fromUtf8(c.expected))
            << c.value << " with " << c.decimals;
}

TEST(NumberComparisons, ToleranceBoundary)
{
    // 0 and 1e-07 are exactly the tolerance apart: equal, neither greater.
    EXPECT_TRUE(numbersEqual(0.0, 1e-07));
    EXPECT_FALSE(numberGreater(1e-07, 0.0));
    EXPECT_FALSE(numberLess(0.0, 1e-07));
    EXPECT_FALSE(numbersEqual(0.0, 2e-07));
    EXPECT_TRUE(numberGreater(2e-07, 0.0));
    EXPECT_TRUE(numberLess(0.0, 2e-07));
    EXPECT_FALSE(numberGreater(0.0, 2e-07));
    // These differ by about 5.6e-17, far inside the tolerance, though == would tell them apart.
    EXPECT_TRUE(numbersEqual(0.1 + 0.2, 0.3));
    EXPECT_FALSE(numberGreater(0.1 + 0.2, 0.3));
    EXPECT_TRUE(numberLess(-2e-07, 0.0));
}

TEST(TruncateToWhole, CutsTowardZero)
{
    // Casting a double outside the qint64 range is undefined in C++, so the limits have to be
    // checked before the cast. 9223372036854774784 is 2^63 - 1024, the last double below 2^63;
    // 2^63 itself is one past the maximum. Infinity gives 0, while a huge finite value gives the
    // nearer end.
    const struct {
        double value;
        qint64 expected;
    } cases[] = {{2.7, 2},
                 {-2.7, -2},
                 {0.4, 0},
                 {-0.4, 0},
                 {5, 5},
                 {1e12 + 0.9, 1000000000000},
                 {std::numeric_limits<double>::quiet_NaN(), 0},
                 {std::numeric_limits<double>::infinity(), 0},
                 {-std::numeric_limits<double>::infinity(), 0},
                 // The largest doubles inside the range are kept exactly.
                 {9223372036854774784.0, 9223372036854774784},
                 {-9223372036854775808.0, std::numeric_limits<qint64>::min()},
                 // Beyond it, the nearest end of the range.
                 {9223372036854775808.0, std::numeric_limits<qint64>::max()},
                 {1e19, std::numeric_limits<qint64>::max()},
                 {-1e19, std::numeric_limits<qint64>::min()},
                 {1e300, std::numeric_limits<qint64>::max()},
                 {-std::numeric_limits<double>::max(), std::numeric_limits<qint64>::min()}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(truncateToWhole(c.value), c.expected);
    }
}
