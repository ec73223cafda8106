/*
 * Builds .xls files as plain bytes, from the inside out. Numbers become little-endian bytes,
 * biffRecord() frames them as records, xlsWorkbookStream() joins the records into the globals and
 * one sheet, and xlsFile() lays that stream out in sectors behind a header, an allocation table
 * and a directory. The functions share no state, so their results can be joined or edited freely
 * by the caller. The sector layout is fixed, and tests that overwrite single fields depend on its
 * offsets.
 */
#include "xls_parts.h"

#include <cstring>

namespace {

QByteArray le32(quint32 value)
{
    return le16(quint16(value)) + le16(quint16(value >> 16));
}

// The kind tells the two parts of the stream apart: 0x0005 opens the globals, 0x0010 a worksheet.
// With its header the record takes 20 bytes.
QByteArray bof(quint16 kind)
{
    QByteArray data = le16(0x0600) + le16(kind);
    data.append(12, '\0');
    return biffRecord(0x0809, data);
}

// A directory entry of 128 bytes.
QByteArray entry(const QString &name, quint8 type, quint32 start, quint32 size)
{
    QByteArray bytes(128, '\0');
    for (int i = 0; i < name.size(); ++i) {
        bytes[2 * i] = char(name[i].unicode() & 0xFF);
        bytes[2 * i + 1] = char(name[i].unicode() >> 8);
    }
    // The length is in bytes and includes the closing zero: "Workbook" gives 2 * 9 = 18. Unused
    // entries have no name and keep a length of 0.
    if (!name.isEmpty())
        bytes.replace(0x40, 2, le16(quint16(2 * (name.size() + 1))));
    bytes[0x42] = char(type);
    bytes.replace(0x44, 12, QByteArray(12, '\xFF')); // no siblings, no child
    bytes.replace(0x74, 4, le32(start));
    bytes.replace(0x78, 4, le32(size));
    return bytes;
}

} // namespace

QByteArray biffRecord(quint16 type, const QByteArray &data)
{
    // The length leaves out the 4 header bytes and has 16 bits, so data must stay below 65536
    // bytes.
    return le16(type) + le16(quint16(data.size())) + data;
}

QByteArray le16(quint16 value)
{
    QByteArray bytes(2, '\0');
    bytes[0] = char(value & 0xFF);
    bytes[1] = char(value >> 8);
    return bytes;
}

QByteArray le64(double value)
{
    QByteArray bytes(8, '\0');
    // This copies the host's byte order, which is the file's order on a little-endian machine.
    std::memcpy(bytes.data(), &value, 8);
    return bytes;
}

QByteArray xlsWorkbookStream(const QByteArray &globalRecords, const QByteArray &sheetRecords)
{
    // BOUNDSHEET: where the sheet's BOF starts, visible, a worksheet, named "S" in 8-bit chars.
    const int boundSheetSize = 4 + 4 + 2 + 2 + 1;
    const QByteArray globalsStart = bof(0x0005) + globalRecords;
    // BOUNDSHEET must hold the offset of a BOF that is written later, so the sizes between are
    // added up first: with no extra globals, 20 + 13 + 4 (the EOF record) = 37. A record added in
    // between has to be counted here too.
    const quint32 sheetStart = quint32(globalsStart.size() + boundSheetSize + 4);
    QByteArray stream = globalsStart;
    stream +=
        biffRecord(0x0085, le32(sheetStart) + QByteArray(2, '\0') + QByteArray("\x01\x00S", 3));
    stream += biffRecord(0x000A, {});
    stream += bof(0x0010) + sheetRecords + biffRecord(0x000A, {});
    // xlsFile() declares 4096 as the size below which a stream lives in small sectors, and it
    // writes none of those. The zeros come after the sheet's EOF.
    if (stream.size() < 4096)
        stream.append(4096 - stream.size(), '\0');
    return stream;
}

QByteArray xlsFile(const QByteArray &workbookStream)
{
    const quint32 streamSectors = quint32((workbookStream.size() + 511) / 512);
    // Sector 0 holds the allocation table, sector 1 the directory, the stream follows.
    QByteArray header(512, '\0');
    header.replace(0, 8, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    header.replace(0x18, 2, le16(0x003E));
    header.replace(0x1A, 2, le16(3));
    header.replace(0x1C, 2, le16(0xFFFE));
    // Sector sizes are powers of two: 2^9 = 512 bytes, and 2^6 = 64 for the small sectors.
    header.replace(0x1E, 2, le16(9));
    header.replace(0x20, 2, le16(6));
    header.replace(0x2C, 4, le32(1));
    header.replace(0x30, 4, le32(1));
    header.replace(0x38, 4, le32(4096));
    header.replace(0x3C, 4, le32(0xFFFFFFFE));
    header.replace(0x44, 4, le32(0xFFFFFFFE));
    header.replace(0x4C, 4, le32(0));
    for (int i = 1; i < 109; ++i)
        header.replace(0x4C + 4 * i, 4, le32(0xFFFFFFFF));

    QByteArray table;
    table += le32(0xFFFFFFFD) + le32(0xFFFFFFFE);
    // Stream sector s is sector s + 2 of the file, so its successor is s + 3. For 4096 bytes,
    // sectors 2 to 8 each point to the next and 9 ends the chain. The single table sector has 128
    // entries, which leaves room for 126 stream sectors.
    for (quint32 s = 0; s < streamSectors; ++s)
        table += le32(s + 1 < streamSectors ? s + 3 : 0xFFFFFFFE);
    while (table.size() < 512)
        table += le32(0xFFFFFFFF);

    // Four entries of 128 bytes fill exactly one sector. The size is that of the stream before it
    // is padded to whole sectors.
    QByteArray directory = entry(QStringLiteral("Root Entry"), 5, 0xFFFFFFFE, 0) +
                           entry(QStringLiteral("Workbook"), 2, 2, quint32(workbookStream.size())) +
                           entry({}, 0, 0, 0) + entry({}, 0, 0, 0);
    QByteArray stream = workbookStream;
    stream.append(int(streamSectors * 512 - stream.size()), '\0');
    return header + table.left(512) + directory + stream;
}

QByteArray formula(int row, int column, int xf, const QByteArray &result)
{
    // The result must be exactly 8 bytes, or the fields behind it shift. It need not agree with
    // the formula =1 that follows.
    QByteArray data = le16(quint16(row)) + le16(quint16(column)) + le16(quint16(xf)) + result;
    data += le16(0) + QByteArray(4, '\0');           // flags, cache
    data += le16(3) + QByteArray("\x1E\x01\x00", 3); // the formula itself: =1
    return biffRecord(0x0006, data);
}

QByteArray special(quint8 kind, quint8 value)
{
    QByteArray bytes(8, '\0');
    bytes[0] = char(kind);
    bytes[2] = char(value);
    // As a float these top bytes would make a NaN, so no finite number can be mistaken for a
    // special result.
    bytes[6] = bytes[7] = '\xFF';
    return bytes;
}

QByteArray chars(const QString &text, bool wide)
{
    // The count is in 16-bit units, not bytes: two wide characters take 3 + 4 bytes. Narrow text
    // keeps only the low byte of each unit.
    QByteArray bytes = le16(quint16(text.size())) + QByteArray(1, wide ? '\x01' : '\0');
    for (QChar c : text)
        bytes += wide ? le16(c.unicode()) : QByteArray(1, char(c.unicode()));
    return bytes;
}

QByteArray xf(quint16 format)
{
    QByteArray data = le16(0) + le16(format);
    data.append(16, '\0');
    return biffRecord(0x00E0, data);
}
