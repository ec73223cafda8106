/*
 * Works out the first and last sale date a period tab covers, counted from the operation date and
 * not from the clock.
 */
#include "sales/sales_ranges.h"

#include "core/dates.h"

namespace mireva {

namespace {

QDate firstOfMonth(const QDate &date)
{
    return QDate(date.year(), date.month(), 1);
}

} // namespace

std::optional<DateRange> salesDateRange(int tab, const QDate &operationDate,
                                        const std::optional<DateRange> &searchDates)
{
    const QDate &day = operationDate;
    switch (tab) {
    case kSalesToday:
        return DateRange{day, day};
    case kSalesYesterday:
        return DateRange{addDays(day, -1), addDays(day, -1)};
    case kSalesThisMonth:
        // The day before the next month's first is this month's last: 2024-02-10 gives 2024-02-01
        // to 2024-02-29.
        return DateRange{firstOfMonth(day), addDays(addMonths(firstOfMonth(day), 1), -1)};
    case kSalesLastMonth:
        return DateRange{firstOfMonth(addMonths(day, -1)), addDays(firstOfMonth(day), -1)};
    case kSalesOneMonth:
        // Both ends count, so 2024-03-31 gives 2024-03-01 to 2024-04-01, 32 days.
        return DateRange{addDays(day, -30), addDays(day, 1)};
    case kSalesThisYear:
        return DateRange{QDate(day.year(), 1, 1), QDate(day.year(), 12, 31)};
    case kSalesSearch:
        return searchDates;
    // kSalesAll lands here, as does an index outside the enum.
    default:
        return std::nullopt;
    }
}

} // namespace mireva
