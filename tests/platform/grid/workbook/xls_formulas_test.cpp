// The stored results of .xls formula cells, on workbooks built by hand from BIFF8 records.
#include "grid/xls_formulas.h"
#include "qt_print.h"
#include "xls_parts.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using mireva::addXlsFormulaResults;
using mireva::SheetBuilder;
using mireva::SheetCell;
using mireva::SheetReadResult;
using mireva::WorkbookError;
using mireva::WorkbookLimits;

// The globals every case shares: cell format 0 plain, 1 a custom date format, 2 a built-in time.
QByteArray globals()
{
    // The order of the xf() records sets the index that formula() takes: index 1 leads to format
    // 164, whose code stands in the FORMAT record before it, so the two uses of 164 must agree.
    // Format 21 needs no such record.
    return biffRecord(0x041E, le16(164) + chars(QStringLiteral("yyyy\\-mm\\-dd"), false)) + xf(0) +
           xf(164) + xf(21);
}

SheetReadResult read(const QByteArray &file, const WorkbookLimits &limits = {})
{
    // The limits belong to the builder, and a refusal is read from what finish() returns, so the
    // tests see errors and cells through one result.
    SheetBuilder builder(limits);
    addXlsFormulaResults(file, 1, builder);
    return builder.finish();
}

std::map<QString, QString> cellsOf(const SheetReadResult &result)
{
    // Keys are the zero-based row and column, as formula() takes them. Two cells at one position
    // would collapse into the last.
    std::map<QString, QString> cells;
    for (const SheetCell &cell : result.sheet.cells)
        cells[QStringLiteral("%1,%2").arg(cell.row).arg(cell.column)] =
            (cell.kind == SheetCell::Kind::Number ? QStringLiteral("N:%1").arg(cell.number)
                                                  : QStringLiteral("T:") + result.sheet.text(cell));
    return cells;
}

TEST(XlsFormulas, EachKindOfStoredResult)
{
    const QString longText(300, QChar(u'库'));
    // The long text is split over a CONTINUE record, which starts again with its flags byte.
    const QByteArray longChars = chars(longText, true);
    // A text result is only announced in the FORMULA record; the text itself follows in a STRING
    // record (0x0207), so the order of these pairs matters. The long text takes 3 + 600 bytes and
    // is cut after 203, which puts 100 whole characters in the first record and 200 in the
    // CONTINUE record (0x003C).
    const QByteArray sheet =
        formula(1, 0, 0, le64(2.5)) + formula(1, 1, 1, le64(41183)) + formula(1, 2, 2, le64(0.5)) +
        formula(1, 3, 0, special(0)) + biffRecord(0x0207, chars(QStringLiteral("铅笔"), true)) +
        formula(1, 4, 0, special(0)) + biffRecord(0x0207, chars(QStringLiteral("abc"), false)) +
        formula(1, 5, 0, special(1, 1)) + formula(1, 6, 0, special(2, 0x07)) +
        formula(1, 7, 0, special(3)) + formula(2, 0, 0, special(0)) +
        biffRecord(0x0207, longChars.left(3 + 200)) +
        biffRecord(0x003C, QByteArray(1, '\x01') + longChars.mid(3 + 200));
    const SheetReadResult result = read(xlsFile(xlsWorkbookStream(globals(), sheet)));
    ASSERT_TRUE(result.ok()) << result.reason.toStdString();
    const std::map<QString, QString> expected = {
        {"1,0", "N:2.5"}, {"1,1", "T:2012-10-01"}, {"1,2", "T:12:00:00"}, {"1,3", "T:铅笔"},
        {"1,4", "T:abc"}, {"1,5", "N:1"},          {"1,6", "T:#DIV/0!"},  {"2,0", "T:" + longText},
    };
    // The truth value comes out as the number 1 and error code 0x07 as its text. The empty text at
    // (1,7) yields no cell, so it has no entry here.
    EXPECT_EQ(cellsOf(result), expected);
}

TEST(XlsFormulas, DamagedOrHostileFilesAreRefused)
{
    // Each damaged file below changes one field of this one. The offsets follow the layout of
    // xlsFile(): header at 0, allocation table at 512, directory at 1024, stream at 1536.
    const QByteArray good = xlsFile(xlsWorkbookStream(globals(), formula(1, 0, 0, le64(2.5))));
    struct Case {
        const char *name;
        QByteArray file;
        WorkbookError error;
    };
    QByteArray loop = good; // the directory's chain turns back on itself
    // Entry 1 of the table belongs to the directory's sector; naming sector 1 as its own successor
    // makes a chain without an end.
    loop.replace(512 + 4 * 1, 4, QByteArray("\x01\x00\x00\x00", 4));
    QByteArray noDirectory = good;
    noDirectory.replace(0x30, 4, QByteArray("\xFF\xFF\xFF\x7F", 4));
    QByteArray sizeBeyond = good; // the stream declares more bytes than the file has
    // The Workbook entry is the second of the directory, hence the 128, and 0x78 is its size
    // field. The new size is 0x10000000, or 256 MiB.
    sizeBeyond.replace(1024 + 128 + 0x78, 4, QByteArray("\x00\x00\x00\x10", 4));
    QByteArray tableCount = good;
    tableCount.replace(0x2C, 4, QByteArray("\xFF\xFF\xFF\xFF", 4));
    // A whole formula comes first, then a record header that claims 65535 bytes in a stream of
    // 4096. The cell already read must not survive the refusal.
    const QByteArray recordPastEnd = xlsFile(
        xlsWorkbookStream(globals(), formula(1, 0, 0, le64(1)) + le16(0x0006) + le16(0xFFFF)));
    const Case cases[] = {
        {"truncated header", good.left(300), WorkbookError::Unreadable},
        {"chain in a loop", loop, WorkbookError::Unreadable},
        {"directory beyond the file", noDirectory, WorkbookError::Unreadable},
        {"stream larger than the file", sizeBeyond, WorkbookError::Unreadable},
        {"allocation table of too many sectors", tableCount, WorkbookError::Unreadable},
        {"record running past its stream", recordPastEnd, WorkbookError::Unreadable},
        {"text beyond the limit",
         xlsFile(
             xlsWorkbookStream(globals(), formula(1, 0, 0, special(0)) +
                                              biffRecord(0x0207, chars(QString(40, u'x'), false)))),
         WorkbookError::TextTooLong},
    };
    // The last case stores 40 characters against this limit of 32.
    WorkbookLimits limits;
    limits.maxTextLength = 32;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const SheetReadResult result = read(c.file, limits);
        EXPECT_EQ(result.error, c.error) << result.reason.toStdString();
        EXPECT_TRUE(result.sheet.cells.empty());
    }
    // The undamaged file passes under the same limits, so the refusals above come from the changes
    // alone.
    EXPECT_TRUE(read(good, limits).ok());
}

} // namespace
