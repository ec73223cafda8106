#include "ui/number_entry.h"

#include "core/numbers.h"
#include "ui/dialogs.h"

#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QValidator>

#include <memory>

namespace mireva {

namespace {

const QString kDecimalPattern = QStringLiteral("[0-9]*\\.?[0-9]*");

// A pattern, and a bound on the digits before the decimal point. Remembers whether the last
// refusal was for the bound, so that only that refusal is explained.
class EntryValidator : public QValidator {
public:
    EntryValidator(const QString &pattern, QObject *parent)
        : QValidator(parent), m_pattern(QRegularExpression::anchoredPattern(pattern))
    {}

    State validate(QString &input, int &) const override
    {
        m_tooLarge = false;
        if (!m_pattern.match(input).hasMatch())
            return Invalid;
        const qsizetype point = input.indexOf(u'.');
        if ((point < 0 ? input.size() : point) > kMaxEntryWholeDigits) {
            m_tooLarge = true;
            return Invalid;
        }
        return Acceptable;
    }

    bool refusedForSize() const { return m_tooLarge; }

private:
    QRegularExpression m_pattern;
    mutable bool m_tooLarge = false;
};

void setEntry(QLineEdit *edit, const QString &pattern)
{
    auto *validator = new EntryValidator(pattern, edit);
    edit->setValidator(validator);
    // The message is shown from the event loop, not inside the box's key handling, and once
    // however many refused keystrokes came meanwhile.
    auto pending = std::make_shared<bool>(false);
    QObject::connect(edit, &QLineEdit::inputRejected, edit, [edit, validator, pending] {
        if (!validator->refusedForSize() || *pending)
            return;
        *pending = true;
        QTimer::singleShot(0, edit, [edit, pending] {
            dialogs().message(edit->window(), tooLargeNumberMessage());
            *pending = false;
        });
    });
}

} // namespace

void setWholeNumberEntry(QLineEdit *edit)
{
    setEntry(edit, QStringLiteral("[0-9]*"));
}

void setDecimalEntry(QLineEdit *edit)
{
    setEntry(edit, kDecimalPattern);
}

bool isDecimalNumberText(const QString &text)
{
    static const QRegularExpression whole(QRegularExpression::anchoredPattern(kDecimalPattern));
    return whole.match(text).hasMatch() &&
           text.contains(QRegularExpression(QStringLiteral("[0-9]")));
}

QString tooLargeNumberMessage()
{
    return QStringLiteral("数值太大：金额、单价和数量都不能超过%1位整数！")
        .arg(kMaxEntryWholeDigits);
}

bool checkWithinEntryBound(QWidget *parent, double value)
{
    if (isWithinEntryBound(value))
        return true;
    dialogs().message(parent, tooLargeNumberMessage());
    return false;
}

} // namespace mireva
