// Writes the seeds of the .xlsx fuzz target into the folder given: whole workbooks and their
// parts in the target's split form.
#include "xls_parts.h"
#include "xlsx_parts.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

// One workbook's worth of XML fragments in UTF-8; an empty string leaves that part without
// content.
struct Seed {
    const char *sheetData;
    const char *sharedStrings;
    const char *styles;
};

// A cell's s attribute is a zero-based index into cellXfs: in the first seed s="1" picks format
// 164, a date format, so 41183 stands for 2012-10-01. The second seed leaves out the r attributes,
// so a reader has to count positions itself. The third uses built-in format numbers without a
// numFmts list, and a number with an exponent.
const Seed kSeeds[] = {
    {"<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c></row>"
     "<row r=\"2\"><c r=\"A2\"><v>1001</v></c><c r=\"B2\" s=\"1\"><v>41183</v></c>"
     "<c r=\"C2\" t=\"inlineStr\"><is><t>行内</t></is></c></row>",
     "<si><t>编码</t></si><si><r><t>名</t></r><r><t>称</t></r><rPh><t>x</t></rPh></si>",
     "<numFmts><numFmt numFmtId=\"164\" formatCode=\"yyyy\\-mm\\-dd\"/></numFmts>"
     "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/></cellXfs>"},
    {"<row><c t=\"b\"><v>1</v></c><c t=\"str\"><f>A1</f><v>x_x000D_y</v></c>"
     "<c t=\"e\"><v>#N/A</v></c><c t=\"d\"><v>2012-10-01T08:30:00</v></c></row>",
     "", ""},
    {"<row r=\"3\"><c r=\"C3\" s=\"2\"><v>0.75</v></c><c r=\"D3\" s=\"1\"><v>1.5E+1</v></c></row>",
     "", "<cellXfs><xf numFmtId=\"14\"/><xf numFmtId=\"22\"/><xf numFmtId=\"20\"/></cellXfs>"},
};

// What the .xls reader's child process sends back, byte by byte: a tag, no error and an empty
// reason, one text "ab", a cell of it at A1 and the number 2.5 at B2.
QByteArray childResult()
{
    // Low half first: 0x00010002 becomes the bytes 02 00 01 00.
    const auto le32 = [](quint32 v) { return le16(quint16(v)) + le16(quint16(v >> 16)); };
    QByteArray bytes("MSH1");
    bytes += le32(0) + le32(0);                         // error, reason
    // The length 2 counts UTF-16 units, not bytes, so "ab" takes four bytes after it.
    bytes += le32(1) + le32(2) + le16('a') + le16('b'); // texts
    bytes += le32(2);                                   // cells
    // Row, column, a kind byte, then eight bytes of value. The two zero words fill the same space
    // as the double of the next cell, so each cell takes 4 + 4 + 1 + 8 = 17 bytes.
    bytes += le32(0) + le32(0) + QByteArray(1, '\0') + le32(0) + le32(0);
    bytes += le32(1) + le32(1) + QByteArray(1, '\1') + le64(2.5);
    return bytes;
}

// Returns false on a failed open as well as on a short write. An existing file is truncated, so a
// second run replaces the seeds.
bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    int n = 0;
    for (const Seed &seed : kSeeds) {
        const QString sheet = QString::fromUtf8(seed.sheetData);
        const QString strings = QString::fromUtf8(seed.sharedStrings);
        const QString styles = QString::fromUtf8(seed.styles);
        // The sheet goes in twice because the target picks sheet 1 + first byte % 3 / 2: byte 0
        // reads sheet 1, and a mutation to 2 is still a whole file but reads sheet 2.
        const QByteArray whole = zipParts(workbookParts({sheet, sheet}, strings, styles));
        const QByteArray split =
            QByteArray("\x01") + sheet.toUtf8() + '\0' + strings.toUtf8() + '\0' + styles.toUtf8();
        // An empty archive counts as a failure. The even first byte 0 marks a whole file and is
        // built with a count, since a "\0" literal would give an empty array.
        if (whole.isEmpty() ||
            !write(dir.filePath(QStringLiteral("whole%1").arg(n)), QByteArray(1, '\0') + whole) ||
            !write(dir.filePath(QStringLiteral("split%1").arg(n)), split)) {
            std::fprintf(stderr, "cannot write seed %d\n", n);
            return 1;
        }
        ++n;
    }
    // A formula with a text result carries no text itself; the text is in the 0x0207 record, which
    // therefore has to come straight after its formula.
    const QByteArray stream = xlsWorkbookStream(
        biffRecord(0x041E, le16(164) + chars(QStringLiteral("yyyy-mm-dd"), false)) + xf(0) +
            xf(164),
        formula(1, 0, 0, le64(2.5)) + formula(1, 1, 1, le64(41183)) + formula(1, 2, 0, special(0)) +
            biffRecord(0x0207, chars(QStringLiteral("铅笔"), true)) +
            formula(1, 3, 0, special(2, 7)));
    // Cells as freexl reads them: the shared strings, the sheet's dimensions, a shared string, a
    // number, RK numbers one by one and in a row, a text of its own and a truth value.
    const auto cell = [](quint16 type, int row, int column, const QByteArray &value) {
        return biffRecord(type, le16(quint16(row)) + le16(quint16(column)) + le16(0) + value);
    };
    const QByteArray four = QByteArray::fromHex("04000000"),
                     twoRk = QByteArray::fromHex("0000f03f");
    // The counts have to match the cells. The shared strings announce 3 uses of 2 texts, which are
    // the three 0x00FD cells with indexes 0, 1 and 1. The dimensions give rows and columns from 0
    // up to but not including 4, so the last cell is at 3, 3. The 0x00BD record names row 3 and
    // first column 0, then holds a format and a number for each cell, and ends with last column 1.
    const QByteArray cells = xlsWorkbookStream(
        xf(0) + biffRecord(0x00FC, QByteArray::fromHex("0300000002000000") +
                                       chars(QStringLiteral("编码"), true) +
                                       chars(QStringLiteral("pencil"), false)),
        biffRecord(0x0200, QByteArray::fromHex("000000000400000000000400"
                                               "0000")) +
            cell(0x00FD, 0, 0, QByteArray::fromHex("00000000")) +
            cell(0x00FD, 1, 0, QByteArray::fromHex("01000000")) + cell(0x0203, 1, 1, le64(2.5)) +
            cell(0x027E, 2, 0, twoRk) +
            biffRecord(0x00BD, le16(3) + le16(0) + le16(0) + twoRk + le16(0) + four + le16(1)) +
            cell(0x0204, 2, 1, chars(QStringLiteral("行内"), true)) +
            cell(0x0205, 2, 2, QByteArray::fromHex("0100")) +
            cell(0x00FD, 3, 3, QByteArray::fromHex("01000000")));
    // The formula stream is written for both readers, under 0xFF and under 0xFD. The chain stops
    // at the first failed write and leaves the earlier seeds in the folder.
    if (!write(dir.filePath(QStringLiteral("xls-file")), QByteArray(1, '\xFE') + xlsFile(stream)) ||
        !write(dir.filePath(QStringLiteral("xls-stream")), QByteArray(1, '\xFF') + stream) ||
        !write(dir.filePath(QStringLiteral("freexl-file")),
               QByteArray(1, '\xFC') + xlsFile(cells)) ||
        !write(dir.filePath(QStringLiteral("freexl-stream")), QByteArray(1, '\xFD') + cells) ||
        !write(dir.filePath(QStringLiteral("freexl-formulas")), QByteArray(1, '\xFD') + stream) ||
        !write(dir.filePath(QStringLiteral("child-result")),
               QByteArray(1, '\xFB') + childResult())) {
        std::fprintf(stderr, "cannot write the .xls seeds\n");
        return 1;
    }
    return 0;
}
