// Serial dates, number format kinds and column letters of the workbook readers.
#include "grid/workbook_sheet.h"

#include <gtest/gtest.h>

namespace {

using mireva::NumberFormatKind;

// The two systems count from different days and must still meet: 41183 in the 1900 system and
// 39721 in the 1904 system are 1462 apart, and both give 2012-10-01.
TEST(WorkbookSheet, SerialDatesInBothDateSystems)
{
    struct Case {
        double serial;
        bool date1904;
        NumberFormatKind kind;
        const char *text;
    };
    // The fraction is the time of day, so .75 gives 18:00:00, while .9999999 lies under a
    // hundredth of a second before midnight and rounds up to the next day, with no time shown. A
    // serial without a date gives an empty text: -1, and 2958466, the day after 9999-12-31.
    const Case cases[] = {
        {1, false, NumberFormatKind::Date, "1900-01-01"},
        {59, false, NumberFormatKind::Date, "1900-02-28"},
        {60, false, NumberFormatKind::Date, ""}, // the 1900 system's non-existent 29 February
        {61, false, NumberFormatKind::Date, "1900-03-01"},
        {41183, false, NumberFormatKind::Date, "2012-10-01"},
        {41183.75, false, NumberFormatKind::Date, "2012-10-01 18:00:00"},
        {41183.9999999, false, NumberFormatKind::Date, "2012-10-02"},
        {0.5, false, NumberFormatKind::Time, "12:00:00"},
        {0, true, NumberFormatKind::Date, "1904-01-01"},
        {39721, true, NumberFormatKind::Date, "2012-10-01"},
        {-1, false, NumberFormatKind::Date, ""},
        {2958466, false, NumberFormatKind::Date, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.serial);
        EXPECT_EQ(mireva::serialDateText(c.serial, c.date1904, c.kind), QString::fromUtf8(c.text));
    }
}

TEST(WorkbookSheet, FormatCodesAndBuiltInIds)
{
    struct Case {
        const char *code;
        NumberFormatKind kind;
    };
    // Date letters count only outside quotes, escapes and colour brackets: the d of [Red], of "day
    // " and of \d leaves the format plain, while [h] is a real hour field. A code with both date
    // and time, such as d/m/yy h:mm, is a date.
    const Case cases[] = {
        {"General", NumberFormatKind::Plain},
        {"0.00", NumberFormatKind::Plain},
        {"#,##0.00_);[Red](#,##0.00)", NumberFormatKind::Plain},
        {"\"day \"0", NumberFormatKind::Plain},
        {"[$-804]General", NumberFormatKind::Plain},
        {"\\d0", NumberFormatKind::Plain},
        {"YYYY\\-MM\\-DD", NumberFormatKind::Date},
        {"yyyy\"年\"m\"月\"d\"日\"", NumberFormatKind::Date},
        {"mmm", NumberFormatKind::Date},
        {"d/m/yy h:mm", NumberFormatKind::Date},
        {"hh:mm:ss", NumberFormatKind::Time},
        {"[h]:mm", NumberFormatKind::Time},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(mireva::formatCodeKind(QString::fromUtf8(c.code)), c.kind);
    }
    // Id 22 carries a date and a time and counts as a date, as the mixed format codes do.
    EXPECT_EQ(mireva::builtInFormatKind(0), NumberFormatKind::Plain);
    EXPECT_EQ(mireva::builtInFormatKind(14), NumberFormatKind::Date);
    EXPECT_EQ(mireva::builtInFormatKind(20), NumberFormatKind::Time);
    EXPECT_EQ(mireva::builtInFormatKind(22), NumberFormatKind::Date);
    EXPECT_EQ(mireva::builtInFormatKind(57), NumberFormatKind::Date);
    EXPECT_EQ(mireva::builtInFormatKind(49), NumberFormatKind::Plain);
}

// Columns count from 0 and the letters have no zero digit, so Z (25) is followed by AA (26). ZZ is
// 26 * 26 + 26 - 1 = 701.
TEST(WorkbookSheet, ColumnLetters)
{
    EXPECT_EQ(mireva::columnLetters(0), "A");
    EXPECT_EQ(mireva::columnLetters(25), "Z");
    EXPECT_EQ(mireva::columnLetters(26), "AA");
    EXPECT_EQ(mireva::columnLetters(701), "ZZ");
    EXPECT_EQ(mireva::columnLetters(16383), "XFD");
}

} // namespace
