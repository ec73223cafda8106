#pragma once

// A number's text under the general format written into a small buffer, for code that looks at
// the texts of many numbers (sizing a column) and keeps none of them.

#include <QStringView>

#include <array>

namespace mireva {

using NumberChars = std::array<char16_t, 24>;

// The text numberToText(value) gives, written into `chars`; an empty view when telling it takes
// numberToText itself: a value that rounds to 15 digits on an exact tie, or whose text would
// come out of exponent form (below 0.0001 or from 1e15 on).
QStringView generalNumberChars(double value, NumberChars &chars);

} // namespace mireva
