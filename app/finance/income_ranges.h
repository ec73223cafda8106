#pragma once

#include "sales/sales_ranges.h"

#include <QDate>

#include <optional>

namespace mireva {

// The dates a tab of the income list's period selector lists, from the login's operation date;
// nullopt for no date condition. The tabs are those of the sales list (SalesRangeTab), but the
// month and year tabs end on the first day after their period, both ends included: "本月" of
// 2012-10-15 runs from 2012-10-01 to 2012-11-01. The search tab uses the date boxes' range when
// it is switched on.
std::optional<DateRange> incomeDateRange(int tab, const QDate &operationDate,
                                         const std::optional<DateRange> &searchDates);

} // namespace mireva
