/*
 * Wraps QDate's calendar arithmetic and extends it to date-times. The date-time forms compute on
 * the date alone and then put the old time of day back through onDate(), so a shift is counted in
 * calendar days and not in spans of 24 hours.
 */
#include "dates.h"

namespace mireva {

// The same time of day on another date.
static QDateTime onDate(const QDateTime &dateTime, const QDate &date)
{
    // An invalid input is answered before its time is used, so it cannot come out as a valid
    // date-time.
    return dateTime.isValid() ? QDateTime(date, dateTime.time(), dateTime.timeSpec()) : QDateTime();
}

QDate addDays(const QDate &date, qint64 days)
{
    return date.addDays(days);
}

QDateTime addDays(const QDateTime &dateTime, qint64 days)
{
    return onDate(dateTime, dateTime.date().addDays(days));
}

QDate addMonths(const QDate &date, int months)
{
    // QDate clamps the day to the end of a shorter month.
    return date.addMonths(months);
}

QDateTime addMonths(const QDateTime &dateTime, int months)
{
    return onDate(dateTime, dateTime.date().addMonths(months));
}

QDate addYears(const QDate &date, int years)
{
    return date.addYears(years);
}

QDateTime addYears(const QDateTime &dateTime, int years)
{
    return onDate(dateTime, dateTime.date().addYears(years));
}

int daysInMonth(int year, int month)
{
    // A month out of range would make an invalid QDate, so it is answered first.
    if (month < 1 || month > 12)
        return 0;
    return QDate(year, month, 1).daysInMonth();
}

int yearOf(const QDate &date)
{
    return date.isValid() ? date.year() : 0;
}

int monthOf(const QDate &date)
{
    return date.isValid() ? date.month() : 0;
}

int dayOf(const QDate &date)
{
    return date.isValid() ? date.day() : 0;
}

int yearOf(const QDateTime &dateTime)
{
    return yearOf(dateTime.date());
}

int monthOf(const QDateTime &dateTime)
{
    return monthOf(dateTime.date());
}

int dayOf(const QDateTime &dateTime)
{
    return dayOf(dateTime.date());
}

double daysBetween(const QDateTime &from, const QDateTime &to)
{
    if (!from.isValid() || !to.isValid())
        return 0.0;
    constexpr double msPerDay = 24.0 * 60 * 60 * 1000;
    const double days = double(from.date().daysTo(to.date()));
    // This part may be negative and then takes back some of the whole days: from the 1st at 18:00
    // to the 3rd at 06:00 is 2 days minus 12 hours, which gives 1.5.
    const double ms = double(to.time().msecsSinceStartOfDay() - from.time().msecsSinceStartOfDay());
    return days + ms / msPerDay;
}

} // namespace mireva
