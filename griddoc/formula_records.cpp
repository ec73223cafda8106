/*
 * Describes formula cells as tables of tagged items, each pairing a test for writing with its
 * length, declared size, writer and reader. The tables nest: a formula cell extends the ordinary
 * cell record and holds a list of token records, and a token is written with at most one payload
 * or operand record, chosen by its kind. Values equal to a default are mostly left out on writing,
 * so reading has to start from objects that hold those same defaults. The accessors at the end
 * hand out the finished tables.
 */
#include "griddoc/formula_records.h"

#include "griddoc/cell_records.h"
#include "griddoc/record_lists.h"

namespace mireva::griddoc {

// The start values match what the tables leave out. Kind 2 omits a `second` of -1 and kind 4 a
// `first` of -1, so a payload read without those items must already hold -1. Kinds 1 and 5 omit a
// `first` or `second` of 0 and keep the plain defaults.
FormulaPayload newFormulaPayload(std::uint16_t tokenKind)
{
    FormulaPayload p;
    if (tokenKind == 2)
        p.second = -1;
    if (tokenKind == 4)
        p.first = -1;
    return p;
}

namespace {

// Token, payload and operand items of a fixed form are read by it whatever their length word
// says, a length word 0 included, and counted by the length word.
template <class N> using Fixed = AtWidth<N, EmptyItem::HasValue>;
// The formula cell's own fixed-width items: read at their width unless the length word is 0,
// counted as that width.
template <class N> using CellFixed = AtWidth<N, EmptyItem::NoValue, Counted::Width>;

// ---- operand ----

using O = FormulaOperand;

// Ties an item to the operand kind alone and not to the value, so a number operand of 0 or an
// empty text operand is still written.
template <std::uint16_t Kind> struct OperandKindIs {
    bool operator()(const O &o, const RecordContext &) const { return o.kind == Kind; }
};

// A reference (item 10122) or a range (10123). The length word gives the DWORDs only, the
// declared size counts the flag bytes too; a reader reads the fields whatever the length says
// and the flags only from documents that carry them.
template <bool Range> Item<O> referenceItem(std::uint32_t tag)
{
    constexpr std::uint32_t dwords = Range ? 4 : 2;
    constexpr std::uint32_t flags = Range ? 4 : 2;
    // With the flag bytes counted, a reference adds 4 * 2 + 2 = 10 to the declared size and a
    // range 4 * 4 + 4 = 20.
    return Item<O>{
        tag,
        [](const O &o, const RecordContext &) { return o.kind == (Range ? 2 : 1); },
        [](const O &, const RecordContext &) -> std::uint32_t { return Range ? 16 : 4; },
        [](const O &, const RecordContext &) -> std::uint64_t { return 4 * dwords + flags; },
        [](ByteWriter &w, const O &o, const RecordContext &) {
            w.i32(o.row);
            w.i32(o.column);
            if (Range) {
                w.i32(o.lastRow);
                w.i32(o.lastColumn);
            }
            for (std::uint32_t i = 0; i < flags; ++i)
                w.u8(o.flags[i]);
        },
        [](ByteReader &in, O &o, std::uint32_t len, RecordContext &c) -> std::uint64_t {
            // All fields are reset first, so a reference ends with lastRow and lastColumn at -1,
            // and the flags stay 0 when the document does not carry them.
            o.row = o.column = o.lastRow = o.lastColumn = -1;
            o.flags = {};
            o.row = in.i32();
            o.column = in.i32();
            if (Range) {
                o.lastRow = in.i32();
                o.lastColumn = in.i32();
            }
            // Must follow the document's own form: reading flags that are not there would consume
            // the start of the next item.
            if (c.operandFlags)
                for (std::uint32_t i = 0; i < flags; ++i)
                    o.flags[i] = in.u8();
            return len;
        },
        true};
}

// Written, but skipped by a reader.
template <class R> constexpr Item<R> skippedOnRead(Item<R> it)
{
    it.read = [](ByteReader &in, R &, std::uint32_t len, RecordContext &) -> std::uint64_t {
        in.skip(len);
        return len;
    };
    return it;
}

// The kind comes first, followed by at most one of the five value items, since their tests exclude
// each other. The three attribute items at the end do not depend on the kind.
const Item<O> kOperandItems[] = {
    unlessDefault<Fixed<U16>, O, &O::kind, std::uint16_t{0}>(10121),
    referenceItem<false>(10122),
    referenceItem<true>(10123),
    item<Fixed<F64>, O>(10124, At<&O::number>{}, OperandKindIs<3>{}),
    item<TextCodec, O>(10125, At<&O::text>{}, OperandKindIs<4>{}),
    item<Fixed<U16>, O>(10126, At<&O::word>{}, OperandKindIs<5>{}),
    skippedOnRead(whenNotNegative<I8, O, &O::byteAttribute>(10127)),
    skippedOnRead(unlessDefault<U16, O, &O::wordAttribute, std::uint16_t{0}>(10128)),
    skippedOnRead(whenNotEmpty<TextCodec, O, &O::textAttribute>(10129)),
};
const RecordKind<O> kOperandRecord{10139, kOperandItems};

// ---- payloads ----

using P = FormulaPayload;

// Written when the payload word is not 0 and the test holds.
template <auto Test> struct WithWord {
    bool operator()(const P &p, const RecordContext &c) const { return p.word != 0 && Test(p, c); }
};
constexpr bool firstAbove0(const P &p, const RecordContext &)
{
    return p.first > 0;
}
constexpr bool secondAbove0(const P &p, const RecordContext &)
{
    return p.second > 0;
}
// Here 0 is a value to be stored; only negative numbers, such as the default -1, are left out.
constexpr bool thirdNotNegative(const P &p, const RecordContext &)
{
    return p.third >= 0;
}
constexpr bool secondWordSet(const P &p, const RecordContext &)
{
    return p.secondWord != 0;
}
constexpr bool hasText(const P &p, const RecordContext &)
{
    return !p.text.empty();
}
// Differs from secondAbove0 in that 0 and values below -1 are written too; only -1 counts as
// unset.
constexpr bool secondSet(const P &p, const RecordContext &)
{
    return p.second != -1;
}

constexpr Item<P> kWordTextItems[] = {
    unlessDefault<Fixed<U16>, P, &P::word, std::uint16_t{0}>(10051),
    item<Fixed<I8>, P>(10052, At<&P::first>{}, WithWord<firstAbove0>{}),
    item<Fixed<I8>, P>(10053, At<&P::second>{}, WithWord<secondAbove0>{}),
    item<Fixed<I8>, P>(10054, At<&P::third>{}, WithWord<thirdNotNegative>{}),
    item<Fixed<U16>, P>(10055, At<&P::secondWord>{}, WithWord<secondWordSet>{}),
    item<TextCodec, P>(10056, At<&P::text>{}, WithWord<hasText>{}),
};
constexpr Item<P> kWordTwoBytesItems[] = {
    unlessDefault<Fixed<U16>, P, &P::word, std::uint16_t{0}>(10101),
    item<Fixed<I8>, P>(10102, At<&P::first>{}, WithWord<firstAbove0>{}),
    item<Fixed<I8>, P>(10103, At<&P::second>{}, WithWord<secondSet>{}),
};
// Unlike in the two tables above, `first` does not depend on the word: word 0 with first 3 still
// writes item 10102.
constexpr Item<P> kWordByteItems[] = {
    unlessDefault<Fixed<U16>, P, &P::word, std::uint16_t{0}>(10101),
    unlessDefault<Fixed<I8>, P, &P::first, std::int8_t{-1}>(10102),
};
// Shares end tag 10099 with the token record around it. The nested read consumes the inner end tag
// before the token's own items go on.
constexpr RecordKind<P> kWordTextRecord{10099, kWordTextItems};
// This record and the next share their end tag and the item tags 10101 and 10102, so the bytes
// alone do not tell them apart. The token's item tag does: 10004 selects this one, 10006 the
// other.
constexpr RecordKind<P> kWordTwoBytesRecord{10119, kWordTwoBytesItems};
constexpr RecordKind<P> kWordByteRecord{10119, kWordByteItems};

// ---- token ----

using T = FormulaToken;

constexpr bool tokenNotEmpty(const T &t, const RecordContext &)
{
    return t.kind != 0;
}

// The payload item of token kind Kind. Its length word is the payload record's declared size;
// a reader reads the record whatever the length says.
template <std::uint16_t Kind> Item<T> payloadItem(std::uint32_t tag)
{
    return Item<T>{tag,
                   [](const T &t, const RecordContext &) {
                       // The other functions dereference the optional without a check and rely on
                       // this test. A token of kind 1 without a payload therefore writes its kind
                       // but no payload item.
                       return t.kind == Kind &&
                              (Kind == 3 ? t.operand.has_value() : t.payload.has_value());
                   },
                   [](const T &t, const RecordContext &c) {
                       if constexpr (Kind == 3)
                           return dword(declaredSize(kOperandRecord, *t.operand, c));
                       else
                           return dword(declaredSize(*formulaPayloadRecord(Kind), *t.payload, c));
                   },
                   [](const T &t, const RecordContext &c) -> std::uint64_t {
                       if constexpr (Kind == 3)
                           return declaredSize(kOperandRecord, *t.operand, c);
                       else
                           return declaredSize(*formulaPayloadRecord(Kind), *t.payload, c);
                   },
                   [](ByteWriter &w, const T &t, const RecordContext &c) {
                       if constexpr (Kind == 3)
                           writeRecord(w, kOperandRecord, *t.operand, c);
                       else
                           writeRecord(w, *formulaPayloadRecord(Kind), *t.payload, c);
                   },
                   [](ByteReader &in, T &t, std::uint32_t len, RecordContext &c) -> std::uint64_t {
                       // The choice is made at compile time because formulaPayloadRecord(3) is
                       // nullptr; kind 3 has to use the operand record.
                       if constexpr (Kind == 3) {
                           FormulaOperand o;
                           readPlain(in, kOperandRecord, o, c);
                           t.operand = std::move(o);
                       } else {
                           // Starts from the defaults of this kind, not from a plain
                           // FormulaPayload, so that omitted items come out as they were when
                           // written. The token receives the payload only once the whole record is
                           // read.
                           FormulaPayload p = newFormulaPayload(Kind);
                           readPlain(in, *formulaPayloadRecord(Kind), p, c);
                           t.payload = std::move(p);
                       }
                       return len;
                   },
                   true};
}

const Item<T> kTokenItems[] = {
    unlessDefault<Fixed<U16>, T, &T::kind, std::uint16_t{0}>(10001),
    item<Fixed<U16>, T>(
        10002, At<&T::attribute>{},
        [](const T &t, const RecordContext &) { return t.kind != 0 && t.attribute != 0; }),
    payloadItem<1>(10003),
    payloadItem<2>(10004),
    payloadItem<3>(10005),
    payloadItem<4>(10006),
    payloadItem<5>(10007),
};
const RecordKind<T> kTokenRecord{10099, kTokenItems};

// ---- formula cell ----

using C = Cell;

// Item 10203: its length word is the number of token records that follow, and the declared
// size counts that number in place of their bytes.
Item<C> tokenListItem()
{
    return Item<C>{
        10203,
        [](const C &c, const RecordContext &) { return !c.tokens.empty(); },
        [](const C &c, const RecordContext &) { return dword(c.tokens.size()); },
        [](const C &c, const RecordContext &) -> std::uint64_t { return c.tokens.size(); },
        [](ByteWriter &w, const C &c, const RecordContext &ctx) {
            for (const auto &token : c.tokens)
                writeRecord(w, kTokenRecord, token, ctx);
        },
        [](ByteReader &in, C &c, std::uint32_t len, RecordContext &ctx) -> std::uint64_t {
            // Tokens already held are dropped, so the list read replaces the old one instead of
            // extending it.
            c.tokens.clear();
            // `len` comes from the data and sets how many records the loop reads, so it goes to
            // takeElements with the bytes remaining before the first token is built.
            takeElements(ctx, len, 8, in.remaining());
            for (std::uint32_t i = 0; i < len; ++i) {
                FormulaToken token;
                readPlain(in, kTokenRecord, token, ctx);
                c.tokens.push_back(std::move(token));
            }
            return len;
        }};
}

// Flags of 1, a 32-bit word of 0xFFFFFFFF, a 16-bit word of 0 and a byte of 255 are not written,
// and neither is an empty text. A cell to be read must hold these values beforehand to come back
// equal.
const Item<C> kFormulaItems[] = {
    unlessDefault<CellFixed<U8>, C, &C::formulaFlag1, std::uint8_t{1}>(10201),
    unlessDefault<CellFixed<U8>, C, &C::formulaFlag2, std::uint8_t{1}>(10202),
    tokenListItem(),
    unlessDefault<CellFixed<U32>, C, &C::formulaWord32, 0xFFFFFFFFu>(10204),
    unlessDefault<CellFixed<U16>, C, &C::formulaWord16, std::uint16_t{0}>(10205),
    whenNotEmpty<TextCodec, C, &C::formulaText>(10206),
    unlessDefault<CellFixed<U8>, C, &C::formulaByte, std::uint8_t{255}>(10207),
};
const RecordKind<C> kFormulaRecord{10299, kFormulaItems, &ordinaryCellRecord()};

} // namespace

const RecordKind<Cell> &formulaCellRecord()
{
    return kFormulaRecord;
}

const RecordKind<FormulaToken> &formulaTokenRecord()
{
    return kTokenRecord;
}

const RecordKind<FormulaOperand> &formulaOperandRecord()
{
    return kOperandRecord;
}

// Kinds 1 and 5 share one record. Kinds 0, 3 and those above 5 give nullptr, so a caller with a
// kind taken from data must test the result before using it.
const RecordKind<FormulaPayload> *formulaPayloadRecord(std::uint16_t tokenKind)
{
    switch (tokenKind) {
    case 1:
    case 5:
        return &kWordTextRecord;
    case 2:
        return &kWordTwoBytesRecord;
    case 4:
        return &kWordByteRecord;
    default:
        return nullptr;
    }
}

} // namespace mireva::griddoc
