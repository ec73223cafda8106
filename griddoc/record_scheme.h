#pragma once

// Tagged records. Each record kind is one table of items; the writer, the declared size and
// the reader all walk that table, so sizes and bytes agree by construction.
//
// Layout: DWORD declared size, the parent record (when the kind has one), items (DWORD tag,
// DWORD length, value), DWORD end tag. An item is written only when its test holds.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "griddoc/byte_io.h"
#include "griddoc/document.h"
#include "griddoc/limits.h"

namespace mireva::griddoc {

// What record items need beyond their record.
struct RecordContext {
    const SystemColours *system = nullptr;
    // Cell records: the values of the cell's default cell that items are compared with, and
    // whether the cell's position is fixed.
    std::uint32_t baseTextColour = 0;
    std::uint32_t baseFormatFlags = 0x8824;
    const Font *baseFont = nullptr;
    bool fixed = false;
    // Reading: where merge masters are registered, the version of the document's button
    // record, and the budget of list elements.
    std::vector<CellPosition> *mergeMasters = nullptr;
    bool buttonHasCellParent = true;
    // Whether formula operands carry their reference flags (documents newer than "03.91").
    bool operandFlags = true;
    ElementBudget *budget = nullptr;
};

template <class R> struct Item {
    std::uint32_t tag;
    // Written when this holds; nullptr: an item that is only read.
    bool (*written)(const R &, const RecordContext &);
    // The length word written after the tag.
    std::uint32_t (*lengthWord)(const R &, const RecordContext &);
    // The bytes the item adds to the declared size besides its tag and length words.
    std::uint64_t (*sizeBytes)(const R &, const RecordContext &);
    void (*write)(ByteWriter &, const R &, const RecordContext &);
    // Reads a value whose length word is `length` (not 0 unless readWhenEmpty); gives what the
    // reader counts.
    std::uint64_t (*read)(ByteReader &, R &, std::uint32_t length, RecordContext &);
    // Read whatever the length word says, 0 included.
    bool readWhenEmpty = false;
};

template <class R> struct RecordKind {
    std::uint32_t endTag;
    std::span<const Item<R>> items;
    const RecordKind *parent = nullptr;
};

// ---- value codecs: length, write, read of one value form ----

[[noreturn]] inline void badLength()
{
    throw FormatError("item length does not fit its value");
}

// A number of W bytes. Its own reader is that of the base cell records, where a length word
// other than the width is a format error; other records read it through AtWidth.
template <class T, int W, auto Put, auto Get> struct Number {
    using Value = T;
    static constexpr std::uint32_t kWidth = W;
    static std::uint32_t length(const T &) { return W; }
    static void write(ByteWriter &w, const T &v) { (w.*Put)(v); }
    static T get(ByteReader &r) { return (r.*Get)(); }
    static void read(ByteReader &r, T &v, std::uint32_t len)
    {
        if (len != W)
            badLength();
        v = get(r);
    }
};
using U8 = Number<std::uint8_t, 1, &ByteWriter::u8, &ByteReader::u8>;
using I8 = Number<std::int8_t, 1, &ByteWriter::i8, &ByteReader::i8>;
using U16 = Number<std::uint16_t, 2, &ByteWriter::u16, &ByteReader::u16>;
using I16 = Number<std::int16_t, 2, &ByteWriter::i16, &ByteReader::i16>;
using U32 = Number<std::uint32_t, 4, &ByteWriter::u32, &ByteReader::u32>;
using I32 = Number<std::int32_t, 4, &ByteWriter::i32, &ByteReader::i32>;
using F64 = Number<double, 8, &ByteWriter::f64, &ByteReader::f64>;

void writeFont(ByteWriter &w, const Font &font);
Font readFont(ByteReader &r);

struct FontCodec {
    using Value = Font;
    static std::uint32_t length(const Font &) { return 60; }
    static void write(ByteWriter &w, const Font &f) { writeFont(w, f); }
    static void read(ByteReader &r, Font &f, std::uint32_t len)
    {
        if (len != 60)
            badLength();
        f = readFont(r);
    }
};

// Line colour, style, width; a longer item drops the rest, a shorter one is an error.
struct BorderCodec {
    using Value = Border;
    static constexpr std::uint32_t kWidth = 12;
    static std::uint32_t length(const Border &) { return kWidth; }
    static void write(ByteWriter &w, const Border &b)
    {
        w.u32(b.colour);
        w.u32(b.style);
        w.u32(b.width);
    }
    static Border get(ByteReader &r)
    {
        Border b;
        b.colour = r.u32();
        b.style = r.u32();
        b.width = r.u32();
        return b;
    }
    static void read(ByteReader &r, Border &b, std::uint32_t len)
    {
        if (len < kWidth)
            badLength();
        b = get(r);
        r.skip(len - kWidth);
    }
};

// What a record outside the base cells does with a fixed-width item's length word: whether a
// length word 0 still carries the value, and what the reader counts for the item.
enum class EmptyItem { NoValue, HasValue };
enum class Counted { LengthWord, Width };

// A fixed-width value read at its width, whatever its length word says.
template <class Codec, EmptyItem Empty = EmptyItem::NoValue, Counted Count = Counted::LengthWord>
struct AtWidth {
    using Value = typename Codec::Value;
    static constexpr bool kReadWhenEmpty = Empty == EmptyItem::HasValue;
    static std::uint32_t length(const Value &v) { return Codec::length(v); }
    static void write(ByteWriter &w, const Value &v) { Codec::write(w, v); }
    static void read(ByteReader &r, Value &v, std::uint32_t) { v = Codec::get(r); }
    static std::uint64_t counted(std::uint32_t len)
    {
        return Count == Counted::Width ? Codec::kWidth : len;
    }
};

// What the reader counts for an item of a codec, and whether a length word 0 is read.
template <class Codec> std::uint64_t countedBytes(std::uint32_t len)
{
    if constexpr (requires { Codec::counted(len); })
        return Codec::counted(len);
    else
        return len;
}
template <class Codec> constexpr bool readsWhenEmpty()
{
    if constexpr (requires { Codec::kReadWhenEmpty; })
        return Codec::kReadWhenEmpty;
    else
        return false;
}

// The text up to its first NUL.
std::string textUpToNul(std::span<const std::uint8_t> bytes);
void checkTextForWrite(std::size_t size);

// A variable-length text: its bytes and a NUL. A stored text without its NUL reads whole.
struct TextCodec {
    using Value = std::string;
    static std::uint32_t length(const std::string &s) { return dword(s.size() + 1); }
    static void write(ByteWriter &w, const std::string &s)
    {
        checkTextForWrite(s.size());
        w.bytes(s.data(), s.size());
        w.u8(0);
    }
    static void read(ByteReader &r, std::string &s, std::uint32_t len)
    {
        if (len > kMaxTextBytes)
            throw FormatError("text too long");
        s = textUpToNul(r.view(len));
    }
};

// A character array of width N, written whole and NUL-padded; reading keeps at most N bytes.
template <std::size_t N> struct ArrayCodec {
    using Value = std::string;
    static std::uint32_t length(const std::string &) { return N; }
    static void write(ByteWriter &w, const std::string &s)
    {
        std::size_t n = std::min(s.size(), N);
        w.bytes(s.data(), n);
        w.zeros(N - n);
    }
    static void read(ByteReader &r, std::string &s, std::uint32_t len)
    {
        s = textUpToNul(r.view(std::min<std::uint64_t>(len, N)));
        if (len > N)
            r.skip(len - N);
    }
};

// A text without NUL of at most Max bytes (the cell id).
template <std::size_t Max> struct ShortTextCodec {
    using Value = std::string;
    static std::uint32_t length(const std::string &s)
    {
        return static_cast<std::uint32_t>(std::min(s.size(), Max));
    }
    static void write(ByteWriter &w, const std::string &s) { w.bytes(s.data(), length(s)); }
    static void read(ByteReader &r, std::string &s, std::uint32_t len)
    {
        s = textUpToNul(r.view(std::min<std::uint64_t>(len, Max)));
        if (len > Max)
            r.skip(len - Max);
    }
};

// The bytes of an image file.
struct BytesCodec {
    using Value = std::vector<std::uint8_t>;
    static std::uint32_t length(const Value &v) { return dword(v.size()); }
    static void write(ByteWriter &w, const Value &v)
    {
        if (v.size() > kMaxImageBytes)
            throw WriteError("image too large");
        w.bytes(v.data(), v.size());
    }
    static void read(ByteReader &r, Value &v, std::uint32_t len)
    {
        if (len > kMaxImageBytes)
            throw FormatError("image too large");
        auto bytes = r.view(len);
        v.assign(bytes.begin(), bytes.end());
    }
};

// ---- item factories ----

// Reaches a member of a record.
template <auto Member> struct At {
    template <class R> auto &operator()(R &r) const { return r.*Member; }
};

struct NothingAfter {
    void operator()(auto &, RecordContext &) const {}
};

// An item of a codec at a member, written when `When` holds; `After` runs once its value was
// read.
template <class Codec, class R, class Access, class When, class After = NothingAfter>
constexpr Item<R> item(std::uint32_t tag, Access, When, After = {})
{
    return Item<R>{
        tag,
        [](const R &r, const RecordContext &c) { return When{}(r, c); },
        [](const R &r, const RecordContext &) { return Codec::length(Access{}(r)); },
        [](const R &r, const RecordContext &) -> std::uint64_t {
            return Codec::length(Access{}(r));
        },
        [](ByteWriter &w, const R &r, const RecordContext &) { Codec::write(w, Access{}(r)); },
        [](ByteReader &in, R &r, std::uint32_t len, RecordContext &c) -> std::uint64_t {
            Codec::read(in, Access{}(r), len);
            After{}(r, c);
            return countedBytes<Codec>(len);
        },
        readsWhenEmpty<Codec>()};
}

// An item that is understood when read and never written.
template <class Codec, class R, class Access>
constexpr Item<R> readOnlyItem(std::uint32_t tag, Access access)
{
    Item<R> it =
        item<Codec, R>(tag, access, [](const R &, const RecordContext &) { return false; });
    it.written = nullptr;
    return it;
}

// Written when the member differs from Default.
template <class Codec, class R, auto Member, auto Default>
constexpr Item<R> unlessDefault(std::uint32_t tag)
{
    return item<Codec, R>(tag, At<Member>{},
                          [](const R &r, const RecordContext &) { return r.*Member != Default; });
}

// Written when the signed member is 0 or above.
template <class Codec, class R, auto Member> constexpr Item<R> whenNotNegative(std::uint32_t tag)
{
    return item<Codec, R>(tag, At<Member>{},
                          [](const R &r, const RecordContext &) { return r.*Member >= 0; });
}

// Written when the text member is not empty.
template <class Codec, class R, auto Member> constexpr Item<R> whenNotEmpty(std::uint32_t tag)
{
    return item<Codec, R>(tag, At<Member>{},
                          [](const R &r, const RecordContext &) { return !(r.*Member).empty(); });
}

// Element I of an array member.
template <auto Member, std::size_t I> struct AtIndex {
    auto &operator()(auto &r) const { return (r.*Member)[I]; }
};

// Border i of an array member, written when bit Bit of the flags member is set.
template <class R, auto Borders, auto Flags, std::size_t I, std::uint32_t Bit,
          class Codec = BorderCodec>
constexpr Item<R> borderItem(std::uint32_t tag)
{
    return item<Codec, R>(tag, AtIndex<Borders, I>{}, [](const R &r, const RecordContext &) {
        return ((r.*Flags) & Bit) != 0;
    });
}

// ---- record operations ----

template <class R> const Item<R> *findItem(const RecordKind<R> &kind, std::uint32_t tag)
{
    for (const auto &it : kind.items)
        if (it.tag == tag)
            return &it;
    return nullptr;
}

template <class R>
std::uint64_t ownSize(const RecordKind<R> &kind, const R &r, const RecordContext &c)
{
    std::uint64_t own = 0;
    for (const auto &it : kind.items)
        if (it.written && it.written(r, c))
            own += 8 + it.sizeBytes(r, c);
    return own;
}

// The declared size: 0 when the record and its parents hold nothing, else their sum plus 8.
template <class R>
std::uint64_t declaredSize(const RecordKind<R> &kind, const R &r, const RecordContext &c)
{
    std::uint64_t total =
        ownSize(kind, r, c) + (kind.parent ? declaredSize(*kind.parent, r, c) : 0);
    return total == 0 ? 0 : total + 8;
}

template <class R>
void writeRecord(ByteWriter &w, const RecordKind<R> &kind, const R &r, const RecordContext &c)
{
    w.u32(dword(declaredSize(kind, r, c)));
    if (kind.parent)
        writeRecord(w, *kind.parent, r, c);
    for (const auto &it : kind.items) {
        if (it.written && it.written(r, c)) {
            w.u32(it.tag);
            w.u32(it.lengthWord(r, c));
            it.write(w, r, c);
        }
    }
    w.u32(kind.endTag);
}

// Reads one item's value, or skips an unknown item; gives what the reader counts.
template <class R>
std::uint64_t readItemValue(ByteReader &in, const Item<R> *it, R &r, std::uint32_t len,
                            RecordContext &c)
{
    if (!it) {
        in.skip(len);
        return len;
    }
    return len == 0 && !it->readWhenEmpty ? 0 : it->read(in, r, len, c);
}

// The reader of cell records: the declared size is added to `counter`, the parent is read
// with the local count, and the loop ends at the end tag or when the count reaches the size.
template <class R>
void readCounted(ByteReader &in, const RecordKind<R> &kind, R &r, RecordContext &c,
                 std::uint64_t *counter)
{
    std::uint32_t size = in.u32();
    if (counter)
        *counter += size;
    std::uint64_t count = 4;
    if (kind.parent)
        readCounted(in, *kind.parent, r, c, &count);
    if (size <= 8) {
        in.u32();
        return;
    }
    for (;;) {
        std::uint32_t tag = in.u32();
        if (count >= size)
            return;
        count += 4;
        if (tag == kind.endTag)
            return;
        std::uint32_t len = in.u32();
        count += 4;
        count += readItemValue(in, findItem(kind, tag), r, len, c);
    }
}

// The reader of records without parent (auxiliary, binding and formula records).
template <class R> void readPlain(ByteReader &in, const RecordKind<R> &kind, R &r, RecordContext &c)
{
    std::uint32_t size = in.u32();
    std::uint32_t tag = in.u32();
    if (size == 0)
        return;
    std::uint64_t count = 0;
    while (tag != kind.endTag) {
        std::uint32_t len = in.u32();
        count += 8;
        count += readItemValue(in, findItem(kind, tag), r, len, c);
        tag = in.u32();
        if (count >= size)
            break;
    }
}

} // namespace mireva::griddoc
