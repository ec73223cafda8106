/*
 * Works out the month and year periods itself and leaves the remaining tabs to salesDateRange().
 */
#include "finance/income_ranges.h"

#include "core/dates.h"

namespace mireva {

std::optional<DateRange> incomeDateRange(int tab, const QDate &operationDate,
                                         const std::optional<DateRange> &searchDates)
{
    const QDate &day = operationDate;
    const auto firstOfMonth = [](const QDate &date) { return QDate(date.year(), date.month(), 1); };
    switch (tab) {
    case kSalesThisMonth:
        // The shifted date carries the year over: 2012-12-15 gives 2012-12-01 to 2013-01-01. Going
        // through the first of the month makes the day of the operation date irrelevant.
        return DateRange{firstOfMonth(day), firstOfMonth(addMonths(day, 1))};
    case kSalesLastMonth:
        return DateRange{firstOfMonth(addMonths(day, -1)), firstOfMonth(day)};
    case kSalesThisYear:
        return DateRange{QDate(day.year(), 1, 1), QDate(addYears(day, 1).year(), 1, 1)};
    default: // the days, one month, all and search as the sales list has them
        return salesDateRange(tab, operationDate, searchDates);
    }
}

} // namespace mireva
