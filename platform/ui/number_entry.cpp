#include "ui/number_entry.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace mireva {

namespace {

const QString kDecimalPattern = QStringLiteral("[0-9]*\\.?[0-9]*");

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
    setPattern(edit, kDecimalPattern);
}

bool isDecimalNumberText(const QString &text)
{
    static const QRegularExpression whole(QRegularExpression::anchoredPattern(kDecimalPattern));
    return whole.match(text).hasMatch() &&
           text.contains(QRegularExpression(QStringLiteral("[0-9]")));
}

} // namespace mireva
