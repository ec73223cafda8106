#include "ui/number_entry.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace mireva {

namespace {

void setPattern(QLineEdit *edit, const QString &pattern)
{
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
}

} // namespace

void setWholeNumberEntry(QLineEdit *edit)
{
    setPattern(edit, QStringLiteral("[0-9]*"));
}

void setDecimalEntry(QLineEdit *edit)
{
    setPattern(edit, QStringLiteral("[0-9]*\\.?[0-9]*"));
}

} // namespace mireva
