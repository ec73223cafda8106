#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace mireva {

// Year, month and day joined by "-", month and day with two digits, the year unpadded:
// 5 January 2012 -> "2012-01-05". The time of day is dropped.
QString DateToText(const QDate &date);
QString DateToText(const QDateTime &dateTime);

} // namespace mireva
