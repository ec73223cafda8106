#pragma once

class QLineEdit;

namespace mireva {

// Input kinds of edit boxes: what may be typed.
// Digits only.
void setWholeNumberEntry(QLineEdit *edit);
// An optional minus sign, digits and at most one decimal point.
void setDecimalEntry(QLineEdit *edit);

} // namespace mireva
