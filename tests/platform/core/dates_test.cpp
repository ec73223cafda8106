/*
 * Checks calendar arithmetic on dates and date-times: shifting by days, months and years, month
 * lengths, date parts and the distance between two moments. Invalid input runs through without an
 * error: shifts stay invalid, and numbers become 0.
 */
#include "core/dates.h"

#include "qt_print.h"

#include <gtest/gtest.h>

using namespace mireva;

TEST(Dates, AddMonthsClampsToTheEndOfTheMonth)
{
    // The day is kept if the target month has it, and otherwise becomes that month's last day.
    // From 2012-05-31, 13 months back is April 2011, which has 30 days, so the result is
    // 2011-04-30.
    const struct {
        QDate date;
        int months;
        QDate expected;
    } cases[] = {
        {{2012, 1, 31}, 1, {2012, 2, 29}},   {{2011, 1, 31}, 1, {2011, 2, 28}},
        {{2012, 3, 31}, -1, {2012, 2, 29}},  {{2012, 10, 1}, 1, {2012, 11, 1}},
        {{2012, 12, 15}, 1, {2013, 1, 15}},  {{2012, 1, 15}, -1, {2011, 12, 15}},
        {{2012, 5, 31}, -13, {2011, 4, 30}}, {{2012, 8, 31}, 0, {2012, 8, 31}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(addMonths(c.date, c.months), c.expected)
            << c.date.toString(Qt::ISODate).toStdString() << " + " << c.months;
}

TEST(Dates, AddYearsAndDays)
{
    // A leap day moved to a common year falls back to 28 February and does not run over into
    // March.
    EXPECT_EQ(addYears(QDate(2012, 2, 29), 1), QDate(2013, 2, 28));
    EXPECT_EQ(addYears(QDate(2012, 10, 1), 1), QDate(2013, 10, 1));
    EXPECT_EQ(addDays(QDate(2012, 3, 1), -1), QDate(2012, 2, 29));
    EXPECT_EQ(addDays(QDate(2012, 12, 31), 1), QDate(2013, 1, 1));
    EXPECT_EQ(addDays(QDate(2012, 10, 1), -30), QDate(2012, 9, 1));
    EXPECT_FALSE(addMonths(QDate(), 1).isValid());
}

TEST(Dates, DateTimeArithmeticKeepsTheTime)
{
    const QDateTime t(QDate(2012, 1, 31), QTime(15, 30, 20));
    EXPECT_EQ(addDays(t, 1), QDateTime(QDate(2012, 2, 1), QTime(15, 30, 20)));
    EXPECT_EQ(addMonths(t, 1), QDateTime(QDate(2012, 2, 29), QTime(15, 30, 20)));
    EXPECT_EQ(addYears(t, -1), QDateTime(QDate(2011, 1, 31), QTime(15, 30, 20)));
    EXPECT_FALSE(addDays(QDateTime(), 1).isValid());
}

TEST(Dates, DaysInMonth)
{
    // 1900 is divisible by 100 but not by 400, so its February has 28 days, while 2000 has 29.
    // Months outside 1 to 12 give 0.
    const struct {
        int year, month, days;
    } cases[] = {{2012, 2, 29}, {2011, 2, 28},  {1900, 2, 28}, {2000, 2, 29},
                 {2012, 4, 30}, {2012, 12, 31}, {2012, 0, 0},  {2012, 13, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(daysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
}

TEST(Dates, Parts)
{
    const QDateTime t(QDate(2012, 10, 5), QTime(23, 59, 59));
    EXPECT_EQ(yearOf(t), 2012);
    EXPECT_EQ(monthOf(t), 10);
    EXPECT_EQ(dayOf(t), 5);
    EXPECT_EQ(yearOf(QDate()), 0);
    EXPECT_EQ(monthOf(QDateTime()), 0);
    EXPECT_EQ(dayOf(QDate()), 0);
}

TEST(Dates, DaysBetweenIsARealNumber)
{
    // The result is the second moment minus the first, with the time as a fraction of a day. From
    // 2 October 06:00 back to 1 October 00:00 is 30 hours, so -1.25. An invalid end gives 0, the
    // same as two equal moments.
    const QDateTime from(QDate(2012, 10, 1), QTime(0, 0));
    EXPECT_DOUBLE_EQ(daysBetween(from, QDateTime(QDate(2012, 12, 30), QTime(0, 0))), 90.0);
    EXPECT_DOUBLE_EQ(daysBetween(from, QDateTime(QDate(2012, 12, 30), QTime(12, 0))), 90.5);
    EXPECT_DOUBLE_EQ(daysBetween(QDateTime(QDate(2012, 10, 2), QTime(6, 0)), from), -1.25);
    EXPECT_DOUBLE_EQ(daysBetween(QDateTime(), from), 0.0);
}
