/*
 * Reads one sheet of an .xlsx package, held in memory, into a SheetBuilder. readXlsxSheet()
 * follows the relationships from the package root to the workbook and from there to the sheet, its
 * shared strings and its styles. Strings and styles are read before the cells, which refer to them
 * by index. PartReader feeds each part to the XML parser in chunks and holds it to the limits on
 * size, depth, attributes and token length. The builder carries the failure: once it has failed,
 * PartReader::next() returns false, so the loops that follow end at once.
 */
#include "xlsx_reader.h"

#include "core/date_text.h"

#include <QDateTime>
#include <QXmlStreamReader>

#include <zip.h>

#include <array>
#include <charconv>
#include <cstring>

#include <unordered_map>

namespace mireva {

namespace {

// Also the allowance that refill() grants on top of the token limit.
constexpr zip_uint64_t kChunkBytes = 64 * 1024;
constexpr int kMaxRelationships = 10000;

// The zip archive over the workbook's bytes, read in place.
class Archive {
public:
    explicit Archive(const QByteArray &bytes)
    {
        zip_error_t error;
        zip_error_init(&error);
        // The 0 tells libzip not to take over the buffer. It is neither copied nor freed, so the
        // bytes have to outlive the archive.
        zip_source_t *source =
            zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
        if (source) {
            m_zip = zip_open_from_source(source, ZIP_RDONLY, &error);
            // Once opened, the archive owns the source; when the open fails, it is still ours to
            // free.
            if (!m_zip)
                zip_source_free(source);
        }
        zip_error_fini(&error);
    }
    ~Archive()
    {
        if (m_zip)
            zip_discard(m_zip);
    }
    // A copy would discard the same archive twice.
    Archive(const Archive &) = delete;
    Archive &operator=(const Archive &) = delete;

    zip_t *zip() const { return m_zip; }
    // The entry of a part name (compared without case, as the package format does); -1 if none.
    zip_int64_t find(const QString &name) const
    {
        // Needs an open archive, so readXlsxSheet() checks zip() before it reads any part.
        return zip_name_locate(m_zip, name.toUtf8().constData(), ZIP_FL_NOCASE);
    }

private:
    zip_t *m_zip = nullptr;
};

// One XML part, unpacked and parsed piece by piece, never more than the part limit in all.
class PartReader {
public:
    PartReader(const Archive &archive, const QString &name, SheetBuilder &builder, bool required)
        : m_name(name), m_builder(builder)
    {
        const zip_int64_t index = archive.find(name);
        // Without an open file next() returns false at once, so a part that is not required and
        // not there reads as an empty one, without a failure.
        if (index < 0) {
            if (required)
                builder.fail(WorkbookError::Unreadable, name + QStringLiteral(" is missing"));
            return;
        }
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive.zip(), zip_uint64_t(index), 0, &stat) != 0) {
            builder.fail(WorkbookError::Unreadable, name + QStringLiteral(" cannot be read"));
            return;
        }
        // An early refusal by the declared size alone. That size may be absent or wrong, so
        // refill() counts the bytes really unpacked as well.
        if ((stat.valid & ZIP_STAT_SIZE) &&
            stat.size > zip_uint64_t(builder.limits().maxPartBytes)) {
            builder.fail(WorkbookError::TooLarge,
                         name + QStringLiteral(" declares %1 bytes").arg(stat.size));
            return;
        }
        m_file = zip_fopen_index(archive.zip(), zip_uint64_t(index), 0);
        if (!m_file)
            builder.fail(WorkbookError::Unreadable, name + QStringLiteral(" cannot be unpacked"));
    }
    ~PartReader()
    {
        if (m_file)
            zip_fclose(m_file);
    }
    PartReader(const PartReader &) = delete;
    PartReader &operator=(const PartReader &) = delete;

    // Moves to the next token; false at the end of the part or on a failure (then recorded in
    // the builder).
    bool next()
    {
        if (!m_file || m_builder.failed())
            return false;
        // Goes round again only after a refill, when the parser ran out of bytes in the middle of
        // a token.
        for (;;) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::EndDocument)
                return false;
            const WorkbookLimits &limits = m_builder.limits();
            if (token == QXmlStreamReader::StartElement) {
                // Counts the elements open at this point; the end tag takes its element off again
                // below.
                if (++m_depth > limits.maxXmlDepth) {
                    m_builder.fail(WorkbookError::TooLarge,
                                   m_name + QStringLiteral(" nests elements more than %1 deep")
                                                .arg(limits.maxXmlDepth));
                    return false;
                }
                if (xml.attributes().size() > limits.maxXmlAttributes) {
                    m_builder.fail(WorkbookError::TooLarge,
                                   m_name + QStringLiteral(" has an element of more than %1 "
                                                           "attributes")
                                                .arg(limits.maxXmlAttributes));
                    return false;
                }
            }
            if (token == QXmlStreamReader::EndElement)
                --m_depth;
            if (token != QXmlStreamReader::Invalid) {
                // A whole token has come out, so the count of bytes spent on one token starts
                // afresh.
                m_unread = 0;
                // True only until the next token. If the part grows too long right after such a
                // start tag, what is being read is the cell's own text.
                m_inText = token == QXmlStreamReader::StartElement &&
                           (xml.name() == u"t" || xml.name() == u"v");
                return true;
            }
            // Qt's reader reports missing data as an error it can recover from: after addData() it
            // carries on. Once m_end is set, the same error means that the part stops short, and
            // it is reported as a failure.
            if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError && !m_end) {
                if (!refill())
                    return false;
                continue;
            }
            m_builder.fail(WorkbookError::Unreadable,
                           m_name + QStringLiteral(": ") + xml.errorString());
            return false;
        }
    }

    // Compares the local name, so "x:row" and "row" are the same element whatever prefix the
    // writing program chose.
    bool isStart(QStringView name) const { return xml.isStartElement() && xml.name() == name; }
    bool isEnd(QStringView name) const { return xml.isEndElement() && xml.name() == name; }
    QString attribute(const char *name) const
    {
        // Gives an empty string for an attribute that is not there.
        return xml.attributes().value(QLatin1StringView(name)).toString();
    }

    // Open to callers for looking at the current token. They move on through next() only, since a
    // direct readNext() would bypass the limits.
    QXmlStreamReader xml;

private:
    bool refill()
    {
        m_buffer.resize(qsizetype(kChunkBytes));
        const zip_int64_t n = zip_fread(m_file, m_buffer.data(), kChunkBytes);
        if (n < 0) {
            m_builder.fail(WorkbookError::Unreadable, m_name + QStringLiteral(" is damaged"));
            return false;
        }
        // The true return sends next() back to the parser once more, whose error then counts as
        // final because m_end is set.
        if (n == 0) {
            m_end = true;
            return true;
        }
        m_read += n;
        // Bytes fed since the last token: the one being read grows with them.
        m_unread += n;
        // The extra chunk is there because a token may end early in a chunk whose remaining bytes
        // belong to others. With the defaults the failure comes above 262144 + 65536 = 327680
        // bytes.
        if (m_unread > m_builder.limits().maxXmlTokenBytes + qint64(kChunkBytes)) {
            // Inside a cell's text or value, it is that text.
            m_builder.fail(m_inText ? WorkbookError::TextTooLong : WorkbookError::TooLarge,
                           m_name + QStringLiteral(" has an XML token of more than %1 bytes")
                                        .arg(m_builder.limits().maxXmlTokenBytes));
            return false;
        }
        if (m_read > m_builder.limits().maxPartBytes) {
            m_builder.fail(WorkbookError::TooLarge,
                           m_name + QStringLiteral(" unpacks to more than %1 bytes")
                                        .arg(m_builder.limits().maxPartBytes));
            return false;
        }
        // Passes on only the n bytes read; the rest of the buffer may be left from an earlier
        // chunk.
        xml.addData(m_buffer.left(qsizetype(n)));
        return true;
    }

    QString m_name;
    // Shared with the caller: a failure recorded here also stops other readers that use the same
    // builder.
    SheetBuilder &m_builder;
    zip_file_t *m_file = nullptr;
    QByteArray m_buffer;
    qint64 m_read = 0;
    qint64 m_unread = 0;
    int m_depth = 0;
    bool m_inText = false; // the last token began a text or value element
    bool m_end = false;
};

// Appends the characters of the current token, within the text limit.
bool appendText(const PartReader &part, QString &text, SheetBuilder &builder)
{
    const QStringView chars = part.xml.text();
    // One text may arrive in several tokens, so the limit applies to the sum, and it is checked
    // before the text grows.
    if (text.size() + chars.size() > builder.limits().maxTextLength) {
        builder.fail(
            WorkbookError::TextTooLong,
            QStringLiteral("text of more than %1 characters").arg(builder.limits().maxTextLength));
        return false;
    }
    text += chars;
    return true;
}

int hexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    const QChar l = c.toLower();
    if (l >= u'a' && l <= u'f')
        return l.unicode() - u'a' + 10;
    // Tells the caller that the character is no hexadecimal digit; 0 would be a valid one.
    return -1;
}

// The format's escapes of characters XML cannot carry: "_x000D_" is a carriage return.
QString decodeEscapes(const QString &text)
{
    if (!text.contains(QLatin1StringView("_x")))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An escape takes seven characters, and the test of i + 6 against the size keeps the look
        // ahead inside the text. Anything that only resembles an escape is copied as it stands.
        if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
            int code = 0;
            bool hex = true;
            for (int k = 2; k < 6 && hex; ++k) {
                const int d = hexDigit(text[i + k]);
                hex = d >= 0;
                // A -1 spoils the code, but hex is false by then and the code is dropped.
                code = code * 16 + d;
            }
            if (hex) {
                out += QChar(char16_t(code));
                // With the loop's own step this passes all seven characters, so "a_x0041_b"
                // becomes "aAb". Decoded characters are not looked at again: "_x005F_x000D_" gives
                // the literal text "_x000D_".
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

struct Relationship {
    QString id, type, target;
};

// The folder of a part, with its trailing slash: "xl/workbook.xml" -> "xl/".
QString folderOf(const QString &part)
{
    // Without a slash lastIndexOf() gives -1, so the folder is empty, which stands for the package
    // root.
    return part.left(part.lastIndexOf(u'/') + 1);
}

QString relationshipsOf(const QString &part)
{
    // "xl/workbook.xml" has its relationships in "xl/_rels/workbook.xml.rels".
    return folderOf(part) + QStringLiteral("_rels/") + part.mid(part.lastIndexOf(u'/') + 1) +
           QStringLiteral(".rels");
}

// A relationship target as a part name: absolute from the package root, or relative to the
// folder of its source; "." and ".." are resolved and never climb above the root.
QString resolveTarget(const QString &sourceFolder, const QString &target)
{
    // From "xl/", the target "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml",
    // "/xl/styles.xml" gives "xl/styles.xml", and "../../a.xml" gives "a.xml", since the second
    // ".." finds nothing left to remove.
    const QString path = target.startsWith(u'/') ? target.mid(1) : sourceFolder + target;
    QStringList parts;
    for (const QString &piece : path.split(u'/', Qt::SkipEmptyParts)) {
        if (piece == u"..") {
            if (!parts.isEmpty())
                parts.removeLast();
        } else if (piece != u".") {
            parts << piece;
        }
    }
    return parts.join(u'/');
}

std::vector<Relationship> readRelationships(const Archive &archive, const QString &name,
                                            SheetBuilder &builder)
{
    std::vector<Relationship> relationships;
    // Not required: a package without this part gives an empty list, and readXlsxSheet() falls
    // back on the usual part names.
    PartReader part(archive, name, builder, false);
    while (part.next()) {
        if (!part.isStart(u"Relationship"))
            continue;
        // Bounds the list, which grows by three strings with each element.
        if (relationships.size() >= std::size_t(kMaxRelationships)) {
            builder.fail(WorkbookError::TooLarge, name + QStringLiteral(" has too many entries"));
            break;
        }
        relationships.push_back(
            {part.attribute("Id"), part.attribute("Type"), part.attribute("Target")});
    }
    return relationships;
}

const Relationship *findByType(const std::vector<Relationship> &relationships, QStringView kind)
{
    for (const Relationship &r : relationships)
        if (r.type.endsWith(kind))
            return &r;
    return nullptr;
}

// What readXlsxSheet() needs from the workbook part. The flag found is apart from
// sheetRelationship because a sheet can be listed without a usable id.
struct WorkbookInfo {
    bool date1904 = false;
    bool found = false;
    QString sheetRelationship;
};

WorkbookInfo readWorkbook(const Archive &archive, const QString &name, int sheetNumber,
                          SheetBuilder &builder)
{
    WorkbookInfo info;
    PartReader part(archive, name, builder, true);
    int sheets = 0;
    while (part.next()) {
        if (part.isStart(u"workbookPr")) {
            const QString value = part.attribute("date1904");
            // A missing attribute is an empty string and so means the 1900 system.
            info.date1904 = value == u"1" || value == u"true";
        } else if (part.isStart(u"sheet") && ++sheets == sheetNumber) {
            // Sheets are counted from 1 in the order of the workbook, so a number of 0 or less
            // matches none and leaves this false.
            info.found = true;
            // The id wanted is the one in a namespace, usually written r:id. The prefix is up to
            // the writing program, so the test is for any namespace and not for "r".
            for (const QXmlStreamAttribute &a : part.xml.attributes())
                if (a.name() == u"id" && !a.namespaceUri().isEmpty())
                    info.sheetRelationship = a.value().toString();
        }
    }
    return info;
}

// The shared strings, as the indices the builder holds them at.
std::vector<qint64> readSharedStrings(const Archive &archive, const QString &name,
                                      SheetBuilder &builder)
{
    // A cell names its string by position, so each si element adds one entry here, even one
    // without text; skipping it would shift all later strings.
    std::vector<qint64> strings;
    PartReader part(archive, name, builder, false);
    QString current;
    bool inItem = false, inText = false;
    // Counts the open rPh elements. They hold reading aids for the characters, whose t elements do
    // not belong to the cell's text.
    int phonetic = 0;
    while (part.next()) {
        if (part.xml.isCharacters()) {
            // Text in several formatted runs is joined: runs "ab" and "cd" give "abcd", because
            // current is cleared only when an item starts.
            if (inText && !appendText(part, current, builder))
                break;
        } else if (part.isStart(u"si")) {
            inItem = true;
            current.clear();
        } else if (part.isStart(u"rPh")) {
            ++phonetic;
        } else if (part.isEnd(u"rPh")) {
            --phonetic;
        } else if (part.isStart(u"t")) {
            inText = inItem && phonetic == 0;
        } else if (part.isEnd(u"t")) {
            inText = false;
        } else if (part.isEnd(u"si")) {
            if (qint64(strings.size()) >= builder.limits().maxSharedStrings) {
                builder.fail(WorkbookError::TooLarge, QStringLiteral("too many shared strings"));
                break;
            }
            // Decoded only when the item is complete, since an escape can be split between two
            // tokens.
            const qint64 held = builder.holdText(decodeEscapes(current));
            // The builder has failed already, with its reason recorded.
            if (held < 0)
                break;
            strings.push_back(held);
            inItem = false;
        }
    }
    return strings;
}

// The number format kind of each cell format, by its index.
std::vector<NumberFormatKind> readStyles(const Archive &archive, const QString &name,
                                         SheetBuilder &builder)
{
    std::unordered_map<int, NumberFormatKind> custom;
    std::vector<int> formatIds;
    PartReader part(archive, name, builder, false);
    // Other lists of the styles part hold xf elements too, but a cell's style index counts only
    // those inside cellXfs.
    bool inCellFormats = false;
    while (part.next()) {
        if (part.isStart(u"numFmt")) {
            // Formats beyond the limit are left out without a failure: their ids are then looked
            // up as built-in ones.
            if (custom.size() < std::size_t(builder.limits().maxStyles))
                custom[part.attribute("numFmtId").toInt()] =
                    formatCodeKind(part.attribute("formatCode"));
        } else if (part.isStart(u"cellXfs")) {
            inCellFormats = true;
        } else if (part.isEnd(u"cellXfs")) {
            inCellFormats = false;
        } else if (inCellFormats && part.isStart(u"xf")) {
            // Appended in order, since the position is what a cell's s attribute gives. Cells that
            // point beyond the limit are shown as plain numbers.
            if (formatIds.size() < std::size_t(builder.limits().maxStyles))
                formatIds.push_back(part.attribute("numFmtId").toInt());
        }
    }
    std::vector<NumberFormatKind> kinds;
    kinds.reserve(formatIds.size());
    // The ids are turned into kinds only after the whole part is read, so the order in which
    // formats and cell formats appear does not matter.
    for (int id : formatIds) {
        const auto it = custom.find(id);
        kinds.push_back(it != custom.end() ? it->second : builtInFormatKind(id));
    }
    return kinds;
}

// A cell reference "AB12": the column from its letters, the row from its digits.
bool parseReference(QStringView ref, int &row, int &column)
{
    qsizetype i = 0;
    qint64 col = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i) {
        const char16_t c = ref[i].toUpper().unicode();
        // At most three letters are taken, which keeps the column small. isLetter() also accepts
        // letters outside A to Z, hence the range test.
        if (c < u'A' || c > u'Z' || i >= 3)
            return false;
        // Letters count as digits from 1 to 26: "AB" gives 1 * 26 + 2 = 28, which is column 27
        // counted from 0.
        col = col * 26 + (c - u'A' + 1);
    }
    qint64 r = 0;
    const qsizetype digitsFrom = i;
    for (; i < ref.size(); ++i) {
        // Seven digits are enough for the format's last row, 1048576, and cannot overflow. Whether
        // the cell lies within the limits is for the builder to decide.
        if (!ref[i].isDigit() || i - digitsFrom >= 7)
            return false;
        r = r * 10 + ref[i].digitValue();
    }
    // Refuses "12", "AB" and "A0". The outputs are written only after this, so a refused reference
    // leaves them as they were.
    if (col == 0 || r == 0)
        return false;
    row = int(r - 1);
    column = int(col - 1);
    return true;
}

// The kinds of value a cell's type attribute gives; any other type is a number.
enum class CellType { Number, Shared, Inline, Text, Date, Boolean };

CellType cellType(QStringView type)
{
    if (type == u"s")
        return CellType::Shared;
    if (type == u"inlineStr")
        return CellType::Inline;
    // An error cell carries its code as text, such as "#N/A", and is kept that way.
    if (type == u"str" || type == u"e")
        return CellType::Text;
    if (type == u"d")
        return CellType::Date;
    if (type == u"b")
        return CellType::Boolean;
    return CellType::Number;
}

// A value's number as QString::toDouble() reads it, the plain forms ("-12.5", "4.1E-3") read
// directly.
double valueNumber(QStringView text, bool *ok)
{
    char chars[40];
    qsizetype i = 0, n = text.size();
    // Moves i over a run of digits and tells whether there was at least one.
    const auto digits = [&] {
        const qsizetype from = i;
        while (i < n && text[i] >= u'0' && text[i] <= u'9')
            ++i;
        return i > from;
    };
    bool plain = n < qsizetype(sizeof chars);
    if (plain && i < n && text[i] == u'-')
        ++i;
    plain = plain && digits();
    if (plain && i < n && text[i] == u'.') {
        ++i;
        plain = digits();
    }
    if (plain && i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < n && (text[i] == u'-' || text[i] == u'+'))
            ++i;
        plain = digits();
    }
    // Nothing may follow the number. Only ASCII characters got this far, so narrowing them to char
    // loses nothing.
    if (plain && i == n) {
        for (qsizetype k = 0; k < n; ++k)
            chars[k] = char(text[k].unicode());
        double number = 0;
        const std::from_chars_result end = std::from_chars(chars, chars + n, number);
        if (end.ec == std::errc() && end.ptr == chars + n) {
            *ok = true;
            return number;
        }
    }
    return text.toDouble(ok);
}

// One object serves all cells of the sheet, so readCells() has to set each field again at every c
// element, or a cell would show what the one before it held.
struct CellRead {
    int row = 0, column = 0;
    // -1 stands for a cell without a style and makes it a plain number.
    int style = -1;
    CellType type = CellType::Number;
    QString value, inlineText; // kept from cell to cell, for their room
};

// The dates cells showed lately, so that cells of one date hold one text: a sheet's rows come
// in the order of their dates, a few dates apart.
class RecentDates {
public:
    // The held text of the date, or -1.
    qint64 find(double serial, NumberFormatKind kind) const
    {
        const Entry &e = m_entries[slot(serial)];
        // The slot alone proves nothing, since different serials can share one. The kind is
        // compared too, because the same serial gives one text as a date and another as a time of
        // day.
        return e.text >= 0 && e.kind == kind && e.serial == serial ? e.text : -1;
    }
    void add(double serial, NumberFormatKind kind, qint64 text)
    {
        // Replaces whatever held the slot. A date pushed out is only formatted and held again when
        // it comes back.
        m_entries[slot(serial)] = {serial, kind, text};
    }

private:
    struct Entry {
        double serial = 0;
        NumberFormatKind kind = NumberFormatKind::Plain;
        qint64 text = -1;
    };
    static std::size_t slot(double serial)
    {
        quint64 bits;
        std::memcpy(&bits, &serial, sizeof bits);
        // The multiplication lets all bits of the serial act on the top of the product, and the
        // shift by 58 leaves six bits, 0 to 63. It has to change together with the 64 entries
        // below.
        return std::size_t((bits * 0x9E3779B97F4A7C15ULL) >> 58);
    }
    std::array<Entry, 64> m_entries;
};

void addCell(const CellRead &cell, const std::vector<qint64> &strings,
             const std::vector<NumberFormatKind> &styles, bool date1904, RecentDates &recentDates,
             SheetBuilder &builder)
{
    switch (cell.type) {
    case CellType::Shared: {
        const QStringView value = QStringView(cell.value).trimmed();
        // A cell without a value stays empty; it is no reference to string 0.
        if (value.isEmpty())
            return;
        bool ok = false;
        const qint64 index = value.toLongLong(&ok);
        // With five strings, 0 to 4 are valid; 5 means that the file contradicts itself.
        if (!ok || index < 0 || index >= qint64(strings.size())) {
            builder.fail(WorkbookError::Unreadable,
                         QStringLiteral("no shared string %1").arg(cell.value.left(20)));
            return;
        }
        // Two steps: the cell's number picks an entry of strings, and that entry is the builder's
        // own index of the text.
        builder.addHeldText(cell.row, cell.column, strings[std::size_t(index)]);
        return;
    }
    case CellType::Inline:
        // Inline and formula texts are decoded here, while shared strings were decoded when they
        // were read.
        builder.addText(cell.row, cell.column, decodeEscapes(cell.inlineText));
        return;
    case CellType::Text:
        builder.addText(cell.row, cell.column, decodeEscapes(cell.value));
        return;
    case CellType::Date: {
        QString text = cell.value.trimmed();
        text.replace(u'T', u' ');
        // The first 19 characters are the date and time to the second: "2012-10-01T08:30:00.000Z"
        // becomes "2012-10-01 08:30:00". A value that is no date is added as the text it was.
        const QDateTime dateTime = textToDateTime(text.left(19));
        builder.addText(cell.row, cell.column,
                        dateTime.isValid() ? dateTimeToText(dateTime) : cell.value);
        return;
    }
    case CellType::Number:
    case CellType::Boolean:
        break;
    }
    const QStringView value = QStringView(cell.value).trimmed();
    // Cells that have a style but no value end here and add nothing.
    if (value.isEmpty())
        return;
    bool ok = false;
    const double number = valueNumber(value, &ok);
    if (!ok) {
        builder.fail(WorkbookError::Unreadable,
                     QStringLiteral("not a number: %1").arg(value.left(20)));
        return;
    }
    if (cell.type == CellType::Boolean) {
        builder.addNumber(cell.row, cell.column, number != 0 ? 1 : 0);
        return;
    }
    // A style that is missing or outside the list does not fail the sheet; its number is shown
    // plainly.
    const NumberFormatKind kind = cell.style >= 0 && cell.style < int(styles.size())
                                      ? styles[std::size_t(cell.style)]
                                      : NumberFormatKind::Plain;
    if (kind != NumberFormatKind::Plain) {
        // Found without formatting the date again. date1904 is not part of the key, because it is
        // the same for all cells of a sheet.
        if (const qint64 held = recentDates.find(number, kind); held >= 0) {
            builder.addHeldText(cell.row, cell.column, held);
            return;
        }
        const QString date = serialDateText(number, date1904, kind);
        // A serial that has no date falls through to the end and is added as a number.
        if (!date.isEmpty()) {
            const qint64 text = builder.holdText(date);
            // Remembered only when the builder took both the text and the cell.
            if (text >= 0 && builder.addHeldText(cell.row, cell.column, text))
                recentDates.add(number, kind, text);
            return;
        }
    }
    builder.addNumber(cell.row, cell.column, number);
}

void readCells(const Archive &archive, const QString &name, const std::vector<qint64> &strings,
               const std::vector<NumberFormatKind> &styles, bool date1904, SheetBuilder &builder)
{
    PartReader part(archive, name, builder, true);
    const WorkbookLimits &limits = builder.limits();
    // Both start one before the first position, so that a row or cell without a reference of its
    // own lands at 0.
    int row = -1, lastColumn = -1;
    bool inCell = false, inValue = false, inInline = false, inInlineText = false;
    int phonetic = 0;
    CellRead cell;
    RecentDates recentDates;
    while (part.next()) {
        const QXmlStreamReader &xml = part.xml;
        // Text counts only between the tags that set these flags. White space between elements and
        // the formula in an f element pass by unused.
        if (xml.isCharacters()) {
            if (inValue && !appendText(part, cell.value, builder))
                break;
            if (inInlineText && !appendText(part, cell.inlineText, builder))
                break;
            continue;
        }
        if (xml.isStartElement()) {
            const QStringView tag = xml.name();
            const QXmlStreamAttributes attributes = xml.attributes();
            if (tag == u"row") {
                const QStringView r = attributes.value(QLatin1StringView("r"));
                if (r.isEmpty()) {
                    // A row without a number follows the one before it: after row 5 it is row 6.
                    ++row;
                } else {
                    bool ok = false;
                    const qint64 number = r.toLongLong(&ok);
                    if (!ok || number < 1 || number > limits.maxRows) {
                        builder.fail(WorkbookError::TooLarge,
                                     QStringLiteral("row %1").arg(r.left(20)));
                        break;
                    }
                    // Rows are numbered from 1 in the file and from 0 in the builder.
                    row = int(number - 1);
                }
                lastColumn = -1;
            } else if (tag == u"c") {
                // resize(0) empties the string but keeps its allocated room, which clear() would
                // give up.
                cell.value.resize(0);
                cell.inlineText.resize(0);
                const QStringView ref = attributes.value(QLatin1StringView("r"));
                if (ref.isEmpty()) {
                    // A cell without a reference stands right of the last one: after C4 it is D4.
                    // The max() covers a cell outside any row element, where row is still -1.
                    cell.row = std::max(row, 0);
                    cell.column = lastColumn + 1;
                } else if (!parseReference(ref, cell.row, cell.column)) {
                    builder.fail(WorkbookError::Unreadable,
                                 QStringLiteral("bad cell reference %1").arg(ref.left(20)));
                    break;
                }
                cell.type = cellType(attributes.value(QLatin1StringView("t")));
                bool ok = false;
                const int style = attributes.value(QLatin1StringView("s")).toInt(&ok);
                // A missing attribute makes toInt() fail, which is told apart here from style 0.
                cell.style = ok ? style : -1;
                inCell = true;
            } else if (inCell && tag == u"v") {
                inValue = true;
            } else if (inCell && tag == u"is") {
                inInline = true;
            } else if (inInline && tag == u"rPh") {
                ++phonetic;
            } else if (inInline && tag == u"t") {
                // As in the shared strings, text inside rPh is left out.
                inInlineText = phonetic == 0;
            }
        } else if (xml.isEndElement()) {
            const QStringView tag = xml.name();
            if (tag == u"v") {
                inValue = false;
            } else if (tag == u"t") {
                inInlineText = false;
            } else if (tag == u"rPh") {
                --phonetic;
            } else if (tag == u"is") {
                inInline = false;
            } else if (tag == u"c" && inCell) {
                inCell = false;
                // Taken from the cell's own reference, so that cells without one go on from the
                // right place after a gap.
                lastColumn = cell.column;
                // Waits for the end tag, because the value comes after the attributes and may
                // arrive in pieces.
                addCell(cell, strings, styles, date1904, recentDates, builder);
                if (builder.failed())
                    break;
            } else if (tag == u"sheetData") {
                // The cells are complete here; what follows in the part is neither unpacked nor
                // checked.
                break;
            }
        }
    }
}

} // namespace

SheetReadResult readXlsxSheet(const QByteArray &bytes, int sheetNumber,
                              const WorkbookLimits &limits)
{
    SheetBuilder builder(limits);
    if (bytes.size() > limits.maxFileBytes) {
        builder.fail(WorkbookError::TooLarge, QStringLiteral("file of %1 bytes").arg(bytes.size()));
        return builder.finish();
    }
    // Reads from the caller's bytes directly, which stay alive for the whole call.
    const Archive archive(bytes);
    if (!archive.zip()) {
        builder.fail(WorkbookError::Unreadable, QStringLiteral("not a zip archive"));
        return builder.finish();
    }

    // The usual place, kept when the root relationships name no other.
    QString workbook = QStringLiteral("xl/workbook.xml");
    const std::vector<Relationship> root =
        readRelationships(archive, QStringLiteral("_rels/.rels"), builder);
    if (const Relationship *office = findByType(root, u"/officeDocument"))
        workbook = resolveTarget(QString(), office->target);
    const WorkbookInfo info = readWorkbook(archive, workbook, sheetNumber, builder);
    if (!builder.failed() && !info.found)
        builder.fail(WorkbookError::Unreadable, QStringLiteral("no sheet %1").arg(sheetNumber));
    const std::vector<Relationship> parts =
        readRelationships(archive, relationshipsOf(workbook), builder);
    // Catches a failure of any of the three reads above, before their results are used.
    if (builder.failed())
        return builder.finish();

    const QString folder = folderOf(workbook);
    QString sheet, strings = folder + QStringLiteral("sharedStrings.xml"),
                   styles = folder + QStringLiteral("styles.xml");
    // Without relationships only the first sheet has a usual name to fall back on; for other
    // numbers sheet stays empty and the read fails below.
    if (parts.empty() && sheetNumber == 1)
        sheet = folder + QStringLiteral("worksheets/sheet1.xml");
    for (const Relationship &r : parts)
        if (r.id == info.sheetRelationship && r.type.endsWith(u"/worksheet"))
            sheet = resolveTarget(folder, r.target);
    // Replaces the usual name if the workbook says where the part is. Strings and styles may both
    // be absent, which leaves their lists empty.
    if (const Relationship *r = findByType(parts, u"/sharedStrings"))
        strings = resolveTarget(folder, r->target);
    if (const Relationship *r = findByType(parts, u"/styles"))
        styles = resolveTarget(folder, r->target);
    if (sheet.isEmpty()) {
        builder.fail(WorkbookError::Unreadable,
                     QStringLiteral("sheet %1 is not a worksheet").arg(sheetNumber));
        return builder.finish();
    }

    const std::vector<qint64> sharedStrings = readSharedStrings(archive, strings, builder);
    const std::vector<NumberFormatKind> cellFormats = readStyles(archive, styles, builder);
    // No check is needed between these reads: after a failure the remaining ones stop at their
    // first next(), and finish() reports the reason recorded first.
    readCells(archive, sheet, sharedStrings, cellFormats, info.date1904, builder);
    return builder.finish();
}

} // namespace mireva
