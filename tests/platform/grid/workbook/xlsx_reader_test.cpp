// The .xlsx reader on workbooks built by hand from the format's parts: which cell kinds come out
// as what, and which damaged or hostile files are refused with which error.
#include "grid/xlsx_reader.h"
#include "qt_print.h"
#include "xlsx_parts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include <map>

namespace {

using mireva::readXlsxSheet;
using mireva::Sheet;
using mireva::SheetCell;
using mireva::SheetReadResult;
using mireva::WorkbookError;
using mireva::WorkbookLimits;

// A cell as "T:text" or "N:number", by its A1 reference.
std::map<QString, QString> cellsOf(const Sheet &sheet)
{
    std::map<QString, QString> cells;
    for (const SheetCell &c : sheet.cells) {
        // Rows count from 0 in the sheet and from 1 in a reference.
        const QString ref = mireva::columnLetters(c.column) + QString::number(c.row + 1);
        // Fifteen digits give back decimal values as they were written, so 1.5E-3 shows as 0.0015.
        cells[ref] = c.kind == SheetCell::Kind::Number
                         ? QStringLiteral("N:") + QString::number(c.number, 'g', 15)
                         : QStringLiteral("T:") + sheet.text(c);
    }
    return cells;
}

SheetReadResult read(const XlsxParts &parts, int sheet = 1, const WorkbookLimits &limits = {})
{
    const QByteArray bytes = zipParts(parts);
    // An empty archive would be refused as unreadable, which some tests expect; this check tells a
    // failed zip from a refusal by the reader.
    EXPECT_FALSE(bytes.isEmpty());
    return readXlsxSheet(bytes, sheet, limits);
}

// A cell's s attribute is an index into cellXfs: 1 is format 14, 2 the custom date 164, 3 the
// number format 165, 4 format 22 and 5 the date 166. The xf inside cellStyleXfs must not be
// counted. If it were, the indexes would shift by one and s="1" would mean format 0, a plain
// number. Format 165 has its date letters in quotes and so stays a number.
const QString kStyles = QStringLiteral(
    "<numFmts count=\"3\"><numFmt numFmtId=\"164\" formatCode=\"YYYY\\-MM\\-DD\"/>"
    "<numFmt numFmtId=\"165\" formatCode=\"&quot;day &quot;0.00\"/>"
    "<numFmt numFmtId=\"166\" "
    "formatCode=\"[$-804]yyyy&quot;年&quot;m&quot;月&quot;d&quot;日&quot;\"/>"
    "</numFmts>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"14\"/></cellStyleXfs>"
    "<cellXfs count=\"6\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/>"
    "<xf numFmtId=\"165\"/><xf numFmtId=\"22\"/><xf numFmtId=\"166\"/></cellXfs>");

TEST(XlsxReader, ReadsEveryCellKindIntoItsTextOrNumber)
{
    // String 1 joins its two runs, keeps the trailing blank and leaves out the phonetic text in
    // rPh. String 2 holds an escaped carriage return and an entity. String 3 is empty, and the
    // cell D1 that shows it is expected not to appear.
    const QString strings =
        QStringLiteral("<si><t>编码</t></si>"
                       "<si><r><rPr><b/></rPr><t>铅</t></r><r><t xml:space=\"preserve\">笔 </t></r>"
                       "<rPh sb=\"0\" eb=\"1\"><t>qian</t></rPh></si>"
                       "<si><t>a_x000D_b &amp; c</t></si>"
                       "<si><t></t></si>");
    // Row 2 goes through the styles; H2 asks for style 99, which does not exist, and comes out as
    // a plain number. Row 4 goes through the cell types: a formula cell gives its stored value
    // rather than its formula, a truth value gives 1, and G4 and H4 have no value and yield no
    // cell.
    const QString data = QStringLiteral(
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
        "<c r=\"C1\" t=\"s\"><v>2</v></c><c r=\"D1\" t=\"s\"><v>3</v></c></row>"
        "<row r=\"2\"><c r=\"A2\"><v>1001</v></c><c r=\"B2\" t=\"n\"><v>2.7</v></c>"
        "<c r=\"C2\" s=\"1\"><v>41183</v></c><c r=\"D2\" s=\"2\"><v>41183.5</v></c>"
        "<c r=\"E2\" s=\"3\"><v>12.5</v></c><c r=\"F2\" s=\"4\"><v>41183.25</v></c>"
        "<c r=\"G2\" s=\"5\"><v>41183</v></c><c r=\"H2\" s=\"99\"><v>7</v></c></row>"
        "<row r=\"4\"><c r=\"A4\" t=\"inlineStr\"><is><t>行内</t></is></c>"
        "<c r=\"B4\" t=\"b\"><v>1</v></c><c r=\"C4\" t=\"str\"><f>A4</f><v>公式</v></c>"
        "<c r=\"D4\" t=\"e\"><v>#DIV/0!</v></c><c r=\"E4\" t=\"d\"><v>2012-10-01T00:00:00</v></c>"
        "<c r=\"F4\"><v>1.5E-3</v></c><c r=\"G4\" s=\"1\"/><c r=\"H4\" t=\"s\"/></row>"
        // Positions left out: the row after row 4, and the cell after the last one.
        "<row><c><v>1</v></c><c t=\"inlineStr\"><is><r><t>x</t></r><r><t>y</t></r></is></c></row>");
    const SheetReadResult result = read(workbookParts({data}, strings, kStyles));
    ASSERT_TRUE(result.ok()) << result.reason.toStdString();
    // The count reaches to the last row used, so the absent row 3 is included. The 8 columns come
    // from H2.
    EXPECT_EQ(result.sheet.rowCount, 5);
    EXPECT_EQ(result.sheet.columnCount, 8);
    const std::map<QString, QString> expected = {
        {"A1", "T:编码"},
        {"B1", "T:铅笔 "},
        {"C1", "T:a\rb & c"},
        {"A2", "N:1001"},
        {"B2", "N:2.7"},
        {"C2", "T:2012-10-01"},
        {"D2", "T:2012-10-01 12:00:00"},
        {"E2", "N:12.5"},
        {"F2", "T:2012-10-01 06:00:00"},
        {"G2", "T:2012-10-01"},
        {"H2", "N:7"},
        {"A4", "T:行内"},
        {"B4", "N:1"},
        {"C4", "T:公式"},
        {"D4", "T:#DIV/0!"},
        {"E4", "T:2012-10-01"},
        {"F4", "N:0.0015"},
        {"A5", "N:1"},
        {"B5", "T:xy"},
    };
    // E4 is midnight and shows the date alone, as C2 does; D2 has half a day and shows its time.
    EXPECT_EQ(cellsOf(result.sheet), expected);
}

TEST(XlsxReader, ChoosesTheSheetByItsPlaceAndReadsTheDateSystem)
{
    // The relationship ids run against the sheet order, so picking by id would find the first
    // sheet here, which has a number in A1 instead of a date in B3.
    const std::vector<QString> sheets = {
        QStringLiteral("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"),
        QStringLiteral("<row r=\"3\"><c r=\"B3\" s=\"1\"><v>0</v></c></row>")};
    const QString styles =
        QStringLiteral("<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs>");
    // Serial 0 is the first day of the 1904 system, so the expected 1904-01-01 shows that the
    // workbook's date1904 setting reached the cell.
    const SheetReadResult second =
        read(workbookParts(sheets, {}, styles, QStringLiteral("<workbookPr date1904=\"1\"/>")), 2);
    ASSERT_TRUE(second.ok()) << second.reason.toStdString();
    // The extent is measured from A1 and not from the first used cell: a lone B3 gives 3 rows and
    // 2 columns.
    EXPECT_EQ(second.sheet.rowCount, 3);
    EXPECT_EQ(second.sheet.columnCount, 2);
    EXPECT_EQ(cellsOf(second.sheet), (std::map<QString, QString>{{"B3", "T:1904-01-01"}}));

    // Sheets are numbered from 1. Of two sheets, neither number 3 nor number 0 exists, and both
    // are refused rather than replaced by a neighbour.
    EXPECT_EQ(read(workbookParts(sheets), 3).error, WorkbookError::Unreadable);
    EXPECT_EQ(read(workbookParts(sheets), 0).error, WorkbookError::Unreadable);
}

// A sheet without rows is a valid result, not an error.
TEST(XlsxReader, AnEmptySheetHasNoCells)
{
    const SheetReadResult result = read(workbookParts({QString()}));
    ASSERT_TRUE(result.ok()) << result.reason.toStdString();
    EXPECT_EQ(result.sheet.rowCount, 0);
    EXPECT_TRUE(result.sheet.cells.empty());
}

XlsxParts withPart(XlsxParts parts, const QString &name, const QByteArray &bytes)
{
    // The list is a copy, so the caller's good parts stay as they are. A name that matches no part
    // changes nothing, and the test would then run on an intact workbook.
    for (auto &part : parts)
        if (part.first == name)
            part.second = bytes;
    return parts;
}

XlsxParts withoutPart(XlsxParts parts, const QString &name)
{
    // Only the part goes; the relationship that names it stays, so the package points at something
    // it does not hold.
    std::erase_if(parts, [&](const auto &part) { return part.first == name; });
    return parts;
}

TEST(XlsxReader, RefusesDamagedAndHostileWorkbooks)
{
    // The cell shows shared string 0, so a workbook built with it also needs a string table.
    const QString oneCell = QStringLiteral("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>");
    const XlsxParts good = workbookParts({oneCell}, QStringLiteral("<si><t>x</t></si>"));
    const QByteArray goodBytes = zipParts(good);
    // The undamaged workbook must be readable first; otherwise the refusals below would prove
    // nothing.
    ASSERT_TRUE(readXlsxSheet(goodBytes, 1).ok());

    // A byte inside the sheet's compressed data: its checksum no longer holds.
    QByteArray flipped = goodBytes;
    const QByteArray sheetName("xl/worksheets/sheet1.xml");
    // In a zip, the name of an entry follows the 30 fixed bytes of its local header. The first
    // match is that header, since the central directory stands at the end of the archive. If the
    // name is not found, indexOf() gives -1 and the check below stops the test.
    const qsizetype header = flipped.indexOf(sheetName) - 30;
    ASSERT_GE(header, 0);
    // The length of the extra field is at offset 28, low byte first. The casts keep a byte above
    // 127 from turning negative.
    const int extra = quint8(flipped[header + 28]) | quint8(flipped[header + 29]) << 8;
    const qsizetype data = header + 30 + sheetName.size() + extra;
    // Eight bytes into the compressed data, past its start, some bits are turned over; the headers
    // and the length stay intact.
    flipped[data + 8] = char(flipped[data + 8] ^ 0x55);
    // These are 10,485,760 characters of three UTF-8 bytes each, so about 30 MB unpacked. The
    // expected error is still the one for text length, not the one for part size.
    const QString tenMegabytes(10 * 1024 * 1024, u'字');
    WorkbookLimits smallParts;
    // One mebibyte, half of the blanks that the last case packs.
    smallParts.maxPartBytes = 1 << 20;

    // Holds finished bytes rather than parts, because some of the cases are not a zip at all.
    struct Case {
        const char *name;
        QByteArray bytes;
        WorkbookLimits limits;
        WorkbookError error;
    };
    // Malformed content is Unreadable, while content that is well formed but too big gets its own
    // error. XFD1048576 is the last cell the format has, yet one value there spans 16384 * 1048576
    // positions, over 17 billion, and is refused for that extent. Row 1048577 and column XFE are
    // each one step outside the format and give TooLarge as well.
    const std::vector<Case> cases = {
        {"empty file", QByteArray(), {}, WorkbookError::Unreadable},
        {"not a zip", QByteArrayLiteral("编码,名称\n1,铅笔\n"), {}, WorkbookError::Unreadable},
        {"cut in half", goodBytes.left(goodBytes.size() / 2), {}, WorkbookError::Unreadable},
        {"checksum", flipped, {}, WorkbookError::Unreadable},
        {"no workbook",
         zipParts(withoutPart(good, QStringLiteral("xl/workbook.xml"))),
         {},
         WorkbookError::Unreadable},
        {"no sheet part",
         zipParts(withoutPart(good, QStringLiteral("xl/worksheets/sheet1.xml"))),
         {},
         WorkbookError::Unreadable},
        {"broken XML",
         zipParts(withPart(good, QStringLiteral("xl/worksheets/sheet1.xml"),
                           QByteArrayLiteral("<worksheet><sheetData><row><c><v>1</v></row>"))),
         {},
         WorkbookError::Unreadable},
        {"shared string out of range",
         zipParts(workbookParts({QStringLiteral("<row><c t=\"s\"><v>5</v></c></row>")},
                                QStringLiteral("<si><t>x</t></si>"))),
         {},
         WorkbookError::Unreadable},
        {"shared string index not a number",
         zipParts(workbookParts({QStringLiteral("<row><c t=\"s\"><v>-1</v></c></row>")},
                                QStringLiteral("<si><t>x</t></si>"))),
         {},
         WorkbookError::Unreadable},
        {"number that is none",
         zipParts(workbookParts({QStringLiteral("<row><c><v>12abc</v></c></row>")})),
         {},
         WorkbookError::Unreadable},
        {"bad reference",
         zipParts(workbookParts({QStringLiteral("<row><c r=\"1A\"><v>1</v></c></row>")})),
         {},
         WorkbookError::Unreadable},
        // A tiny file that declares the largest sheet the format allows.
        {"huge sheet",
         zipParts(workbookParts(
             {QStringLiteral("<row r=\"1048576\"><c r=\"XFD1048576\"><v>1</v></c></row>")})),
         {},
         WorkbookError::TooLarge},
        {"row beyond the format",
         zipParts(workbookParts({QStringLiteral("<row r=\"1048577\"><c><v>1</v></c></row>")})),
         {},
         WorkbookError::TooLarge},
        {"column beyond the format",
         zipParts(workbookParts({QStringLiteral("<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>")})),
         {},
         WorkbookError::TooLarge},
        {"10 MB inline text",
         zipParts(workbookParts({QStringLiteral("<row><c t=\"inlineStr\"><is><t>") + tenMegabytes +
                                 QStringLiteral("</t></is></c></row>")})),
         {},
         WorkbookError::TextTooLong},
        {"10 MB shared string",
         zipParts(workbookParts({oneCell}, QStringLiteral("<si><t>") + tenMegabytes +
                                               QStringLiteral("</t></si>"))),
         {},
         WorkbookError::TextTooLong},
        // Two megabytes of blanks pack into a few kilobytes.
        {"part unpacking beyond the limit",
         zipParts(workbookParts({oneCell + QString(2 << 20, u' ')},
                                QStringLiteral("<si><t>x</t></si>"))),
         smallParts, WorkbookError::TooLarge},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const SheetReadResult result = readXlsxSheet(c.bytes, 1, c.limits);
        EXPECT_EQ(result.error, c.error) << result.reason.toStdString();
        // No part of a refused sheet is handed out, whatever was read before the error.
        EXPECT_TRUE(result.sheet.cells.empty());
    }
}

TEST(XlsxReader, KeepsToTheCellLimitWithinTheFormat)
{
    // The limit applies to the rectangle from A1 to the last row and column, not to the cells
    // present: ten cells in column J over ten rows count as 10 * 10 = 100.
    WorkbookLimits limits;
    limits.maxCells = 100;
    QString rows;
    for (int r = 1; r <= 10; ++r)
        rows += QStringLiteral("<row r=\"%1\"><c r=\"J%1\"><v>%1</v></c></row>").arg(r);
    const XlsxParts parts = workbookParts({rows});
    // The limit itself is still allowed; one less refuses the same workbook.
    EXPECT_TRUE(read(parts, 1, limits).ok());
    limits.maxCells = 99;
    EXPECT_EQ(read(parts, 1, limits).error, WorkbookError::TooLarge);
}

TEST(XlsxReader, HoldsASharedStringOnceAndKeepsToTheTextTotalsAndTheXmlBounds)
{
    // The cells carry no reference, so each takes the column after the one before it. They all
    // show shared string 0.
    const auto sharedCells = [](int n) {
        QString row = QStringLiteral("<row r=\"1\">");
        for (int i = 0; i < n; ++i)
            row += QStringLiteral("<c t=\"s\"><v>0</v></c>");
        return row + QStringLiteral("</row>");
    };
    const QString inlineCell = QStringLiteral("<c t=\"inlineStr\"><is><t>abcde</t></is></c>");
    const QString fiveChars = QStringLiteral("<si><t>abcde</t></si>");
    // Two texts of five characters fill this total exactly, and a third breaks it. A shared string
    // counts once for each cell that shows it, although it is stored once: three cells make 15.
    WorkbookLimits ten;
    ten.maxTotalText = 10;
    WorkbookLimits shallow;
    shallow.maxXmlDepth = 6; // worksheet, sheetData, row, c, is, t
    // The workbook's own sheet and Relationship elements have three attributes each, so they just
    // fit. An attribute added to them in workbookParts() would go over this limit.
    WorkbookLimits threeAttributes;
    threeAttributes.maxXmlAttributes = 3;

    struct Case {
        const char *name;
        XlsxParts parts;
        WorkbookLimits limits;
        WorkbookError error;
    };
    // The strings shown by no cell make 5 + 5 + 1 = 11 characters, so the table alone breaks the
    // total. The cases that nest too deep reach level 7: worksheet, sheetData, row, c, v, x, y in
    // the sheet, and sst, si, r, t, a, b, c in the strings. The elements there mean nothing to a
    // reader, but they still count.
    const std::vector<Case> cases = {
        {"a shared string shown up to the total", workbookParts({sharedCells(2)}, fiveChars), ten,
         WorkbookError::None},
        {"a shared string shown beyond the total", workbookParts({sharedCells(3)}, fiveChars), ten,
         WorkbookError::TooLarge},
        {"shared strings held beyond the total, shown by none",
         workbookParts({QString()}, fiveChars + fiveChars + QStringLiteral("<si><t>x</t></si>")),
         ten, WorkbookError::TooLarge},
        {"inline texts up to the total",
         workbookParts(
             {QStringLiteral("<row>") + inlineCell + inlineCell + QStringLiteral("</row>")}),
         ten, WorkbookError::None},
        {"inline texts beyond the total",
         workbookParts({QStringLiteral("<row>") + inlineCell + inlineCell + inlineCell +
                        QStringLiteral("</row>")}),
         ten, WorkbookError::TooLarge},
        {"nesting as deep as allowed",
         workbookParts({QStringLiteral("<row>") + inlineCell + QStringLiteral("</row>")}), shallow,
         WorkbookError::None},
        {"nesting deeper than allowed",
         workbookParts({QStringLiteral("<row><c><v><x><y/></x></v></c></row>") +
                        QStringLiteral("<row>") + inlineCell + QStringLiteral("</row>")}),
         shallow, WorkbookError::TooLarge},
        {"as many attributes as allowed",
         workbookParts({QStringLiteral("<row><c r=\"A1\" s=\"0\" t=\"n\"><v>1</v></c></row>")}),
         threeAttributes, WorkbookError::None},
        {"more attributes than allowed",
         workbookParts({QStringLiteral("<row><c r=\"A1\" s=\"0\" t=\"n\" x=\"\"/></row>")}),
         threeAttributes, WorkbookError::TooLarge},
        {"nesting in the shared strings",
         workbookParts({sharedCells(1)},
                       QStringLiteral("<si><r><t><a><b><c/></b></a></t></r></si>")),
         shallow, WorkbookError::TooLarge},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const SheetReadResult result = read(c.parts, 1, c.limits);
        EXPECT_EQ(result.error, c.error) << result.reason.toStdString();
    }

    // The table compares only errors, so how the text is stored is checked here: two cells, one
    // text, and the second cell still finds it.
    const SheetReadResult shared = read(workbookParts({sharedCells(2)}, fiveChars), 1, ten);
    ASSERT_TRUE(shared.ok());
    ASSERT_EQ(shared.sheet.cells.size(), 2u);
    EXPECT_EQ(shared.sheet.texts.size(), 1u) << "one text for both cells";
    EXPECT_EQ(shared.sheet.text(shared.sheet.cells[1]), "abcde");
}

// A value's number is read as Qt reads a number text, bit for bit, whatever its form; a value
// that Qt does not read refuses the workbook.
TEST(XlsxReader, ReadsEveryNumberFormAsQtDoes)
{
    // The list mixes forms that are read with forms that are not, such as a decimal comma, an
    // exponent without digits and hexadecimal. No expected value stands beside them, because the
    // loop asks Qt for it.
    const char *const values[] = {
        "0",      "-0",     "12",       "12.5",   "-12.50",
        "007",    "1.5E-3", "1.5e+300", "2E308",  "4.9e-324",
        "1e-400", "+3",     ".5",       "5.",     "0.1000000000000000055511151231257827",
        "1,5",    "1e",     "--1",      "12 ",    "0x10",
        "١٢",     "nan",    "inf",      "1.5E+10"};
    for (const char *value : values) {
        SCOPED_TRACE(value);
        const QString text = QString::fromUtf8(value);
        bool ok = false;
        // Blanks around the number are dropped first, so "12 " counts as 12.
        const double expected = text.trimmed().toDouble(&ok);
        const SheetReadResult result =
            read(workbookParts({QStringLiteral("<row><c r=\"A1\"><v>%1</v></c></row>").arg(text)}));
        // Qt reads "nan" and "inf" without an error, so success alone is not enough: a value that
        // is not finite must refuse the workbook too.
        if (!ok || !std::isfinite(expected)) {
            EXPECT_EQ(result.error, WorkbookError::Unreadable);
            continue;
        }
        ASSERT_TRUE(result.ok()) << result.reason.toStdString();
        ASSERT_EQ(result.sheet.cells.size(), 1u);
        const double got = result.sheet.cells[0].number;
        // Comparing bytes tells -0 from 0, which == would treat as equal, and shows a difference
        // in the last bit.
        EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << got << " for " << expected;
    }
}

// Cells of one date show one held text, however the dates of the rows alternate.
TEST(XlsxReader, CellsOfOneDateHoldOneText)
{
    QString data;
    // Odd rows hold 41183. Even rows hold a half day, and r % 4 is 2 or 0 for them, so they
    // alternate between 41185.5 and 41183.5. That makes three different dates over 40 rows, and no
    // two neighbouring rows share one.
    for (int r = 1; r <= 40; ++r)
        data +=
            QStringLiteral("<row r=\"%1\"><c r=\"A%1\" s=\"1\"><v>%2</v></c></row>")
                .arg(r)
                .arg(r % 2 ? QStringLiteral("41183") : QStringLiteral("%1.5").arg(41183 + r % 4));
    const QString styles =
        QStringLiteral("<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"22\"/></cellXfs>");
    const SheetReadResult result = read(workbookParts({data}, {}, styles));
    ASSERT_TRUE(result.ok()) << result.reason.toStdString();
    ASSERT_EQ(result.sheet.cells.size(), 40u);
    // One text for each of the three dates. Remembering only the previous row's date would not be
    // enough, since it changes with every row.
    EXPECT_EQ(result.sheet.texts.size(), 3u);
    EXPECT_EQ(result.sheet.text(result.sheet.cells[0]), "2012-10-01");
    // The second cell is row 2 with 41185.5, two days after the first; rows 4 and 40 both have
    // 41183.5.
    EXPECT_EQ(result.sheet.text(result.sheet.cells[1]), "2012-10-03 12:00:00");
    EXPECT_EQ(result.sheet.text(result.sheet.cells[3]), "2012-10-01 12:00:00");
    EXPECT_EQ(result.sheet.text(result.sheet.cells[39]), "2012-10-01 12:00:00");
}

// Texts written into the cells themselves are held once when they repeat, and stay apart when
// they differ only a little.
TEST(XlsxReader, RepeatedInlineTextsHoldOneText)
{
    // The first and third differ only by a trailing blank, which must keep them apart. The last
    // one is used for column B alone.
    const QString texts[] = {QStringLiteral("饮料"), QStringLiteral("日用品"),
                             QStringLiteral("饮料 "), QStringLiteral("瓶")};
    QString data;
    // Column A walks through three texts by r % 3, starting with the second in row 1. Column B
    // repeats one text as a formula's string result, so both ways of writing a text into a cell
    // are covered.
    for (int r = 1; r <= 60; ++r)
        data += QStringLiteral("<row r=\"%1\"><c r=\"A%1\" t=\"inlineStr\"><is><t "
                               "xml:space=\"preserve\">%2</t></is></c>"
                               "<c r=\"B%1\" t=\"str\"><v>%3</v></c></row>")
                    .arg(r)
                    .arg(texts[r % 3])
                    .arg(texts[3]);
    const SheetReadResult result = read(workbookParts({data}));
    ASSERT_TRUE(result.ok()) << result.reason.toStdString();
    ASSERT_EQ(result.sheet.cells.size(), 120u);
    // 60 rows of two cells give 120 cells but only four texts: three from column A and one from
    // column B.
    EXPECT_EQ(result.sheet.texts.size(), 4u);
    const std::map<QString, QString> cells = cellsOf(result.sheet);
    // Rows 1, 2 and 60 leave the remainders 1, 2 and 0, so each text of column A is looked up once
    // through its cell. This would show a cell that was tied to the wrong text, which the count
    // alone cannot.
    EXPECT_EQ(cells.at("A1"), "T:日用品");
    EXPECT_EQ(cells.at("A2"), "T:饮料 ");
    EXPECT_EQ(cells.at("A60"), "T:饮料");
    EXPECT_EQ(cells.at("B59"), "T:瓶");
}

} // namespace
