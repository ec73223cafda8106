/*
 * Checks the dates that incomeDateRange gives for a tab of the income list, a day and the dates of
 * the search. One table runs the tabs from three kinds of day: a January day, where the month
 * before lies in another year, a leap February and the middle of a month. An empty result means
 * that no date limit applies, as for the tab of all entries and for a search without dates. Month
 * and year ranges end on the first day of the following period.
 */
#include "finance/income_ranges.h"

#include "qt_print.h"

#include <gtest/gtest.h>

using namespace mireva;

TEST(IncomeRanges, EachTabFromJanuaryALeapFebruaryAndMidMonth)
{
    // Passed in with every case but handed back by the search tab alone, so it equals none of the
    // other ranges.
    const DateRange search{QDate(2011, 5, 6), QDate(2011, 7, 8)};
    const struct {
        const char *name;
        QDate day;
        int tab;
        std::optional<DateRange> range;
    } cases[] = {
        // January: the month before is December of the year before.
        {"jan today", {2013, 1, 31}, kSalesToday, DateRange{{2013, 1, 31}, {2013, 1, 31}}},
        {"jan yesterday", {2013, 1, 1}, kSalesYesterday, DateRange{{2012, 12, 31}, {2012, 12, 31}}},
        {"jan this month", {2013, 1, 31}, kSalesThisMonth, DateRange{{2013, 1, 1}, {2013, 2, 1}}},
        {"jan last month", {2013, 1, 31}, kSalesLastMonth, DateRange{{2012, 12, 1}, {2013, 1, 1}}},
        {"jan one month", {2013, 1, 15}, kSalesOneMonth, DateRange{{2012, 12, 16}, {2013, 1, 16}}},
        {"jan this year", {2013, 1, 31}, kSalesThisYear, DateRange{{2013, 1, 1}, {2014, 1, 1}}},
        // A leap February.
        {"feb today", {2012, 2, 29}, kSalesToday, DateRange{{2012, 2, 29}, {2012, 2, 29}}},
        {"feb yesterday", {2012, 3, 1}, kSalesYesterday, DateRange{{2012, 2, 29}, {2012, 2, 29}}},
        {"feb this month", {2012, 2, 29}, kSalesThisMonth, DateRange{{2012, 2, 1}, {2012, 3, 1}}},
        {"feb last month", {2012, 2, 29}, kSalesLastMonth, DateRange{{2012, 1, 1}, {2012, 2, 1}}},
        {"feb one month", {2012, 2, 29}, kSalesOneMonth, DateRange{{2012, 1, 30}, {2012, 3, 1}}},
        {"feb this year", {2012, 2, 29}, kSalesThisYear, DateRange{{2012, 1, 1}, {2013, 1, 1}}},
        // Mid-month.
        {"mid today", {2012, 10, 15}, kSalesToday, DateRange{{2012, 10, 15}, {2012, 10, 15}}},
        {"mid yesterday",
         {2012, 10, 15},
         kSalesYesterday,
         DateRange{{2012, 10, 14}, {2012, 10, 14}}},
        {"mid this month",
         {2012, 10, 15},
         kSalesThisMonth,
         DateRange{{2012, 10, 1}, {2012, 11, 1}}},
        {"mid last month", {2012, 10, 15}, kSalesLastMonth, DateRange{{2012, 9, 1}, {2012, 10, 1}}},
        {"mid one month", {2012, 10, 15}, kSalesOneMonth, DateRange{{2012, 9, 15}, {2012, 10, 16}}},
        {"mid this year", {2012, 10, 15}, kSalesThisYear, DateRange{{2012, 1, 1}, {2013, 1, 1}}},
        {"all", {2012, 10, 15}, kSalesAll, std::nullopt},
        {"search with dates", {2012, 10, 15}, kSalesSearch, search},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(incomeDateRange(c.tab, c.day, search), c.range);
    }
    EXPECT_EQ(incomeDateRange(kSalesSearch, QDate(2012, 10, 15), std::nullopt), std::nullopt)
        << "search without dates";
    // From October 15 the range starts 30 days back, on September 15, and ends one day ahead, on
    // October 16: 31 days apart, and 32 dates with both ends counted.
    const std::optional<DateRange> month = incomeDateRange(kSalesOneMonth, {2012, 10, 15}, {});
    EXPECT_EQ(month->start.daysTo(month->end) + 1, 32) << "one month covers 32 dates";
}
