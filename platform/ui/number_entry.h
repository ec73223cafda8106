#pragma once

// Input kinds of edit boxes: what may be typed, the same in every window.

#include <QString>

class QLineEdit;
class QWidget;

namespace mireva {

// Digits 0-9 only, at most kMaxEntryWholeDigits of them.
void setWholeNumberEntry(QLineEdit *edit);
// Digits 0-9 and at most one decimal point: no sign, no exponent, no other digits; at most
// kMaxEntryWholeDigits digits before the point.
//
// Both entries refuse a keystroke or a paste that would go over the digits' bound and then tell
// the user tooLargeNumberMessage() (once for a run of refused inputs), so no number reaches a
// window that a double could not hold to the cent.
void setDecimalEntry(QLineEdit *edit);

// Whether a text is a number as the decimal entry takes it: digits with at most one decimal
// point, and at least one digit ("12", "1.5", ".5", "3."; not "", ".", "-1", "1e3").
bool isDecimalNumberText(const QString &text);

// "数值太大：金额、单价和数量都不能超过13位整数！" (with the bound's digits).
QString tooLargeNumberMessage();
// For a result worked out from entries (an amount of price times quantity): false after telling
// the user tooLargeNumberMessage() when it is not within the entry bound.
bool checkWithinEntryBound(QWidget *parent, double value);

} // namespace mireva
