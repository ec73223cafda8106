/*
 * Checks the conversions between dates and their two text forms: the shown one, which drops a
 * midnight time, and the stored one, which always carries the time. Reading is more lenient than
 * writing and accepts several spellings of a date. The faster date-only readers are compared with
 * a slower reference reading, so their expected values are computed and not listed.
 */
#include "core/date_text.h"

#include "qt_print.h"

#include <gtest/gtest.h>

using namespace mireva;

TEST(DateText, ShownAndStoredForms)
{
    // The shown form leaves out the time when hour, minute and second are all zero. Milliseconds
    // are cut off first: 00:00:00.500 is shown as a bare date, while 00:00:01 keeps its time.
    // Years are padded to four digits, and an invalid value gives an empty text in both forms.
    const struct {
        QDateTime value;
        const char *shown;
        const char *stored;
    } cases[] = {
        {{QDate(2012, 10, 1), QTime(0, 0)}, "2012-10-01", "2012-10-01 00:00:00"},
        {{QDate(2012, 1, 5), QTime(9, 3, 7)}, "2012-01-05 09:03:07", "2012-01-05 09:03:07"},
        {{QDate(2012, 1, 5), QTime(0, 0, 1)}, "2012-01-05 00:00:01", "2012-01-05 00:00:01"},
        {{QDate(2012, 1, 5), QTime(0, 0, 0, 500)}, "2012-01-05", "2012-01-05 00:00:00"},
        {{QDate(999, 12, 31), QTime(23, 59, 59)}, "0999-12-31 23:59:59", "0999-12-31 23:59:59"},
        {QDateTime(), "", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(dateTimeToText(c.value), QString::fromUtf8(c.shown));
        EXPECT_EQ(dateTimeToStoredText(c.value), QString::fromUtf8(c.stored));
    }
    // A plain QDate takes the same path as midnight of that day.
    EXPECT_EQ(dateTimeToText(QDate(2012, 1, 5)), u"2012-01-05");
    EXPECT_EQ(dateTimeToStoredText(QDate(2012, 1, 5)), u"2012-01-05 00:00:00");
    EXPECT_EQ(dateTimeToText(QDate()), u"");
    EXPECT_EQ(dateTimeToStoredText(QDate()), u"");
}

TEST(DateText, StoredTextToShownText)
{
    // Only a midnight time is removed. Other texts, even ones that are no date such as "abc", come
    // back unchanged.
    EXPECT_EQ(storedDateTextToText(QStringLiteral("2012-10-01 00:00:00")), u"2012-10-01");
    EXPECT_EQ(storedDateTextToText(QStringLiteral("2012-10-01 00:00:01")), u"2012-10-01 00:00:01");
    EXPECT_EQ(storedDateTextToText(QStringLiteral("2012-10-01")), u"2012-10-01");
    EXPECT_EQ(storedDateTextToText(QStringLiteral("abc")), u"abc");
    EXPECT_EQ(storedDateTextToText(QString()), u"");
}

TEST(DateText, TextToDateTime)
{
    // One-digit parts, slashes, outer blanks and a time without seconds are accepted. Two
    // different separators in one date are refused, and so is anything after the date that is no
    // time. A day that doesn't exist, such as 2012-02-30, is refused and not moved to the end of
    // the month. Refused texts give an invalid QDateTime.
    const struct {
        const char *text;
        QDateTime expected;
    } cases[] = {
        {"2012-10-01", {QDate(2012, 10, 1), QTime(0, 0)}},
        {"2012-1-5", {QDate(2012, 1, 5), QTime(0, 0)}},
        {"2012/10/01", {QDate(2012, 10, 1), QTime(0, 0)}},
        {" 2012-10-01 15:30:20 ", {QDate(2012, 10, 1), QTime(15, 30, 20)}},
        {"2012-10-01 9:05", {QDate(2012, 10, 1), QTime(9, 5)}},
        {"2012年10月1日", {QDate(2012, 10, 1), QTime(0, 0)}},
        {"2012-02-30", {}},
        {"2012-10/01", {}},
        {"2012-13-01", {}},
        {"2012-10-01 25:00", {}},
        {"2012-10-01x", {}},
        {"abc", {}},
        {"", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(textToDateTime(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(DateText, StoredTextRoundTrips)
{
    // The stored form holds whole seconds, so a value with milliseconds would not come back equal.
    const QDateTime t(QDate(2012, 2, 29), QTime(23, 59, 59));
    EXPECT_EQ(textToDateTime(dateTimeToStoredText(t)), t);
    EXPECT_EQ(textToDateTime(dateTimeToText(QDate(2012, 2, 29))),
              QDateTime(QDate(2012, 2, 29), QTime(0, 0)));
}

// The direct read of plain dates gives what Qt's ISO reading gives, for every text.
TEST(DateText, IsoDateReadsAsQtDoes)
{
    // The list mixes valid dates with near misses: wrong lengths, a sign, full-width digits, and
    // months or days out of range. Year 0000 is among them because QDate has no year 0.
    for (const char *text :
         {"2012-10-15", "2012-02-29", "2011-02-29", "2012-13-01", "2012-00-10", "0000-01-01",
          "9999-12-31", "2012-1-15", "2012/10/15", "2012-10-1x", "２０１２-10-15",
          "2012-10-15 10:30:00", "2012-10-15T10:30", "", "-012-10-15"}) {
        const QString s = QString::fromUtf8(text);
        EXPECT_EQ(isoDate(s), QDate::fromString(s, Qt::ISODate)) << text;
    }
}

// The direct read of a workbook's date texts gives the date textToDateTime() gives, for every
// text.
TEST(DateText, TextToDateIsTheDateOfTextToDateTime)
{
    // Many entries differ only in the time, at or past its limits (23:59:59, 24:00:00, 10:60:00).
    // A reader that looked at the first ten characters alone could accept a date there that
    // textToDateTime() refuses, so the time has to be judged too.
    for (const char *text : {"2012-10-15",
                             "2012-02-29",
                             "2011-02-29",
                             "2012-13-01",
                             "0000-01-01",
                             "9999-12-31",
                             "2012-10-15 10:30:00",
                             "2012-10-15 23:59:59",
                             "2012-10-15 24:00:00",
                             "2012-10-15 10:60:00",
                             "2012-10-15 10:30:60",
                             "2011-02-29 10:30:00",
                             "2012-10-15T10:30:00",
                             "2012-10-15 1:30:00",
                             "2012-10-15  10:30",
                             "2012-1-5",
                             "2012/10/15 08:00",
                             " 2012-10-15 ",
                             "2012年10月1日",
                             "２０１２-10-15",
                             "2012-10-1x",
                             "2012-10-15 10:3x:00",
                             "-012-10-15",
                             "",
                             "abc"}) {
        const QString s = QString::fromUtf8(text);
        EXPECT_EQ(textToDate(s), textToDateTime(s).date()) << text;
    }
}
