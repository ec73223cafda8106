#pragma once

// Input kinds of edit boxes: what may be typed, the same in every window.

#include <QString>

class QLineEdit;

namespace mireva {

// Digits 0-9 only.
void setWholeNumberEntry(QLineEdit *edit);
// Digits 0-9 and at most one decimal point: no sign, no exponent, no other digits.
void setDecimalEntry(QLineEdit *edit);

// Whether a text is a number as the decimal entry takes it: digits with at most one decimal
// point, and at least one digit ("12", "1.5", ".5", "3."; not "", ".", "-1", "1e3").
bool isDecimalNumberText(const QString &text);

} // namespace mireva
