#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>

namespace mireva {

// Text forms of dates. A date-time is shown as "YYYY-MM-DD" when its time is midnight and as
// "YYYY-MM-DD HH:MM:SS" otherwise; the stored form always carries the time. Invalid values give "".
QString dateTimeToText(const QDateTime &dateTime);
QString dateTimeToText(const QDate &date);
// The same for a date and a time of day, without a time zone to look up.
QString dateTimeToText(const QDate &date, const QTime &time);
QString dateTimeToStoredText(const QDateTime &dateTime);
QString dateTimeToStoredText(const QDate &date);

// A stored date text in the shown form: "2012-10-01 00:00:00" -> "2012-10-01"; any other text is
// returned unchanged.
QString storedDateTextToText(const QString &stored);

// QDate::fromString(text, Qt::ISODate), read directly when the text is a plain "YYYY-MM-DD" (the
// date of a list row).
QDate isoDate(QStringView text);

// Reads a date text: year, month and day joined by "-" or "/" (month and day of one or two digits)
// or written as "2012年10月1日", optionally followed by blanks and a time "H:MM" or "H:MM:SS".
// Blanks around the text are ignored. Any other text, or a day that does not exist, gives an
// invalid QDateTime.
QDateTime textToDateTime(const QString &text);
// The date of textToDateTime(text), read directly when the text is "YYYY-MM-DD" or
// "YYYY-MM-DD HH:MM:SS" (a workbook's date cell), without a local time to look up.
QDate textToDate(QStringView text);

} // namespace mireva
