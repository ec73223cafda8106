#pragma once

class QComboBox;
class QLineEdit;
class QWidget;

namespace mireva {

// Required inputs show red while empty and white when filled, whoever changes their text.
inline constexpr unsigned kRequiredEmptyColor = 0x0000FF;
inline constexpr unsigned kRequiredFilledColor = 0xFFFFFF;

void setRequiredMark(QWidget *input, bool filled);
// Marks the input by its present text now and again whenever its text changes.
void watchRequired(QLineEdit *input);
void watchRequired(QComboBox *input);

} // namespace mireva
