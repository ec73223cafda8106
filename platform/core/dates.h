#pragma once

#include <QDate>
#include <QDateTime>
#include <QtGlobal>

namespace mireva {

// Calendar arithmetic. Adding months or years keeps the day of the month unless the target month
// is shorter, in which case the last day of that month is taken: 2012-01-31 + 1 month = 2012-02-29.
// The date-time forms keep the time of day. An invalid date stays invalid.
QDate addDays(const QDate &date, qint64 days);
QDateTime addDays(const QDateTime &dateTime, qint64 days);
QDate addMonths(const QDate &date, int months);
QDateTime addMonths(const QDateTime &dateTime, int months);
QDate addYears(const QDate &date, int years);
QDateTime addYears(const QDateTime &dateTime, int years);

// Number of days of a month (28 to 31); 0 for a month outside 1 to 12.
int daysInMonth(int year, int month);

// Year, month (1 to 12) and day of the month (1 to 31); 0 for an invalid date.
int yearOf(const QDate &date);
int monthOf(const QDate &date);
int dayOf(const QDate &date);
int yearOf(const QDateTime &dateTime);
int monthOf(const QDateTime &dateTime);
int dayOf(const QDateTime &dateTime);

// The interval from `from` to `to` in days as a real number (negative when `to` is earlier),
// counted on the wall-clock fields, so a daylight-saving change does not shift it. 0 when either
// is invalid.
double daysBetween(const QDateTime &from, const QDateTime &to);

} // namespace mireva
