#pragma once

// Input kinds of edit boxes: what may be typed, the same in every window.

class QLineEdit;

namespace mireva {

// Digits 0-9 only.
void setWholeNumberEntry(QLineEdit *edit);
// Digits 0-9 and at most one decimal point: no sign, no exponent, no other digits.
void setDecimalEntry(QLineEdit *edit);

} // namespace mireva
