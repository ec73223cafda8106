/*
 * Colours required inputs by whether they hold text.
 */
#include "stock/required_marks.h"

#include "grid/win_color.h"

#include <QComboBox>
#include <QLineEdit>

namespace mireva {

void setRequiredMark(QWidget *input, bool filled)
{
    // Works on a copy of the input's own palette, so its other colours stay. The constants are in
    // Windows order with red in the low byte, hence 0x0000FF is red.
    QPalette palette = input->palette();
    palette.setColor(QPalette::Base, QColor(rgbFromWindowsColor(filled ? kRequiredFilledColor
                                                                       : kRequiredEmptyColor)));
    input->setPalette(palette);
}

void watchRequired(QLineEdit *input)
{
    // The signal reports changes only, so the text already there is marked first.
    setRequiredMark(input, !input->text().isEmpty());
    QObject::connect(input, &QLineEdit::textChanged, input,
                     [input](const QString &text) { setRequiredMark(input, !text.isEmpty()); });
}

void watchRequired(QComboBox *input)
{
    setRequiredMark(input, !input->currentText().isEmpty());
    QObject::connect(input, &QComboBox::editTextChanged, input,
                     [input](const QString &text) { setRequiredMark(input, !text.isEmpty()); });
}

} // namespace mireva
