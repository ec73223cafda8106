// Workbooks of a grid: read back by LibreOffice cell by cell, their sheet XML for merges,
// widths and bold captions, and failed writes that keep the file there was.
#include "grid/grid.h"
#include "grid/workbook_export.h"
#include "workbook_csv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>
#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <csignal>
#include <sys/resource.h>
#include <vector>

using namespace mireva;

namespace {

// One file of the workbook's zip container.
QByteArray zipEntry(const QString &path, const char *name)
{
    // An archive that cannot be opened and an entry that is not in it both give an empty array, so
    // a test has to check for content before it looks for what should be absent.
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!zip)
        return {};
    QByteArray bytes;
    zip_stat_t stat;
    if (zip_stat(zip, name, 0, &stat) == 0) {
        zip_file_t *file = zip_fopen(zip, name, 0);
        // stat.size is the size after unpacking, so one read into a buffer of that size takes the
        // whole entry.
        bytes.resize(qsizetype(stat.size));
        if (file) {
            zip_fread(file, bytes.data(), stat.size);
            zip_fclose(file);
        }
    }
    zip_close(zip);
    return bytes;
}

// Caption row, four rows of one hidden and six shown columns, a totals row.
void fillGrid(Grid &grid)
{
    grid.ColumnSetCount(7);
    grid.RowSetCount(6);
    // Width 0 hides the column. From here on each grid column stands one letter further left in
    // the sheet: grid column 1 is A and grid column 6 is F.
    grid.ColumnSetWidth(0, 0);
    grid.ColumnSetWidth(1, 96);
    grid.ColumnSetWidth(2, 110);
    const char16_t *captions[] = {u"ID", u"单号", u"名称", u"数量", u"金额", u"件数", u"备注"};
    for (int c = 0; c < 7; ++c)
        grid.CellSetValue(0, c, QString::fromUtf16(captions[c]));
    // Each row brings a case for the export: the same number twice for the merged block, a name
    // with a comma and quotes to be escaped in CSV, a negative quantity, an amount with three
    // decimals that is shown with two, and zeros in both a formatted and a general column.
    const struct {
        const char16_t *number, *name;
        double quantity, amount, pieces;
        const char16_t *remark;
    } rows[] = {
        {u"201210150001", u"铅笔", 2, 3.5, 7, u"送货"},
        {u"201210150001", u"钢笔, \"英雄\"", 1, 12, 0, u""},
        {u"201210150002", u"墨水", -1, 1234.567, 3, u"退货"},
        {u"201210150003", u"本子", 0.5, 0, 2, u"半价"},
    };
    for (int i = 0; i < 4; ++i) {
        const int r = i + 1;
        grid.CellSetValue(r, 0, QStringLiteral("ID%1").arg(r));
        grid.CellSetValue(r, 1, QString::fromUtf16(rows[i].number));
        grid.CellSetValue(r, 2, QString::fromUtf16(rows[i].name));
        grid.CellSetValueEx(r, 3, rows[i].quantity);
        grid.CellSetTextFormat(r, 3, TextFormat::numeric(2));
        grid.CellSetValueEx(r, 4, rows[i].amount);
        grid.CellSetTextFormat(r, 4, TextFormat::numeric(2));
        // Without a numeric format 7 is shown as "7", where the columns beside it show "7.00".
        grid.CellSetValueEx(r, 5, rows[i].pieces); // general format
        grid.CellSetValue(r, 6, QString::fromUtf16(rows[i].remark));
    }
    // The red part is in the lowest byte of the grid's colours, so 0x0000FF is red; the workbook
    // writes it the other way round, as FFFF0000.
    grid.CellSetTextColor(3, 3, 0x0000FF);
    grid.GridMergeCells(1, 1, 2, 1); // one sale over two rows
    grid.GridMergeCells(0, 0, 0, 1); // a caption over the hidden column and the next
    grid.CellSetValue(5, 1, QStringLiteral("合计："));
    // Entered as text with its currency sign: 3.5 + 12 + 1234.567 is 1250.067, shown with two
    // decimals.
    grid.CellSetValue(5, 4, QStringLiteral("￥1250.07"));
    grid.GridMergeCells(5, 4, 5, 5);
}

} // namespace

// Checks one workbook in two ways: LibreOffice turns it into CSV, which shows the text of every
// cell as a reader sees it, and the XML inside shows the merges, widths, styles and plain numbers
// that CSV cannot.
TEST(WorkbookExport, LibreOfficeFindsEveryCellWhereTheGridShowsIt)
{
    Grid grid;
    fillGrid(grid);
    grid.GridSetSaveExcelFlags(1);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("销售.xlsx"));
    ASSERT_TRUE(grid.GridSaveExcelFileForOle(path, QString()));

    QString error;
    const QList<CsvTable> tables = workbooksAsCsv({path}, &error);
    ASSERT_EQ(tables.size(), 1);
    const CsvTable &t = tables[0];
    ASSERT_EQ(t.size(), 6) << error.toStdString();
    const CsvTable expected = {
        // The ID column is left out; the caption "ID" is the merged block's own cell.
        {"ID", "名称", "数量", "金额", "件数", "备注"},
        {"201210150001", "铅笔", "2.00", "3.50", "7", "送货"},
        {"", "钢笔, \"英雄\"", "1.00", "12.00", "", ""}, // zero not drawn: empty
        {"201210150002", "墨水", "-1.00", "1234.57", "3", "退货"},
        {"201210150003", "本子", "0.50", "", "2", "半价"},
        {"合计：", "", "", "￥1250.07", "", ""},
    };
    for (int r = 0; r < expected.size(); ++r) {
        SCOPED_TRACE(r);
        // Compared over the six shown columns only.
        EXPECT_EQ(t[r].mid(0, 6), expected[r]);
    }

    const QByteArray sheet = zipEntry(path, "xl/worksheets/sheet1.xml");
    ASSERT_FALSE(sheet.isEmpty());
    // Grid rows count from 0 and sheet rows from 1. The block of rows 1 to 2 in grid column 1
    // becomes A2:A3, and the one in row 5 over columns 4 to 5 becomes D6:E6.
    EXPECT_TRUE(sheet.contains("<mergeCell ref=\"A2:A3\"/>"));
    EXPECT_TRUE(sheet.contains("<mergeCell ref=\"D6:E6\"/>"));
    EXPECT_EQ(sheet.count("<mergeCell "), 2) << "a block over one shown cell is no merge";
    // 96 and 110 pixels: (96 - 5) / 7 and (110 - 5) / 7 characters.
    EXPECT_TRUE(sheet.contains("<col min=\"1\" max=\"1\" width=\"13.")) << sheet.left(800).data();
    // The search text stops at the decimal point, so any decimals after the whole 13 or 15 are
    // accepted.
    EXPECT_TRUE(sheet.contains("<col min=\"2\" max=\"2\" width=\"15."));
    // The CSV above shows the same cell as 1234.57, so the format rounds only what is displayed.
    EXPECT_TRUE(sheet.contains("<v>1234.567</v>")) << "the number itself, not its text";
    const QByteArray styles = zipEntry(path, "xl/styles.xml");
    EXPECT_TRUE(styles.contains("<b/>"));
    EXPECT_TRUE(styles.contains("formatCode=\"0.00\""));
    EXPECT_TRUE(styles.contains("FFFF0000")) << "red text";
}

// Checks that no merge is lost in a long sheet, first with 1,000 blocks among filled cells and
// then with more blocks than 16 bits can count.
TEST(WorkbookExport, MergesOfALongListSurviveTheRowByRowWriting)
{
    Grid grid;
    grid.ColumnSetCount(3);
    grid.RowSetCount(2001);
    grid.CellSetValue(0, 0, QStringLiteral("单号"));
    for (int r = 1; r <= 2000; ++r) {
        // Integer division gives two rows in turn the same number: rows 1 and 2 are N1, rows 1999
        // and 2000 are N1000.
        grid.CellSetValue(r, 0, QStringLiteral("N%1").arg((r + 1) / 2));
        grid.CellSetValueEx(r, 1, r);
        grid.CellSetValue(r, 2, QStringLiteral("T%1").arg(r));
        // Merged when the second row of a pair is reached. 2,000 rows make 1,000 blocks, the last
        // over grid rows 1999 and 2000, which are sheet rows 2000 and 2001.
        if (r % 2 == 0)
            grid.GridMergeCells(r - 1, 0, r, 0);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("长.xlsx"));
    ASSERT_TRUE(writeWorkbook(grid.model(), path, {}));
    const QByteArray sheet = zipEntry(path, "xl/worksheets/sheet1.xml");
    EXPECT_EQ(sheet.count("<mergeCell "), 1000);
    EXPECT_TRUE(sheet.contains("<mergeCell ref=\"A2000:A2001\"/>"));
    EXPECT_TRUE(sheet.contains("<t>N1000</t>"));
    EXPECT_TRUE(sheet.contains("<t>T2000</t>"));

    // 65,536 blocks: more than the sheet's 16-bit count holds.
    constexpr int kBlocks = 65536;
    grid.ColumnSetCount(1);
    grid.RowSetCount(2 * kBlocks + 1);
    // r runs over the even rows up to 131,072, each merged with the row above it. The first 1,000
    // pairs have been merged before and must still be counted once.
    for (int r = 2; r <= 2 * kBlocks; r += 2)
        grid.GridMergeCells(r - 1, 0, r, 0);
    ASSERT_TRUE(writeWorkbook(grid.model(), path, {}));
    const QByteArray many = zipEntry(path, "xl/worksheets/sheet1.xml");
    EXPECT_EQ(many.count("<mergeCell "), kBlocks);
}

// Makes writing fail in several ways, with no room, no folder, a folder as the target and a
// password, and checks that the older file keeps its content and no partial file stays beside it.
TEST(WorkbookExport, FailedWritesKeepTheOldFileAndLeaveNothingBehind)
{
    Grid grid;
    fillGrid(grid);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("旧.xlsx"));
    const QByteArray old = "an older workbook";
    {
        // The block closes the file, so its content is on disk before the size limit applies.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    // A full disk: no file may grow beyond 1000 bytes.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // A write beyond the limit raises SIGXFSZ, which by default ends the process. Ignored, it
    // leaves the write to fail with an error that the export can report.
    auto *previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered; the hard limit stays as it was, so the process may raise the
    // soft one again afterwards.
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString reason;
    // The result is kept and checked only after the limit and the signal handler are back, so that
    // the checks and their messages run under normal conditions.
    const bool written = writeWorkbook(grid.model(), path, {}, &reason);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    EXPECT_FALSE(reason.isEmpty());

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old);
    // Hidden files are listed too, so a temporary file whose name starts with a dot would be
    // found.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("旧.xlsx")});

    // The folder in this path does not exist, so the file cannot be created.
    EXPECT_FALSE(writeWorkbook(grid.model(), dir.filePath(QStringLiteral("无/新.xlsx")), {}));
    EXPECT_FALSE(writeWorkbook(grid.model(), dir.path(), {})) << "a folder is no file";
    EXPECT_FALSE(
        grid.GridSaveExcelFileForOle(dir.filePath(QStringLiteral("密.xlsx")), QStringLiteral("pw")))
        << "workbooks are never encrypted";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// The progress callback is told the rows done and the total, and returning false cancels. The test
// cancels during the rows, cancels after the last row, and lets one run finish.
TEST(WorkbookExport, ProgressCountsTheRowsAndACancelKeepsTheOldFile)
{
    Grid grid;
    grid.ColumnSetCount(3);
    grid.RowSetCount(5001);
    for (int r = 0; r < 5001; ++r) {
        grid.CellSetValue(r, 0, QStringLiteral("N%1").arg(r));
        grid.CellSetValueEx(r, 1, r * 1.25);
        grid.CellSetValue(r, 2, QStringLiteral("T%1").arg(r));
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("旧.xlsx"));
    const QByteArray old = "an older workbook";
    // 2048 lies within the 5,001 rows. 5001 is reached only when all rows are written, so that
    // cancel falls into the compression that follows. The run that is not cancelled comes last
    // because it replaces the old file.
    const struct {
        const char *name;
        int cancelAt; // the first `done` that cancels; -1: none
    } cases[] = {
        {"while the rows are written", 2048},
        {"while the library compresses", 5001},
        {"never", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(old);
        }
        std::vector<int> told;
        const bool written =
            writeWorkbook(grid.model(), path, {}, nullptr, [&](int done, int total) {
                EXPECT_EQ(total, 5001);
                told.push_back(done);
                // True goes on. With cancelAt 2048 the reports below it return true and the one at
                // 2048 returns false.
                return c.cancelAt < 0 || done < c.cancelAt;
            });
        // A worker left compressing removes its file when it is done.
        QThreadPool::globalInstance()->waitForDone();
        ASSERT_FALSE(told.empty());
        // Equal neighbours pass as sorted, so the same count may be told several times, but it
        // must not go back.
        EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
        EXPECT_EQ(told.front(), 0);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("旧.xlsx")});
        if (c.cancelAt >= 0) {
            EXPECT_FALSE(written);
            // The last number told is the cancelling one itself. This also fixes where reports
            // come: had 2048 been skipped, the last one would be larger.
            EXPECT_EQ(told.back(), c.cancelAt) << "nothing is asked after a cancel";
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), old);
        } else {
            EXPECT_TRUE(written);
            EXPECT_NE(std::find(told.begin(), told.end(), 4096), told.end());
            // The rows run from 0 to 5000, so T5000 is in the last row and shows that the sheet is
            // complete.
            EXPECT_TRUE(zipEntry(path, "xl/worksheets/sheet1.xml").contains("<t>T5000</t>"));
        }
    }
}

// Two rules meet at 12 pixels. From there on the width is (pixels - 5) / 7, so 40 gives 5 and 75
// gives 10; below it is pixels / 12, so 6 gives 0.5 and 0 stays 0. Both give 1 at 12.
TEST(WorkbookExport, ColumnWidthsInCharacters)
{
    const struct {
        int pixels;
        double chars;
    } cases[] = {{0, 0}, {6, 0.5}, {12, 1}, {40, 5}, {96, 13}, {75, 10}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pixels);
        EXPECT_DOUBLE_EQ(workbookColumnWidth(c.pixels), c.chars);
    }
}
