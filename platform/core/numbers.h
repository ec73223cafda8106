#pragma once

#include <QString>
#include <QtGlobal>

namespace mireva {

// Two numbers differ only when they are more than this apart.
inline constexpr double kNumberTolerance = 1e-07;

// Amounts, prices and quantities are kept below this, so that a double holds every cent of them
// and of their sums (below 2^53 / 100, about 9.007e13, each cent is a distinct double).
inline constexpr double kLargestEntryNumber = 1e13;
// The digits before the decimal point of a number below that bound.
inline constexpr int kMaxEntryWholeDigits = 13;

// Whether |value| is below kLargestEntryNumber (NaN and infinities are not).
bool isWithinEntryBound(double value);

// The platform's text-to-number conversion: leading blanks, an optional sign, digits and at most
// one decimal point are read from the start of the text; the rest is ignored. A text that does not
// start with a number gives 0.
double textToNumber(const QString &text);

// The shortest text of a number: 31 -> "31", 3.1 -> "3.1", never an exponent.
QString numberToText(double value);

// textToNumber(numberToText(value)), the number as its shown text reads back (15 significant
// digits), without making the text where that is the number itself.
double numberThroughText(double value);

// The number with exactly `decimals` decimals, halves rounded away from zero: (2.5, 0) -> "3".
QString numberToText(double value, int decimals);

bool numbersEqual(double a, double b);
// a is greater than b when a - b exceeds the tolerance.
bool numberGreater(double a, double b);
bool numberLess(double a, double b);

// A fraction made whole by cutting toward zero: -2.7 -> -2. Numbers beyond the qint64 range give
// its nearest end; NaN and infinities give 0.
qint64 truncateToWhole(double value);

} // namespace mireva
