/*
 * Builds sales numbers from a date prefix and a running number, and words the messages about them.
 * The next number follows the largest one stored for the day, so gaps left below it are not
 * filled.
 */
#include "sales/sales_number.h"

#include "core/numbers.h"
#include "db/connection.h"

namespace mireva {

namespace {

constexpr qint64 kLastRunningNumber = 9999;

} // namespace

QString SalesDatePrefix(const QDate &today)
{
    return QStringLiteral("%1%2%3")
        .arg(today.year())
        .arg(today.month(), 2, 10, QLatin1Char('0'))
        .arg(today.day(), 2, 10, QLatin1Char('0'));
}

std::optional<QString> nextRunningNumber(const QString &largestNumberPart)
{
    const qint64 next = largestNumberPart.isEmpty()
                            ? 1
                            : truncateToWhole(textToNumber(largestNumberPart.right(4))) + 1;
    // After "9999" next is 10000, which no longer fits four digits. Below that, padding and
    // cutting from the right give the width: 42 becomes "00042" and then "0042".
    if (next > kLastRunningNumber)
        return std::nullopt;
    return (QStringLiteral("000") + QString::number(next)).right(4);
}

std::optional<QString> NextSalesNumber(db::Connection &connection, const QDate &today)
{
    const QString prefix = SalesDatePrefix(today);
    // substr counts from 1, so 9 is the first character after the date. max compares text, which
    // matches numeric order because the running numbers have equal width.
    db::RecordSet largest =
        connection.query(QStringLiteral("SELECT max(substr(销售单号, 9, 12)) AS 单号 FROM 销售明细 "
                                        "WHERE 销售单号 LIKE ?"),
                         {prefix + QLatin1Char('%')});
    const std::optional<QString> running = nextRunningNumber(largest.text(0));
    if (!running)
        return std::nullopt;
    return prefix + *running;
}

QString salesNumbersUsedUpMessage()
{
    return QStringLiteral("今天的销售单号已用完（每天最多9999笔销售），不能再录入销售！");
}

QString salesNumberTakenMessage(const QString &proposed, const QString &used)
{
    return QStringLiteral("销售单号%1已被另一处的销售使用，本次销售的单号为：%2")
        .arg(proposed, used);
}

} // namespace mireva
