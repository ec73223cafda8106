#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace mireva {

namespace db {
class Connection;
}

// Sales numbers: the date as YYYYMMDD followed by the day's running number as four digits,
// "0001" first.

// The eight-digit date prefix: 5 January 2012 -> "20120105".
QString SalesDatePrefix(const QDate &today = QDate::currentDate());

// The running number that follows the day's largest number part (the characters after the
// prefix; "" when the day has no sale yet): "" -> "0001", "0009" -> "0010". nullopt once
// "9999" has been used.
std::optional<QString> nextRunningNumber(const QString &largestNumberPart);

// The next free sales number of the day in the account set; nullopt when the day's numbers are
// used up.
std::optional<QString> NextSalesNumber(db::Connection &connection,
                                       const QDate &today = QDate::currentDate());

// Shown instead of opening a sale when the day's numbers are used up.
QString salesNumbersUsedUpMessage();

// Told after a sale whose proposed number another program used first.
QString salesNumberTakenMessage(const QString &proposed, const QString &used);

} // namespace mireva
