#pragma once

#include <QDate>

#include <optional>

namespace mireva {

// The tabs of the sales list's period selector, in their order.
enum SalesRangeTab {
    kSalesToday = 0,
    kSalesYesterday = 1,
    kSalesThisMonth = 2,
    kSalesLastMonth = 3,
    kSalesOneMonth = 4,
    kSalesThisYear = 5,
    kSalesAll = 6,
    kSalesSearch = 7,
};

// Whole days, both ends included.
struct DateRange {
    QDate start;
    QDate end;
    friend bool operator==(const DateRange &, const DateRange &) = default;
};

// The sale dates a tab lists, computed from the login's operation date; nullopt for no date
// condition. The search tab uses the range of the date boxes when it is switched on.
std::optional<DateRange> salesDateRange(int tab, const QDate &operationDate,
                                        const std::optional<DateRange> &searchDates);

} // namespace mireva
