/*
 * Writes dates as zero-padded text and reads them back. The formatting helpers do no checks, so
 * each public writer tests validity before calling them and returns an empty text for an invalid
 * value. Reading tries fixed character positions first and turns to the regular expression or to
 * Qt's parser only for other forms.
 */
#include "date_text.h"

#include <QRegularExpression>

namespace mireva {

static QString datePart(const QDate &date)
{
    const int year = date.year(), month = date.month(), day = date.day();
    // The digits are picked by division, so 2012 gives 2, 0, 1, 2. Month and day must come from a
    // valid date, which keeps them to two digits. Negative years and years above 9999 take the
    // slower path below.
    if (year >= 0 && year <= 9999) { // the usual case, without formatting
        const char16_t text[10] = {char16_t(u'0' + year / 1000),
                                   char16_t(u'0' + year / 100 % 10),
                                   char16_t(u'0' + year / 10 % 10),
                                   char16_t(u'0' + year % 10),
                                   u'-',
                                   char16_t(u'0' + month / 10),
                                   char16_t(u'0' + month % 10),
                                   u'-',
                                   char16_t(u'0' + day / 10),
                                   char16_t(u'0' + day % 10)};
        // The array has no terminating zero, so the length must be passed.
        return QString(reinterpret_cast<const QChar *>(text), 10);
    }
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

static QString timePart(const QTime &time)
{
    const int hour = time.hour(), minute = time.minute(), second = time.second();
    // Milliseconds are dropped, not rounded: 23:59:59.900 gives "23:59:59".
    const char16_t text[8] = {char16_t(u'0' + hour / 10),   char16_t(u'0' + hour % 10),   u':',
                              char16_t(u'0' + minute / 10), char16_t(u'0' + minute % 10), u':',
                              char16_t(u'0' + second / 10), char16_t(u'0' + second % 10)};
    return QString(reinterpret_cast<const QChar *>(text), 8);
}

QString dateTimeToText(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return {};
    return dateTimeToText(dateTime.date(), dateTime.time());
}

QString dateTimeToText(const QDate &date, const QTime &time)
{
    if (!date.isValid() || !time.isValid())
        return {};
    // Milliseconds are not looked at, so half a second past midnight still shows as the date
    // alone.
    if (time.hour() == 0 && time.minute() == 0 && time.second() == 0)
        return datePart(date);
    return datePart(date) + u' ' + timePart(time);
}

QString dateTimeToText(const QDate &date)
{
    return date.isValid() ? datePart(date) : QString();
}

QString dateTimeToStoredText(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return {};
    return datePart(dateTime.date()) + u' ' + timePart(dateTime.time());
}

QString dateTimeToStoredText(const QDate &date)
{
    return date.isValid() ? datePart(date) + QStringLiteral(" 00:00:00") : QString();
}

QString storedDateTextToText(const QString &stored)
{
    // The suffix has 9 characters, so a size of 19 leaves exactly the ten of "YYYY-MM-DD".
    if (stored.size() == 19 && stored.endsWith(QLatin1String(" 00:00:00")))
        return stored.left(10);
    return stored;
}

QDateTime textToDateTime(const QString &text)
{
    // Group 2 holds the separator and \2 demands the same one again, so "2012-10/1" does not
    // match. Groups 3 and 4 are month and day of that form, 5 and 6 those of the Chinese form, and
    // 7 to 9 the time. The expression is static so that it is built only once.
    static const QRegularExpression form(QStringLiteral(
        "^\\s*([0-9]{4})(?:([-/])([0-9]{1,2})\\2([0-9]{1,2})|年([0-9]{1,2})月([0-9]{1,2})日)"
        "(?:\\s+([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?)?\\s*$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return {};
    // Group 2 takes part only in the "-" or "/" form, so an empty capture means the other one
    // matched.
    const bool chinese = m.capturedLength(2) == 0;
    const QDate date(m.captured(1).toInt(), m.captured(chinese ? 5 : 3).toInt(),
                     m.captured(chinese ? 6 : 4).toInt());
    // Midnight stands when no time was given. Missing seconds are captured as an empty text, which
    // toInt() reads as 0.
    QTime time(0, 0);
    if (m.capturedLength(7) > 0)
        time = QTime(m.captured(7).toInt(), m.captured(8).toInt(), m.captured(9).toInt());
    // The expression checks only the count of digits; "2012-02-30" and "25:00" match it and are
    // turned away here.
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

namespace {

// The number of `count` digits from `from`; -1 when one is not a digit.
int digitsAt(QStringView text, qsizetype from, qsizetype count)
{
    // There is no range check here, so the caller must have checked the text's size first. "2012"
    // builds up as 2, 20, 201, 2012.
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return -1;
        value = value * 10 + (text[i].unicode() - u'0');
    }
    return value;
}

// The date of a plain "YYYY-MM-DD"; false when the text is not of that form.
bool plainIsoDate(QStringView text, QDate &date)
{
    // The size is tested first because the indexing after it relies on it.
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-')
        return false;
    const int year = digitsAt(text, 0, 4), month = digitsAt(text, 5, 2), day = digitsAt(text, 8, 2);
    if (year < 0 || month < 0 || day < 0)
        return false;
    // True speaks of the form only: "2012-02-30" returns true with an invalid date, and callers
    // then try no other parser.
    date = QDate(year, month, day);
    return true;
}

} // namespace

QDate isoDate(QStringView text)
{
    QDate date;
    return plainIsoDate(text, date) ? date : QDate::fromString(text, Qt::ISODate);
}

QDate textToDate(QStringView text)
{
    QDate date;
    if (plainIsoDate(text, date))
        return date;
    if (text.size() == 19 && text[10] == u' ' && text[13] == u':' && text[16] == u':' &&
        plainIsoDate(text.left(10), date)) {
        const int hour = digitsAt(text, 11, 2), minute = digitsAt(text, 14, 2),
                  second = digitsAt(text, 17, 2);
        // With digits in place the answer is final, and a time such as 24:00:00 makes the date
        // invalid, as in textToDateTime(). Otherwise the general reader still gets its turn:
        // "2012-10-01  8:30:00", with two blanks, also has 19 characters and is valid there.
        if (hour >= 0 && minute >= 0 && second >= 0)
            return QTime::isValid(hour, minute, second) ? date : QDate();
    }
    return textToDateTime(text.toString()).date();
}

} // namespace mireva
