// The grid's workbook import: the sheet's layout in the grid, and a refused file leaving the
// grid as it was with one message.
#include "grid/grid.h"
#include "peak_resident.h"
#include "temp_program_folder.h"
#include "ui/scripted_dialogs.h"
#include "xlsx_parts.h"

#include <gtest/gtest.h>

namespace {

using mireva::Grid;

// Writes small workbooks to a temporary folder, imports each into a real grid and reads the result
// back through the grid's own cell calls. The dialogs are scripted, so a refusal's message is
// recorded and can be compared. A test first gives the grid a size and an old cell, then imports;
// success must replace all of that, while refusal must leave it and add one message.
class GridImport : public ::testing::Test {
protected:
    // A failed write is recorded as a test failure but still returns the path, so the import after
    // it fails as well.
    QString write(const QString &name, const QByteArray &bytes)
    {
        EXPECT_TRUE(folder.writeFile(name, bytes));
        return folder.filePath(name);
    }

    TempProgramFolder folder;
    // Declared before `scoped`, which is built from it: members are made in this order and
    // destroyed in reverse, so the dialogs outlive their scope.
    mireva::ScriptedDialogs dialogs;
    mireva::ScopedDialogs scoped{dialogs};
    Grid grid;
};

TEST_F(GridImport, PutsSheetCellsBelowTheCaptionRowAndRightOfTheRowNumbers)
{
    // Style 1 picks the second xf, whose number format 14 is a date, so D3 must show a date where
    // C3, without a style, shows a plain number. Row 2 is left out of the sheet.
    const QString path = write(
        QStringLiteral("book.xlsx"),
        zipParts(workbookParts({QStringLiteral("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"
                                               "<row r=\"3\"><c r=\"C3\"><v>12</v></c>"
                                               "<c r=\"D3\" s=\"1\"><v>41183</v></c></row>")},
                               QStringLiteral("<si><t>编码</t></si>"),
                               QStringLiteral("<cellXfs><xf/><xf numFmtId=\"14\"/></cellXfs>"))));
    // Larger than the sheet, with a text outside its range: the import has to shrink the grid, not
    // only write over it.
    grid.RowSetCount(10);
    grid.ColumnSetCount(30);
    grid.CellSetValue(5, 5, QStringLiteral("old"));

    ASSERT_TRUE(grid.GridImportExcelFileForOle(path, QString(), 1));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // Three sheet rows and the caption row; below, columns A to D and the column of row numbers.
    // Sheet cell C3 therefore lands at (3, 3) and D3 at (3, 4).
    EXPECT_EQ(grid.RowGetCount(), 4);
    EXPECT_EQ(grid.ColumnGetCount(), 5);
    EXPECT_EQ(grid.CellGetValue(0, 1), "A");
    EXPECT_EQ(grid.CellGetValue(0, 4), "D");
    EXPECT_EQ(grid.CellGetValue(1, 0), "1");
    EXPECT_EQ(grid.CellGetValue(3, 0), "3");
    EXPECT_EQ(grid.CellGetValue(1, 1), "编码");
    EXPECT_EQ(grid.CellGetValue(2, 1), "");
    EXPECT_EQ(grid.CellGetValue(3, 3), "12");
    EXPECT_DOUBLE_EQ(grid.CellGetValueEx(3, 3), 12);
    EXPECT_EQ(grid.CellGetValue(3, 4), "2012-10-01");
}

// Rows are added as the cells reach them: cells out of order, far apart or written twice land
// where they belong, and every row shows its number.
TEST_F(GridImport, CellsInAnyOrderLandInTheirRows)
{
    const QString path = write(
        QStringLiteral("order.xlsx"),
        zipParts(workbookParts({QStringLiteral("<row r=\"9000\"><c r=\"B9000\"><v>9</v></c></row>"
                                               "<row r=\"2\"><c r=\"A2\"><v>2</v></c></row>"
                                               "<row r=\"5000\"><c r=\"A5000\"><v>5</v></c>"
                                               "<c r=\"A5000\"><v>6</v></c></row>"
                                               "<row r=\"12000\"/>")})));
    grid.RowSetCount(20000);
    grid.ColumnSetCount(3);
    // Sheet row 4999 has no cell, so nothing in the file overwrites this text; only clearing the
    // grid's old contents removes it.
    grid.CellSetValue(4999, 1, QStringLiteral("old"));

    ASSERT_TRUE(grid.GridImportExcelFileForOle(path, QString(), 1));
    // Row 9000 is the last one with a cell, and the caption row makes 9001. The empty row 12000
    // adds nothing.
    EXPECT_EQ(grid.RowGetCount(), 9001);
    EXPECT_EQ(grid.ColumnGetCount(), 3);
    for (int r : {1, 2, 4096, 4097, 4999, 5000, 8999, 9000})
        EXPECT_EQ(grid.CellGetValue(r, 0), QString::number(r)) << r;
    EXPECT_EQ(grid.CellGetValue(2, 1), "2");
    // A5000 is written twice in the file, and the later value wins.
    EXPECT_EQ(grid.CellGetValue(5000, 1), "6");
    EXPECT_EQ(grid.CellGetValue(9000, 2), "9");
    EXPECT_EQ(grid.CellGetValue(4999, 1), "");
    EXPECT_EQ(grid.CellGetValue(8999, 2), "");
}

TEST_F(GridImport, ARefusedWorkbookLeavesTheGridAsItWas)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        const char *message;
    };
    // The first three fail as files: a zip signature with no archive behind it, plain text under
    // an .xls name, and an .xls signature cut short. The last two can be read but exceed a limit:
    // one cell in the last row and column spans 1,048,576 x 16,384 positions, and 40,000
    // characters are more than the 32,767 a cell may hold.
    const Case cases[] = {
        {"damaged.xlsx", QByteArrayLiteral("PK\x03\x04 not really a zip"),
         "无法读取该Excel文件，文件可能已损坏或不是Excel工作簿！"},
        {"text.xls", QByteArrayLiteral("编码,名称\n"),
         "无法读取该Excel文件，文件可能已损坏或不是Excel工作簿！"},
        {"damaged.xls", QByteArrayLiteral("\xD0\xCF\x11\xE0 cut short"),
         "无法读取该Excel文件，文件可能已损坏或不是Excel工作簿！"},
        {"huge.xlsx",
         zipParts(workbookParts(
             {QStringLiteral("<row r=\"1048576\"><c r=\"XFD1048576\"><v>1</v></c></row>")})),
         "Excel文件的表格过大，无法读取！"},
        {"long.xlsx",
         zipParts(workbookParts({QStringLiteral("<row><c t=\"inlineStr\"><is><t>") +
                                 QString(40000, u'x') + QStringLiteral("</t></is></c></row>")})),
         "Excel文件中有单元格的文字过长，无法读取！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Set up again for each case, so that a case which did change the grid can't spoil the
        // next one, and the message list holds this case's message alone.
        grid.RowSetCount(3);
        grid.ColumnSetCount(2);
        grid.CellSetValue(2, 1, QStringLiteral("kept"));
        dialogs.clear();
        EXPECT_FALSE(grid.GridImportExcelFileForOle(write(QString::fromUtf8(c.name), c.bytes),
                                                    QString(), 1));
        EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(grid.RowGetCount(), 3);
        EXPECT_EQ(grid.ColumnGetCount(), 2);
        EXPECT_EQ(grid.CellGetValue(2, 1), "kept");
    }
    // A path with no file behind it is refused with one message too; its wording is left open
    // here.
    dialogs.clear();
    EXPECT_FALSE(grid.GridImportExcelFileForOle(folder.filePath(QStringLiteral("missing.xlsx")),
                                                QString(), 1));
    EXPECT_EQ(dialogs.messages().size(), 1);
}

// One shared string of the longest length a cell may hold, shown by `cells` cells of column A.
QByteArray cellsOfOneLongString(int cells)
{
    // The rows and cells carry no `r` attribute, so their places follow from their order: A1, A2
    // and so on.
    const QString rows = QStringLiteral("<row><c t=\"s\"><v>0</v></c></row>").repeated(cells);
    return zipParts(workbookParts({rows}, QStringLiteral("<si><t>") + QString(32767, u'长') +
                                              QStringLiteral("</t></si>")));
}

TEST_F(GridImport, HostileWorkbooksAreRefusedWithinAMemoryBound)
{
    // The cases that give no message of their own expect the one for a table that is too large.
    struct Case {
        const char *name;
        QByteArray bytes;
        const char *message = "Excel文件的表格过大，无法读取！";
    };
    // Copied into each cell, the first would take 13 GB; the second's open elements cost the
    // XML reader hundreds of bytes each. The others took hundreds of megabytes or minutes.
    const Case cases[] = {
        {"200,000 cells of one 32,767-character string", cellsOfOneLongString(200000)},
        {"2,000,000 nested elements",
         zipParts(workbookParts({QStringLiteral("<row><c><v>").repeated(2000000 / 3)}))},
        // Each held by the XML reader whole until it ends, the comment read again with each piece
        // of the part; the attributes compared with each other.
        {"a 40 MB text",
         zipParts(workbookParts({QStringLiteral("<row><c><v>") + QString(40 << 20, u'1') +
                                 QStringLiteral("</v></c></row>")})),
         "Excel文件中有单元格的文字过长，无法读取！"},
        {"a 40 MB comment",
         zipParts(workbookParts(
             {QStringLiteral("<!--") + QString(40 << 20, u'x') + QStringLiteral("-->")}))},
        {"a 40 MB namespace",
         zipParts(workbookParts({QStringLiteral("<row xmlns:a=\"") + QString(40 << 20, u'x') +
                                 QStringLiteral("\"/>")}))},
        {"an element of 30,000 attributes",
         [] {
             // The names a0 to a29999 all differ, as XML forbids an attribute twice in one
             // element; a repeated name could be refused for that instead of for the number.
             QString tag = QStringLiteral("<row ");
             for (int i = 0; i < 30000; ++i)
                 tag += QStringLiteral("a%1=\"\" ").arg(i);
             return zipParts(workbookParts({tag + QStringLiteral("/>")}));
         }()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The files themselves are small: 40 MB of one repeated character packs into less than 300
        // KB. A check of the file's size alone would therefore let them through.
        EXPECT_LT(c.bytes.size(), 300 * 1024);
        const QString path = write(QStringLiteral("hostile.xlsx"), c.bytes);
        grid.RowSetCount(3);
        grid.ColumnSetCount(2);
        grid.CellSetValue(2, 1, QStringLiteral("kept"));
        dialogs.clear();
        // Made after the workbook is built and written, right before the import, so that the rise
        // checked below is the import's.
        const PeakResident peak;
        EXPECT_FALSE(grid.GridImportExcelFileForOle(path, QString(), 1));
        EXPECT_LT(peak.rise(), qint64(64) << 20) << "peak rose by " << peak.rise() << " bytes";
        EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(grid.RowGetCount(), 3);
        EXPECT_EQ(grid.CellGetValue(2, 1), "kept");
    }
}

TEST_F(GridImport, CellsShowingOneTextShareItsStorage)
{
    // 1,500 copies of the text would take 98 MB.
    const QString path = write(QStringLiteral("shared.xlsx"), cellsOfOneLongString(1500));
    const PeakResident peak;
    ASSERT_TRUE(grid.GridImportExcelFileForOle(path, QString(), 1));
    // One copy of the text takes about 64 KB, so 24 MB leaves room for the cells and the reader
    // but not for a copy in each row.
    EXPECT_LT(peak.rise(), qint64(24) << 20) << "peak rose by " << peak.rise() << " bytes";
    EXPECT_EQ(grid.RowGetCount(), 1501);
    const QString text(32767, u'长');
    for (int r : {1, 2, 750, 1500})
        EXPECT_EQ(grid.CellGetValue(r, 1), text) << r;

    // A later cell at the same position as the first one of a text takes the place.
    const QString twice =
        write(QStringLiteral("twice.xlsx"),
              zipParts(workbookParts(
                  {QStringLiteral("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
                                  "<c r=\"A1\" t=\"s\"><v>1</v></c>"
                                  "<c r=\"B1\" t=\"s\"><v>0</v></c></row>")},
                  QStringLiteral("<si><t>第一个文字</t></si><si><t>第二个</t></si>"))));
    ASSERT_TRUE(grid.GridImportExcelFileForOle(twice, QString(), 1));
    EXPECT_EQ(grid.CellGetValue(1, 1), "第二个");
    // B1 uses the string that A1 showed first. Replacing A1 must not take the text away from B1 or
    // change it.
    EXPECT_EQ(grid.CellGetValue(1, 2), "第一个文字");
}

TEST_F(GridImport, DateTypeShowsASerialNumberAsItsDate)
{
    // Three cells for three outcomes: a number with the date type set, a text with it set, and a
    // number with it off. Only the first may change what it shows.
    grid.RowSetCount(2);
    grid.ColumnSetCount(3);
    grid.CellSetValueEx(1, 0, 41183.0);
    grid.CellSetValue(1, 1, QStringLiteral("备注"));
    grid.CellSetValueEx(1, 2, 41183.0);
    grid.CellSetDateType(1, 0, 1);
    grid.CellSetDateType(1, 1, 1);
    grid.CellSetDateType(1, 2, 0);
    // Outside the 2 x 3 grid: the call must do no harm, and the cells checked below keep their
    // values.
    grid.CellSetDateType(5, 5, 1);
    EXPECT_EQ(grid.CellGetValue(1, 0), "2012-10-01");
    EXPECT_EQ(grid.CellGetValue(1, 1), "备注");
    EXPECT_EQ(grid.CellGetValue(1, 2), "41183");
}

} // namespace
