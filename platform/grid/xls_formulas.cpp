/*
 * Recovers the stored results of formula cells from the raw bytes of an .xls file and hands them
 * to a SheetBuilder. CompoundFile follows sector chains to assemble the Workbook stream in memory,
 * and Records then walks that stream twice: through the workbook globals, and from the chosen
 * sheet's offset on. The globals have to be read first, since they give that offset and the
 * formats by which a number becomes a date. Damage found on the way is reported through the
 * builder, not through a return value.
 */
#include "xls_formulas.h"

#include <QString>

#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>

namespace mireva {

namespace {

// Ends a chain in a sector table. Any other entry is taken as the number of the next sector and
// has to pass the bounds check in chain().
constexpr quint32 kEndOfChain = 0xFFFFFFFE;

// Little-endian whatever the host: the bytes 34 12 give 0x1234. The caller has checked that at and
// at + 1 lie inside b. The quint8 casts keep a byte above 0x7F from spreading its sign into the
// upper half.
quint16 u16(const QByteArray &b, qint64 at)
{
    return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8);
}

quint32 u32(const QByteArray &b, qint64 at)
{
    return quint32(u16(b, at)) | quint32(u16(b, at + 2)) << 16;
}

// The streams of a compound document (the container of an .xls file), read within its bounds.
class CompoundFile {
public:
    explicit CompoundFile(const QByteArray &file) : m_file(file) {}

    // False when the header or the sector tables are damaged.
    bool open()
    {
        if (m_file.size() < 512 || !m_file.startsWith(QByteArrayLiteral("\xD0\xCF\x11\xE0")))
            return false;
        // Sizes are stored as powers of two: 9 gives sectors of 512 bytes, 12 gives 4096, and the
        // mini shift of 6 gives units of 64. Refusing other values also keeps the shift below
        // within the range of an int.
        const int shift = u16(m_file, 0x1E);
        m_miniShift = u16(m_file, 0x20);
        if ((shift != 9 && shift != 12) || m_miniShift != 6)
            return false;
        m_sectorSize = 1 << shift;
        // The header takes the room of one sector, so 5120 bytes with 512-byte sectors hold (5120
        // - 512) / 512 = 9. A partial sector at the end is not counted, so each number below
        // m_sectorCount can be read whole.
        m_sectorCount = (m_file.size() - m_sectorSize) / m_sectorSize;
        m_miniCutoff = u32(m_file, 0x38);

        // The sectors of the allocation table: 109 in the header, the rest in a chain.
        std::vector<quint32> tableSectors;
        const quint32 tableCount = u32(m_file, 0x2C);
        // A table cannot take more sectors than the file has; this also bounds the vectors filled
        // below.
        if (tableCount > m_sectorCount)
            return false;
        for (int i = 0; i < 109 && tableSectors.size() < tableCount; ++i)
            tableSectors.push_back(u32(m_file, 0x4C + 4 * i));
        quint32 next = u32(m_file, 0x44);
        for (qint64 hops = 0; tableSectors.size() < tableCount; ++hops) {
            // A sound chain visits a sector once, so more hops than sectors means that the chain
            // runs in a circle.
            if (next >= m_sectorCount || hops > m_sectorCount)
                return false;
            const qint64 at = sectorOffset(next);
            // The last entry of such a sector links to the next one: of the 128 entries in 512
            // bytes, 127 are table sectors and the one at byte 508 is the link.
            const int perSector = m_sectorSize / 4 - 1;
            for (int i = 0; i < perSector && tableSectors.size() < tableCount; ++i)
                tableSectors.push_back(u32(m_file, at + 4 * i));
            next = u32(m_file, at + 4 * perSector);
        }
        for (quint32 sector : tableSectors) {
            if (sector >= m_sectorCount)
                return false;
            const qint64 at = sectorOffset(sector);
            // The entries are joined in table order, so that m_table[n] is the sector that follows
            // sector n.
            for (int i = 0; i < m_sectorSize / 4; ++i)
                m_table.push_back(u32(m_file, at + 4 * i));
        }

        // Needs m_table complete. A size of -1 reads the chain up to its end marker, because no
        // length is known for the directory.
        const std::optional<QByteArray> directory = chain(m_table, u32(m_file, 0x30), -1, false);
        if (!directory)
            return false;
        m_directory = *directory;
        if (m_directory.size() < 128)
            return false;
        // The mini stream is the root entry's stream; its table is a chain of its own.
        const std::optional<QByteArray> miniTable = chain(m_table, u32(m_file, 0x3C), -1, false);
        // Read from ordinary sectors even when it is shorter than m_miniCutoff, since it is itself
        // the container of the mini units.
        const std::optional<QByteArray> miniStream =
            chain(m_table, u32(m_directory, 0x74), u32(m_directory, 0x78), false);
        if (!miniTable || !miniStream)
            return false;
        for (qint64 i = 0; i + 4 <= miniTable->size(); i += 4)
            m_miniTable.push_back(u32(*miniTable, i));
        m_miniStream = *miniStream;
        return true;
    }

    // The stream of that name; nothing when there is none, or (damaged set) when its chain is
    // damaged.
    std::optional<QByteArray> stream(const QString &name, bool &damaged) const
    {
        damaged = false;
        for (qint64 at = 0; at + 128 <= m_directory.size(); at += 128) {
            // An entry has 128 bytes: the UTF-16 name first, its length in bytes at 0x40, its type
            // at 0x42, where 2 is a stream. The length counts the closing zero, so "Workbook" has
            // 18 and 18 / 2 - 1 = 8 characters. The limit of 64 keeps the read inside the name's
            // field.
            const int nameBytes = u16(m_directory, at + 0x40);
            if (m_directory[at + 0x42] != 2 || nameBytes < 2 || nameBytes > 64)
                continue;
            const QString entry =
                QString::fromUtf16(reinterpret_cast<const char16_t *>(m_directory.constData() + at),
                                   nameBytes / 2 - 1);
            if (entry.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            const quint32 size = u32(m_directory, at + 0x78);
            // Small streams live in the mini stream: with a cutoff of 4096, one of 4095 bytes is
            // read through m_miniTable and one of 4096 through m_table.
            std::optional<QByteArray> bytes =
                chain(size < m_miniCutoff ? m_miniTable : m_table, u32(m_directory, at + 0x74),
                      size, size < m_miniCutoff);
            damaged = !bytes;
            return bytes;
        }
        return std::nullopt;
    }

private:
    // Sector 0 begins right after the header's sector, at byte 512 or 4096. Callers compare the
    // number with m_sectorCount before they come here.
    qint64 sectorOffset(quint32 sector) const { return qint64(sector + 1) * m_sectorSize; }

    // The bytes of a sector chain, cut to size when size is not -1.
    std::optional<QByteArray> chain(const std::vector<quint32> &table, quint32 first, qint64 size,
                                    bool mini) const
    {
        const int unit = mini ? 1 << m_miniShift : m_sectorSize;
        const qint64 units = mini ? m_miniStream.size() / unit : m_sectorCount;
        // Refuses a declared size that the whole container could not fill before a byte is copied;
        // -1 passes.
        if (size > units * unit)
            return std::nullopt;
        QByteArray bytes;
        quint32 sector = first;
        for (qint64 hops = 0; sector != kEndOfChain; ++hops) {
            // The table may cover fewer sectors than the file holds, so both bounds are needed.
            // The hop count stops a chain that comes back to itself.
            if (sector >= units || sector >= table.size() || hops >= units)
                return std::nullopt;
            if (mini)
                bytes.append(m_miniStream.constData() + qint64(sector) * unit, unit);
            else
                bytes.append(m_file.constData() + sectorOffset(sector), unit);
            // Links past the wanted size are not followed. A size of 700 takes two sectors of 512
            // and is cut from 1024 to 700 below.
            if (size >= 0 && bytes.size() >= size)
                break;
            sector = table[sector];
        }
        if (size >= 0) {
            if (bytes.size() < size)
                return std::nullopt;
            bytes.truncate(size);
        }
        return bytes;
    }

    // Not a copy: the file's bytes have to outlive this object.
    const QByteArray &m_file;
    int m_sectorSize = 512;
    int m_miniShift = 6;
    qint64 m_sectorCount = 0;
    quint32 m_miniCutoff = 4096;
    std::vector<quint32> m_table;
    std::vector<quint32> m_miniTable;
    QByteArray m_directory;
    QByteArray m_miniStream;
};

// Refers to a record's data by position in the stream, without copying it.
struct Record {
    quint16 type = 0;
    qint64 at = 0; // of the data
    int size = 0;
};

// The records of a BIFF stream from a position on.
class Records {
public:
    Records(const QByteArray &stream, qint64 from) : m_stream(stream), m_next(from) {}

    // False at the end of the stream, or when a record runs past it (damaged set then).
    bool next(Record &record)
    {
        // A record starts with two bytes of type and two of size. Fewer than four bytes left count
        // as the end of the stream, not as damage.
        if (m_next + 4 > m_stream.size())
            return false;
        record.type = u16(m_stream, m_next);
        record.size = u16(m_stream, m_next + 2);
        record.at = m_next + 4;
        if (record.at + record.size > m_stream.size()) {
            damaged = true;
            return false;
        }
        m_next = record.at + record.size;
        return true;
    }
    // Looks without moving on, so that readChars() takes a CONTINUE record only when it comes next
    // and leaves any other record to the caller's loop.
    bool peekType(quint16 type) const
    {
        return m_next + 4 <= m_stream.size() && u16(m_stream, m_next) == type;
    }

    bool damaged = false;

private:
    const QByteArray &m_stream;
    qint64 m_next;
};

enum : quint16 {
    kFormula = 0x0006,
    kEof = 0x000A,
    kDateMode = 0x0022,
    kContinue = 0x003C,
    kBoundSheet = 0x0085,
    kXf = 0x00E0,
    kString = 0x0207,
    kFormat = 0x041E,
    kBof = 0x0809,
};

// A unicode string of `count` characters from the record data, carried on into CONTINUE
// records, each of which starts again with its own flags byte.
std::optional<QString> readChars(const QByteArray &stream, Records &records, qint64 at, qint64 end,
                                 int count, int maxLength)
{
    // Gives nothing when the text is too long or its data ends early. The records object has to
    // stand just behind the record that holds `at`, because the continuation is taken from there,
    // and the caller's loop then goes on after it.
    if (count > maxLength)
        return std::nullopt;
    if (count == 0)
        return QString();
    QString text;
    text.reserve(count);
    if (at >= end)
        return std::nullopt;
    // Bit 0 of the flags tells two-byte characters from one-byte ones.
    bool wide = quint8(stream[at++]) & 1;
    while (text.size() < count) {
        // Ten one-byte characters with room for six in the record take the other four from the
        // next one, which may switch to two-byte characters at that point.
        if (at >= end) {
            Record more;
            if (!records.peekType(kContinue) || !records.next(more) || more.size < 1)
                return std::nullopt;
            at = more.at;
            end = more.at + more.size;
            wide = quint8(stream[at++]) & 1;
            continue;
        }
        if (wide) {
            // A two-byte character is not put together across two records; such data is refused.
            if (at + 2 > end)
                return std::nullopt;
            text += QChar(u16(stream, at));
            at += 2;
        } else {
            // A single byte is the low half of a UTF-16 unit, so 0xE9 becomes U+00E9.
            text += QChar(quint8(stream[at++]));
        }
    }
    return text;
}

QString errorText(int code)
{
    switch (code) {
    case 0x00:
        return QStringLiteral("#NULL!");
    case 0x07:
        return QStringLiteral("#DIV/0!");
    case 0x0F:
        return QStringLiteral("#VALUE!");
    case 0x17:
        return QStringLiteral("#REF!");
    case 0x1D:
        return QStringLiteral("#NAME?");
    case 0x24:
        return QStringLiteral("#NUM!");
    default:
        // Any code without a case of its own ends here.
        return QStringLiteral("#N/A");
    }
}

} // namespace

void addXlsFormulaResults(const QByteArray &file, int sheetNumber, SheetBuilder &builder)
{
    CompoundFile compound(file);
    if (!compound.open()) {
        builder.fail(WorkbookError::Unreadable, QStringLiteral("damaged compound document"));
        return;
    }
    bool damaged = false;
    const std::optional<QByteArray> found = compound.stream(QStringLiteral("Workbook"), damaged);
    if (damaged) {
        builder.fail(WorkbookError::Unreadable, QStringLiteral("damaged Workbook stream"));
        return;
    }
    if (!found)
        return; // an older format, whose formulas stay unread
    const QByteArray &stream = *found;
    const int maxLength = builder.limits().maxTextLength;

    // The workbook globals: the date system, the cell formats and where each sheet starts.
    Records globals(stream, 0);
    Record record;
    // The stream has to open with a BOF record of version 0x0600, which is BIFF8; otherwise
    // nothing is added and nothing fails.
    if (!globals.next(record) || record.type != kBof || record.size < 2 ||
        u16(stream, record.at) != 0x0600)
        return;
    bool date1904 = false;
    std::unordered_map<int, NumberFormatKind> customFormats;
    std::vector<int> cellFormats;
    std::vector<quint32> sheetStarts;
    while (globals.next(record) && record.type != kEof) {
        if (record.type == kDateMode && record.size >= 2) {
            date1904 = u16(stream, record.at) == 1;
        } else if (record.type == kXf && record.size >= 4) {
            // Formulas name their format by its position in this list, so entries are only
            // appended. Those beyond maxStyles are left out, and formatKind() treats their indices
            // as Plain.
            if (cellFormats.size() < std::size_t(builder.limits().maxStyles))
                cellFormats.push_back(u16(stream, record.at + 2));
        } else if (record.type == kFormat && record.size >= 5) {
            // The id is at 0, the character count at 2, the flags and characters from 4 on. A code
            // that cannot be read is skipped, and its id then goes to builtInFormatKind(). The
            // record itself keeps its position while readChars() moves globals on.
            const std::optional<QString> code =
                readChars(stream, globals, record.at + 4, record.at + record.size,
                          u16(stream, record.at + 2), maxLength);
            if (code && customFormats.size() < std::size_t(builder.limits().maxStyles))
                customFormats[u16(stream, record.at)] = formatCodeKind(*code);
        } else if (record.type == kBoundSheet && record.size >= 4) {
            // Kept in the order of the sheet list, which makes sheet 1 the entry at index 0.
            sheetStarts.push_back(u32(stream, record.at));
        }
    }
    if (sheetNumber < 1 || std::size_t(sheetNumber) > sheetStarts.size())
        return;
    const qint64 start = sheetStarts[std::size_t(sheetNumber - 1)];
    if (start >= stream.size()) {
        builder.fail(WorkbookError::Unreadable, QStringLiteral("sheet lies beyond its stream"));
        return;
    }

    const auto formatKind = [&](int xf) {
        if (xf < 0 || std::size_t(xf) >= cellFormats.size())
            return NumberFormatKind::Plain;
        const int id = cellFormats[std::size_t(xf)];
        const auto it = customFormats.find(id);
        // A format defined in the file wins over the built-in meaning of the same id.
        return it != customFormats.end() ? it->second : builtInFormatKind(id);
    };

    // The sheet's records; embedded charts bring BOF-EOF pairs of their own.
    Records sheet(stream, start);
    // The sheet's own BOF makes this 1, a chart inside it 2, and the chart's EOF 1 again. Cells
    // are taken at 1 only, and the EOF that brings it to 0 ends the sheet.
    int depth = 0;
    int textRow = -1, textColumn = -1; // the formula whose text result comes in a STRING record
    while (!builder.failed() && sheet.next(record)) {
        if (record.type == kBof) {
            ++depth;
        } else if (record.type == kEof) {
            if (--depth <= 0)
                break;
        } else if (depth == 1 && record.type == kFormula && record.size >= 20) {
            // Row, column and cell format take two bytes each, then come the eight bytes of the
            // result.
            const int row = u16(stream, record.at);
            const int column = u16(stream, record.at + 2);
            const int xf = u16(stream, record.at + 4);
            const qint64 value = record.at + 6;
            // Forgets an earlier formula still waiting for its text, so that a later STRING record
            // cannot land in the wrong cell.
            textRow = -1;
            // Read as a double, these two top bytes would make a NaN, which is how the format
            // marks a result that is not a number.
            if (u16(stream, value + 6) != 0xFFFF) {
                double number = 0;
                std::memcpy(&number, stream.constData() + value, sizeof number);
                const NumberFormatKind kind = formatKind(xf);
                const QString date = kind == NumberFormatKind::Plain
                                         ? QString()
                                         : serialDateText(number, date1904, kind);
                // Empty for a plain format and also for a serial without a date, in which case the
                // bare number is kept. In the 1900 system 41183 with a date format gives
                // "2012-10-01".
                if (date.isEmpty())
                    builder.addNumber(row, column, number);
                else
                    builder.addText(row, column, date);
                continue;
            }
            // The first byte tells the kind of result, and byte 2 carries the truth value or error
            // code: 02 00 07 adds "#DIV/0!".
            switch (quint8(stream[value])) {
            case 0: // a text, in the STRING record that follows
                textRow = row;
                textColumn = column;
                break;
            case 1:
                builder.addNumber(row, column, stream[value + 2] ? 1 : 0);
                break;
            case 2:
                builder.addText(row, column, errorText(quint8(stream[value + 2])));
                break;
            default: // an empty text
                break;
            }
        } else if (depth == 1 && record.type == kString && textRow >= 0 && record.size >= 3) {
            // The count is at 0, the flags and characters from 2 on. Other records may stand
            // between the formula and this one, as textRow waits for it.
            const std::optional<QString> text =
                readChars(stream, sheet, record.at + 2, record.at + record.size,
                          u16(stream, record.at), maxLength);
            if (!text) {
                // readChars() gives no reason, so the declared count decides which failure the
                // user hears of.
                builder.fail(u16(stream, record.at) > maxLength ? WorkbookError::TextTooLong
                                                                : WorkbookError::Unreadable,
                             QStringLiteral("formula text cannot be read"));
                return;
            }
            builder.addText(textRow, textColumn, *text);
            // One STRING record answers one formula; another without a new formula is ignored.
            textRow = -1;
        }
    }
    // Records::next() returns false both at the end and at a damaged record, so the loops above
    // stop alike and only these flags tell the two apart.
    if (sheet.damaged || globals.damaged)
        builder.fail(WorkbookError::Unreadable, QStringLiteral("record runs past its stream"));
}

} // namespace mireva
