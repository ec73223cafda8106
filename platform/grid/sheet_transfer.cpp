/*
 * Writes a sheet result as one run of little-endian bytes and rebuilds it from them. The order is
 * the mark, the error, its reason, the counted texts and the counted cells, and text cells refer
 * to texts by index, so the texts must come first. Encoding and decoding must change together, as
 * the bytes carry no field names or types. Decoding passes each item to a SheetBuilder, which also
 * gives the result when the bytes turn out damaged.
 */
#include "sheet_transfer.h"

#include <QtEndian>

#include <cstring>

namespace mireva {

namespace {

constexpr char kMagic[4] = {'M', 'S', 'H', '1'};
constexpr int kMaxReasonChars = 1000;
// The row, the column, the kind and an 8-byte value, 17 bytes in all. A text index is widened to 8
// bytes so that both kinds of cell take the same size, which lets decoding check a cell count by
// multiplication.
constexpr qint64 kCellBytes = 4 + 4 + 1 + 8;

template <typename T> void put(QByteArray &out, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, qsizetype(sizeof(T)));
}

// The length in characters, then two bytes for each: a text of 3 characters takes 4 + 6 = 10
// bytes.
void putText(QByteArray &out, QStringView text)
{
    put<quint32>(out, quint32(text.size()));
    for (QChar c : text)
        put<quint16>(out, c.unicode());
}

// Reads from the bytes front to back; any read beyond their end marks them short.
class Reader {
public:
    // Only a view is held, so the bytes must outlive the reader.
    explicit Reader(QByteArrayView bytes) : m_bytes(bytes) {}

    // A short read gives zero and leaves the position alone. The mark stays set, so a caller may
    // take several values and check failed() once.
    template <typename T> T take()
    {
        if (!has(qint64(sizeof(T)))) {
            m_short = true;
            return T{};
        }
        const T value = qFromLittleEndian<T>(m_bytes.data() + m_at);
        m_at += qsizetype(sizeof(T));
        return value;
    }
    // A text of at most maxChars characters; an empty one on a failure.
    QString takeText(qint64 maxChars)
    {
        const quint32 size = take<quint32>();
        // The size is checked against the limit and the bytes left before the string is allocated,
        // so a damaged length cannot ask for a huge one.
        if (m_short || qint64(size) > maxChars || !has(qint64(size) * 2)) {
            m_short = true;
            return {};
        }
        QString text(qsizetype(size), Qt::Uninitialized);
        for (quint32 i = 0; i < size; ++i)
            text[qsizetype(i)] = QChar(qFromLittleEndian<quint16>(m_bytes.data() + m_at + 2 * i));
        m_at += qsizetype(size) * 2;
        return text;
    }
    bool has(qint64 n) const { return n >= 0 && n <= qint64(m_bytes.size() - m_at); }
    bool failed() const { return m_short; }
    bool atEnd() const { return m_at == m_bytes.size(); }

private:
    QByteArrayView m_bytes;
    qsizetype m_at = 0;
    bool m_short = false;
};

} // namespace

QByteArray encodeSheetResult(const SheetReadResult &result)
{
    const Sheet &sheet = result.sheet;
    QByteArray out;
    qint64 chars = 0;
    for (std::size_t i = 0; i < sheet.texts.size(); ++i)
        chars += sheet.texts.at(i).size();
    out.reserve(qsizetype(16 + 2 * kMaxReasonChars + 4 * qint64(sheet.texts.size()) + 2 * chars +
                          kCellBytes * qint64(sheet.cells.size())));
    out.append(kMagic, 4);
    put<qint32>(out, qint32(result.error));
    // Cut to the length that decoding accepts; a longer reason would make the whole header count
    // as damaged.
    putText(out, QStringView(result.reason).left(kMaxReasonChars));
    put<quint32>(out, quint32(sheet.texts.size()));
    for (std::size_t i = 0; i < sheet.texts.size(); ++i)
        putText(out, sheet.texts.at(i));
    put<quint32>(out, quint32(sheet.cells.size()));
    for (const SheetCell &cell : sheet.cells) {
        put<qint32>(out, cell.row);
        put<qint32>(out, cell.column);
        put<quint8>(out, quint8(cell.kind));
        if (cell.kind == SheetCell::Kind::Text)
            put<quint64>(out, cell.text);
        else
            put<double>(out, cell.number);
    }
    return out;
}

qint64 maxEncodedSheetBytes(const WorkbookLimits &limits)
{
    // Every text held is a shared string or shown by a cell.
    const qint64 texts = limits.maxSharedStrings + limits.maxCells;
    return 16 + 2 * kMaxReasonChars + 4 * texts + 2 * limits.maxTotalText +
           kCellBytes * limits.maxCells;
}

SheetReadResult decodeSheetResult(QByteArrayView bytes, const WorkbookLimits &limits)
{
    SheetBuilder builder(limits);
    Reader in(bytes);
    // Gives the failed result in one step, so that each check below can simply return it.
    const auto damaged = [&builder](const char *what) {
        builder.fail(WorkbookError::Unreadable,
                     QStringLiteral("the reader's result is damaged: ") + QLatin1StringView(what));
        return builder.finish();
    };
    if (bytes.size() < 4 || std::memcmp(bytes.data(), kMagic, 4) != 0)
        return damaged("no result");
    // Steps over the mark, which was compared above.
    in.take<quint32>();
    const qint32 error = in.take<qint32>();
    const QString reason = in.takeText(kMaxReasonChars);
    if (in.failed())
        return damaged("header");
    // A failure the reader reported itself is passed on with its reason, and any bytes after it
    // are not looked at.
    if (error != qint32(WorkbookError::None)) {
        // The number comes from the bytes and may match no enumerator; it then falls through the
        // switch and counts as damage.
        switch (WorkbookError(error)) {
        case WorkbookError::Unreadable:
        case WorkbookError::TooLarge:
        case WorkbookError::TextTooLong:
            builder.fail(WorkbookError(error), reason);
            return builder.finish();
        case WorkbookError::None:
            break;
        }
        return damaged("error");
    }

    const quint32 texts = in.take<quint32>();
    // Each text takes at least its length.
    if (in.failed() || !in.has(qint64(texts) * 4))
        return damaged("texts");
    // The builder may refuse a text, and the loop then stops, as nothing more can be used.
    for (quint32 i = 0; i < texts && !builder.failed(); ++i) {
        const QString text = in.takeText(limits.maxTotalText); // held to its own limit below
        if (in.failed())
            return damaged("text");
        builder.holdText(text);
    }
    const quint32 cells = in.take<quint32>();
    // Checked before the loop: a count of 1000 cells needs 17000 bytes left, so a damaged count
    // cannot start a long run of empty reads.
    if (in.failed() || !in.has(qint64(cells) * kCellBytes))
        return damaged("cells");
    for (quint32 i = 0; i < cells && !builder.failed(); ++i) {
        const qint32 row = in.take<qint32>();
        const qint32 column = in.take<qint32>();
        const quint8 kind = in.take<quint8>();
        if (kind == quint8(SheetCell::Kind::Text)) {
            const quint64 text = in.take<quint64>();
            // The index is checked against the number of texts sent; one outside it is passed as
            // -1, never as an index.
            builder.addHeldText(row, column, text < texts ? qint64(text) : -1);
        } else if (kind == quint8(SheetCell::Kind::Number)) {
            builder.addNumber(row, column, in.take<double>());
        } else {
            return damaged("cell kind");
        }
    }
    // Leftover bytes are damage only if every cell was read. A builder that failed ended a loop
    // early, and its own error is kept.
    if (!builder.failed() && (in.failed() || !in.atEnd()))
        return damaged("end");
    return builder.finish();
}

} // namespace mireva
