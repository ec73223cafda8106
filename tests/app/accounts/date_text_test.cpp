/*
 * Checks that DateToText gives the same year-month-day text for a QDate and for a QDateTime one
 * second before midnight, with month and day padded to two digits and year 999 left at three.
 */
#include "accounts/date_text.h"

#include <gtest/gtest.h>

namespace mireva {
namespace {

TEST(DateToText, PadsMonthAndDayButNotTheYear)
{
    const struct {
        QDate date;
        const char *text;
    } cases[] = {
        {QDate(2012, 10, 1), "2012-10-01"},  {QDate(2012, 1, 5), "2012-01-05"},
        {QDate(2011, 12, 31), "2011-12-31"}, {QDate(2000, 2, 29), "2000-02-29"},
        {QDate(999, 7, 4), "999-07-04"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(DateToText(c.date), QString::fromLatin1(c.text));
        EXPECT_EQ(DateToText(QDateTime(c.date, QTime(23, 59, 59))), QString::fromLatin1(c.text));
    }
}

} // namespace
} // namespace mireva
