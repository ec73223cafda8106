/*
 * Builds date text from the calendar fields alone, the date-and-time overload handing its date
 * part to the other.
 */
#include "accounts/date_text.h"

namespace mireva {

QString DateToText(const QDate &date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.year())
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString DateToText(const QDateTime &dateTime)
{
    return DateToText(dateTime.date());
}

} // namespace mireva
