#include "row_stream.h"

#include "core/date_text.h"
#include "core/numbers.h"
#include "first_step.h"
#include "id_list.h"
#include "row_stream_data.h"

#include <QStringDecoder>

#include <atomic>
#include <cstring>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mireva::db {

namespace {

QString utf8Text(sqlite3_stmt *stmt, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, column)),
                             sqlite3_column_bytes(stmt, column));
}

// Decimal digits of a whole number.
QStringView writeInteger(std::vector<char16_t> &buffer, qint64 value)
{
    char16_t digits[24];
    int n = 0;
    quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    do {
        digits[n++] = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    buffer.clear();
    if (value < 0)
        buffer.push_back(u'-');
    while (n > 0)
        buffer.push_back(digits[--n]);
    return QStringView(buffer.data(), qsizetype(buffer.size()));
}

// The character of a valid two- or three-byte UTF-8 sequence at in[0..], or 0 when the bytes are
// anything else (longer, invalid, a surrogate or a noncharacter): those go to the full decoder.
char16_t shortSequence(const unsigned char *in, int left, int &used)
{
    const unsigned b = in[0];
    if (b >= 0xC2 && b <= 0xDF && left >= 2 && (in[1] & 0xC0) == 0x80) {
        used = 2;
        return char16_t((b & 0x1F) << 6 | (in[1] & 0x3F));
    }
    if ((b & 0xF0) == 0xE0 && left >= 3 && (in[1] & 0xC0) == 0x80 && (in[2] & 0xC0) == 0x80) {
        const unsigned c = (b & 0x0F) << 12 | (in[1] & 0x3F) << 6 | (in[2] & 0x3F);
        if (c >= 0x800 && (c < 0xD800 || c > 0xDFFF) && (c < 0xFDD0 || c > 0xFDEF) && c < 0xFFFE) {
            used = 3;
            return char16_t(c);
        }
    }
    return 0;
}

// Widens eight bytes to eight characters when they are all ASCII.
bool widenAscii8(const unsigned char *in, char16_t *out)
{
#if defined(__SSE2__)
    const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(in));
    if (_mm_movemask_epi8(bytes) != 0)
        return false;
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out),
                     _mm_unpacklo_epi8(bytes, _mm_setzero_si128()));
    return true;
#else
    quint64 word = 0;
    std::memcpy(&word, in, 8);
    if ((word & 0x8080808080808080u) != 0)
        return false;
    for (int k = 0; k < 8; ++k)
        out[k] = char16_t(in[k]);
    return true;
#endif
}

// UTF-8 bytes as UTF-16, as QString::fromUtf8() gives them. ASCII and the two- and three-byte
// characters (Chinese) are decoded here; from the first other sequence on, Qt's decoder takes
// over.
QStringView writeUtf8(std::vector<char16_t> &buffer, const char *bytes, int length)
{
    buffer.resize(std::size_t(length));
    char16_t *out = buffer.data();
    const auto *in = reinterpret_cast<const unsigned char *>(bytes);
    // A byte-order mark at the very start is dropped, as QString::fromUtf8() drops it.
    int i = length >= 3 && in[0] == 0xEF && in[1] == 0xBB && in[2] == 0xBF ? 3 : 0;
    int n = 0;
    while (i < length) {
        if (in[i] < 0x80) {
            if (length - i >= 8 && widenAscii8(in + i, out + n)) { // eight ASCII bytes at once
                i += 8;
                n += 8;
            } else {
                out[n++] = char16_t(in[i++]);
            }
            continue;
        }
        int used = 0;
        const char16_t c = shortSequence(in + i, length - i, used);
        if (used == 0)
            break;
        out[n++] = c;
        i += used;
    }
    if (i == length)
        return QStringView(out, n);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    QChar *end = decoder.appendToBuffer(reinterpret_cast<QChar *>(out + n),
                                        QByteArrayView(bytes + i, length - i));
    return QStringView(out, reinterpret_cast<char16_t *>(end) - out);
}

// Three words of a text's bytes, which hold all of them up to 24 bytes: the first eight, eight
// from the middle and the last eight (zero beyond a shorter text).
RowStream::Data::TextWords textWords(const char *bytes, int length)
{
    RowStream::Data::TextWords words;
    words.length = length;
    if (length >= 8) {
        std::memcpy(&words.head, bytes, 8);
    } else {
        for (int i = 0; i < length; ++i)
            words.head |= quint64(static_cast<unsigned char>(bytes[i])) << (8 * i);
    }
    if (length > 8)
        std::memcpy(&words.tail, bytes + length - 8, 8);
    if (length > 16)
        std::memcpy(&words.middle, bytes + (length - 8) / 2, 8);
    return words;
}

// Where a text of these words is kept among a column's decoded texts, before the mask of their
// count.
std::size_t decodedTextIndex(const RowStream::Data::TextWords &words)
{
    const quint64 mixed = (words.head ^ (words.middle * 0xC2B2AE3D27D4EB4Full) ^
                           (words.tail * 0x165667B19E3779F9ull) ^ quint64(words.length)) *
                          0x9E3779B97F4A7C15ull;
    return std::size_t(mixed >> 40);
}

// Room for `count` decoded texts in the column (a power of two); the text read last stays, with
// its number.
void keepManyTexts(RowStream::Data::ColumnReads &reads, std::size_t count)
{
    std::vector<RowStream::Data::DecodedText> kept(count);
    if (!reads.texts.empty()) {
        const std::size_t at = decodedTextIndex(reads.texts[reads.last].words) & (count - 1);
        kept[at] = std::move(reads.texts[reads.last]);
        reads.last = at;
    }
    reads.texts = std::move(kept);
}

// Numbers for decoded texts, never given twice in the process: a grid may keep a number from an
// earlier stream.
quint64 nextTextNumber()
{
    static std::atomic<quint64> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// The statement on its current row when column is a column of it, else null.
sqlite3_stmt *onField(const std::unique_ptr<RowStream::Data> &d, int column)
{
    if (!d || !d->onRow || column < 0 || column >= d->columns.count())
        return nullptr;
    return d->stmt;
}

} // namespace

RowStream::RowStream() : m_data(std::make_unique<Data>())
{
    m_data->error = QStringLiteral("no query has run");
}

RowStream::RowStream(std::unique_ptr<Data> data) : m_data(std::move(data))
{
    const auto columns = std::size_t(m_data->columns.count());
    m_data->reads.resize(columns);
}

RowStream::~RowStream() = default;
RowStream::RowStream(RowStream &&other) noexcept = default;
RowStream &RowStream::operator=(RowStream &&other) noexcept = default;

bool RowStream::isValid() const
{
    return m_data && m_data->valid;
}

QString RowStream::error() const
{
    return m_data ? m_data->error : QString();
}

int RowStream::columnCount() const
{
    return m_data ? m_data->columns.count() : 0;
}

QString RowStream::columnName(int column) const
{
    return m_data ? m_data->columns.names.value(column) : QString();
}

QStringList RowStream::columnNames() const
{
    return m_data ? m_data->columns.names : QStringList();
}

int RowStream::columnIndex(const QString &name) const
{
    return m_data ? m_data->columns.indexOf(name) : -1;
}

namespace {

// Reads the IDs of the ID query, then ends it and hands them to the row statement; false when a
// step failed.
bool readIds(RowStream::Data &d)
{
    // The snapshot's row holds the read transaction after the ID query has ended.
    if (sqlite3_step(d.snapshot) != SQLITE_ROW)
        return false;
    int rc = firstStep(d.idQuery, SortMemory::Small);
    for (; rc == SQLITE_ROW; rc = sqlite3_step(d.idQuery))
        d.ids.push_back(sqlite3_column_int64(d.idQuery, 0));
    sqlite3_finalize(std::exchange(d.idQuery, nullptr));
    return rc == SQLITE_DONE && bindIdList(d.stmt, 1, &d.ids) == SQLITE_OK;
}

} // namespace

bool RowStream::next()
{
    if (!m_data || !m_data->stmt)
        return false;
    Data &d = *m_data;
    int rc = SQLITE_ROW;
    if (d.idQuery && !readIds(d))
        rc = SQLITE_ERROR;
    if (rc == SQLITE_ROW)
        rc = d.position == 0 ? firstStep(d.stmt, SortMemory::Small) : sqlite3_step(d.stmt);
    if (rc == SQLITE_ROW) {
        d.onRow = true;
        ++d.position;
        return true;
    }
    if (rc != SQLITE_DONE) {
        d.valid = false;
        d.error = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(d.stmt)));
    }
    finish();
    return false;
}

bool RowStream::atEnd() const
{
    return !m_data || !m_data->onRow;
}

int RowStream::position() const
{
    return m_data ? m_data->position : 0;
}

void RowStream::finish()
{
    if (!m_data)
        return;
    Data &d = *m_data;
    d.onRow = false;
    sqlite3_finalize(std::exchange(d.idQuery, nullptr));
    sqlite3_finalize(std::exchange(d.stmt, nullptr));
    sqlite3_finalize(std::exchange(d.snapshot, nullptr));
    d.ids = {};
}

QString RowStream::text(int column) const
{
    return textView(column).toString();
}

QStringView RowStream::textView(int column) const
{
    sqlite3_stmt *stmt = onField(m_data, column);
    if (!stmt)
        return {};
    const auto c = std::size_t(column);
    Data::ColumnReads &reads = m_data->reads[c];
    // A second read of the field on the same row gives what the first one found.
    const int row = m_data->position;
    const bool firstRead = reads.row != row;
    const bool readRowBefore = reads.row == row - 1;
    const quint64 numberBefore = reads.number;
    const bool sameBefore = reads.sameAsBefore;
    reads.row = row;
    reads.number = 0;
    reads.sameAsBefore = false;
    // The field's value read directly: the stream's connection is used by one thread only.
    sqlite3_value *value = sqlite3_column_value(stmt, column);
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return writeInteger(reads.digits, sqlite3_value_int64(value));
    case SQLITE_FLOAT: {
        const QString text = numberToText(sqlite3_value_double(value));
        reads.digits.assign(text.utf16(), text.utf16() + text.size());
        return QStringView(reads.digits.data(), qsizetype(reads.digits.size()));
    }
    default:
        break;
    }
    // Text, and blobs read as UTF-8 text.
    const char *bytes = reinterpret_cast<const char *>(sqlite3_value_text(value));
    const int length = sqlite3_value_bytes(value);
    if (reads.texts.size() < (reads.numbered ? Data::kDecodedTexts : 1))
        keepManyTexts(reads, reads.numbered ? Data::kDecodedTexts : 1);
    const Data::TextWords words = textWords(bytes, length);
    // Mostly the text read last in the column; the others are looked up by their words.
    if (reads.texts.size() > 1 && !(reads.texts[reads.last].words == words))
        reads.last = decodedTextIndex(words) & (reads.texts.size() - 1);
    Data::DecodedText &known = reads.texts[reads.last];
    if (known.number == 0 || !(known.words == words) ||
        (length > 24 && std::memcmp(known.bytes.data(), bytes, std::size_t(length)) != 0)) {
        QStringView text = writeUtf8(known.chars, bytes, length);
        if (m_data->columns.dateColumns[c] && text.size() == 19 &&
            text.sliced(10) == QLatin1String(" 00:00:00"))
            text = text.first(10);
        known.words = words;
        if (length > 24)
            known.bytes.assign(bytes, bytes + length);
        known.shown = text.size();
        known.number = nextTextNumber();
    }
    reads.number = known.number;
    reads.sameAsBefore = firstRead ? readRowBefore && numberBefore == known.number : sameBefore;
    return QStringView(known.chars.data(), known.shown);
}

bool RowStream::sameTextAsBefore(int column) const
{
    if (!onField(m_data, column))
        return false;
    const Data::ColumnReads &reads = m_data->reads[std::size_t(column)];
    return reads.row == m_data->position && reads.sameAsBefore;
}

quint64 RowStream::textNumber(int column) const
{
    if (!onField(m_data, column))
        return 0;
    Data::ColumnReads &reads = m_data->reads[std::size_t(column)];
    // A column whose texts are stored by their numbers keeps many of them decoded.
    reads.numbered = true;
    return reads.row == m_data->position ? reads.number : 0;
}

double RowStream::number(int column) const
{
    sqlite3_stmt *stmt = onField(m_data, column);
    if (!stmt)
        return 0.0;
    sqlite3_value *value = sqlite3_column_value(stmt, column);
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return 0.0;
    case SQLITE_INTEGER:
        return double(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return sqlite3_value_double(value);
    default:
        return textToNumber(utf8Text(stmt, column));
    }
}

qint64 RowStream::integer(int column) const
{
    sqlite3_stmt *stmt = onField(m_data, column);
    if (!stmt)
        return 0;
    if (sqlite3_column_type(stmt, column) == SQLITE_INTEGER)
        return sqlite3_column_int64(stmt, column);
    return qint64(number(column));
}

std::optional<qint64> RowStream::storedInteger(int column) const
{
    sqlite3_stmt *stmt = onField(m_data, column);
    if (!stmt)
        return std::nullopt;
    sqlite3_value *value = sqlite3_column_value(stmt, column);
    if (sqlite3_value_type(value) != SQLITE_INTEGER)
        return std::nullopt;
    return sqlite3_value_int64(value);
}

bool RowStream::isNull(int column) const
{
    sqlite3_stmt *stmt = onField(m_data, column);
    if (!stmt)
        return true;
    return sqlite3_column_type(stmt, column) == SQLITE_NULL;
}

QDateTime RowStream::dateTime(int column) const
{
    sqlite3_stmt *stmt = onField(m_data, column);
    if (!stmt)
        return {};
    const int type = sqlite3_column_type(stmt, column);
    if (type != SQLITE_TEXT && type != SQLITE_BLOB)
        return {};
    return textToDateTime(utf8Text(stmt, column));
}

} // namespace mireva::db
