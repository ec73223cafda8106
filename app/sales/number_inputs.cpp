/*
 * Limits what can be typed into an edit box through a validator owned by that box; both patterns
 * also accept empty text.
 */
#include "sales/number_inputs.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace mireva {

void setWholeNumberEntry(QLineEdit *edit)
{
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
}

void setDecimalEntry(QLineEdit *edit)
{
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("-?[0-9]*\\.?[0-9]*")), edit));
}

} // namespace mireva
