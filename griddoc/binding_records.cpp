/*
 * Describes the records of binds, bind fields, group rows, connections and datasets as
 * compile-time item tables, which the accessors hand to the generic record code. Records nest: a
 * bind embeds its field list and its group row, and a connection embeds its datasets, so the inner
 * tables and kinds are defined before the outer ones. Items at their default are mostly left out,
 * and a reader then relies on the defaults of a fresh struct. The conditions here therefore have
 * to match the initial values in binding.h.
 */
#include "griddoc/binding_records.h"

namespace mireva::griddoc {

namespace {

// A known fixed-width item is read by its width whatever its length word says, a length word 0
// included, and counted by the length word.
template <class N> using Fixed = AtWidth<N, EmptyItem::HasValue>;
using FixedBorder = Fixed<BorderCodec>;

// Reserved members: texts when not empty, numbers when 0 or above.
template <class R, auto Field> constexpr Item<R> extensionText(std::uint32_t tag)
{
    // Field is a template argument, so the lambda captures nothing, and one function serves each
    // text member of either extension struct.
    return item<TextCodec, R>(
        tag, AtIn<&R::extension, Field>{},
        [](const R &r, const RecordContext &) { return !(r.extension.*Field).empty(); });
}
template <class R, class Codec, auto Field> constexpr Item<R> extensionNumber(std::uint32_t tag)
{
    // Zero is a set value and is written; the default -1 is not. Other negative numbers are
    // dropped too and come back as -1 in a fresh struct.
    return item<Codec, R>(tag, AtIn<&R::extension, Field>{}, [](const R &r, const RecordContext &) {
        return r.extension.*Field >= 0;
    });
}

// The eight reserved members of binds, bind fields and group rows, from tag T0 on.
template <class R, std::uint32_t T0, bool FirstNumberAboveZero = false>
constexpr std::array<Item<R>, 8> bindExtensionItems()
{
    using X = BindExtension;
    // Takes the eight tags T0 to T0 + 7: 6030 to 6037 for bind fields, 7014 to 7021 for group rows
    // and 8015 to 8022 for binds. The next tag is in use in all three (6038, 7022 as an end tag,
    // 8023), so a ninth member can't simply be appended.
    return {
        extensionText<R, &X::text1>(T0),
        extensionText<R, &X::text2>(T0 + 1),
        item<ArrayCodec<16>, R>(
            T0 + 2, AtIn<&R::extension, &X::array16>{},
            [](const R &r, const RecordContext &) { return !r.extension.array16.empty(); }),
        item<ArrayCodec<8>, R>(
            T0 + 3, AtIn<&R::extension, &X::array8>{},
            [](const R &r, const RecordContext &) { return !r.extension.array8.empty(); }),
        item<Fixed<I32>, R>(T0 + 4, AtIn<&R::extension, &X::number1>{},
                            [](const R &r, const RecordContext &) {
                                // Bind fields pass true, so their number1 of 0 is not written and
                                // reads back as -1 in a fresh field. Group rows and binds keep a
                                // 0.
                                return FirstNumberAboveZero ? r.extension.number1 > 0
                                                            : r.extension.number1 >= 0;
                            }),
        extensionNumber<R, Fixed<I32>, &X::number2>(T0 + 5),
        extensionNumber<R, Fixed<I16>, &X::word1>(T0 + 6),
        extensionNumber<R, Fixed<I16>, &X::word2>(T0 + 7),
    };
}

// The four reserved members of connections and datasets, from tag T0 on.
template <class R, std::uint32_t T0> constexpr std::array<Item<R>, 4> connectionExtensionItems()
{
    using X = ConnectionExtension;
    // Takes four tags from T0 on: 9007 to 9010 for datasets and 9511 to 9514 for connections.
    return {
        extensionText<R, &X::text1>(T0),
        extensionText<R, &X::text2>(T0 + 1),
        extensionNumber<R, Fixed<I32>, &X::number>(T0 + 2),
        extensionNumber<R, Fixed<I16>, &X::word>(T0 + 3),
    };
}

using BF = BindField;

// Each condition leaves out the member's initial value: bindType 2 is skipped while bindType 0 is
// written. A changed default in BindField needs the same change here, or skipped items would read
// back as another value. For align and group 0 is the default, so only values above 0 are written
// and a negative one is lost.
constexpr std::array<Item<BF>, 29> kFieldOwnItems{
    whenNotEmpty<ArrayCodec<60>, BF, &BF::fieldName>(6001),
    whenNotNegative<Fixed<I32>, BF, &BF::row>(6002),
    whenNotNegative<Fixed<I32>, BF, &BF::column>(6003),
    unlessDefault<Fixed<U16>, BF, &BF::bindType, 2>(6004),
    whenNotEmpty<TextCodec, BF, &BF::controlXml>(6005),
    whenNotEmpty<TextCodec, BF, &BF::formatXml>(6006),
    whenNotEmpty<TextCodec, BF, &BF::fontXml>(6007),
    unlessDefault<Fixed<U32>, BF, &BF::readOnly, 0u>(6008),
    whenNotNegative<Fixed<I32>, BF, &BF::background>(6009),
    whenNotNegative<Fixed<I32>, BF, &BF::textColour>(6010),
    unlessDefault<Fixed<U16>, BF, &BF::borderFlags, 0>(6011),
    borderItem<BF, &BF::borders, &BF::borderFlags, 0, 0x01, FixedBorder>(6012),
    borderItem<BF, &BF::borders, &BF::borderFlags, 1, 0x02, FixedBorder>(6013),
    borderItem<BF, &BF::borders, &BF::borderFlags, 2, 0x04, FixedBorder>(6014),
    borderItem<BF, &BF::borders, &BF::borderFlags, 3, 0x08, FixedBorder>(6015),
    item<Fixed<I32>, BF>(6016, At<&BF::align>{},
                         [](const BF &f, const RecordContext &) { return f.align > 0; }),
    unlessDefault<Fixed<U32>, BF, &BF::wrap, 0u>(6017),
    unlessDefault<Fixed<U32>, BF, &BF::ellipsis, 0u>(6018),
    whenNotNegative<Fixed<I32>, BF, &BF::columnWidth>(6019),
    whenNotNegative<Fixed<I32>, BF, &BF::defaultDataType>(6020),
    whenNotEmpty<TextCodec, BF, &BF::defaultText>(6021),
    item<Fixed<F64>, BF>(6022, At<&BF::defaultNumber>{},
                         [](const BF &f, const RecordContext &) { return f.defaultNumber != 0.0; }),
    unlessDefault<Fixed<U16>, BF, &BF::statisticsType, 0>(6023),
    unlessDefault<Fixed<U32>, BF, &BF::mergeData, 0u>(6024),
    item<Fixed<I16>, BF>(6025, At<&BF::group>{},
                         [](const BF &f, const RecordContext &) { return f.group > 0; }),
    unlessDefault<Fixed<U32>, BF, &BF::option1, 0u>(6026),
    unlessDefault<Fixed<U32>, BF, &BF::option2, 0u>(6027),
    whenNotEmpty<ArrayCodec<60>, BF, &BF::fieldText>(6028),
    whenNotNegative<Fixed<I16>, BF, &BF::fieldWord>(6029),
};
constexpr std::array<Item<BF>, 2> kFieldSourceItems{
    whenNotEmpty<ArrayCodec<16>, BF, &BF::sourceConnection>(6038),
    whenNotEmpty<ArrayCodec<16>, BF, &BF::sourceDataSet>(6039),
};
// The three lists are joined in tag order, 6001 to 6029, 6030 to 6037, then 6038 and 6039, which
// is why the source items stand in a list of their own.
constexpr auto kFieldItems =
    joinItems(kFieldOwnItems, bindExtensionItems<BF, 6030, true>(), kFieldSourceItems);

using G = GroupRow;

// The name is compared with the default group name and not with an empty text, so an empty name is
// written and survives. nameColumn is skipped only at -1: a value of -2 is written here, whereas a
// colour of -2 would be dropped.
constexpr std::array<Item<G>, 13> kGroupOwnItems{
    item<ArrayCodec<64>, G>(
        7001, At<&G::name>{},
        [](const G &g, const RecordContext &) { return g.name != kDefaultGroupName; }),
    unlessDefault<Fixed<U32>, G, &G::addColumnValue, 0u>(7002),
    whenNotNegative<Fixed<I32>, G, &G::background>(7003),
    whenNotNegative<Fixed<I32>, G, &G::textColour>(7004),
    whenNotEmpty<TextCodec, G, &G::formatXml>(7005),
    whenNotEmpty<TextCodec, G, &G::fontXml>(7006),
    unlessDefault<Fixed<U32>, G, &G::readOnly, 0u>(7007),
    unlessDefault<Fixed<I32>, G, &G::nameColumn, -1>(7008),
    unlessDefault<Fixed<U16>, G, &G::borderFlags, 0>(7009),
    borderItem<G, &G::borders, &G::borderFlags, 0, 0x01, FixedBorder>(7010),
    borderItem<G, &G::borders, &G::borderFlags, 1, 0x02, FixedBorder>(7011),
    borderItem<G, &G::borders, &G::borderFlags, 2, 0x04, FixedBorder>(7012),
    borderItem<G, &G::borders, &G::borderFlags, 3, 0x08, FixedBorder>(7013),
};
constexpr auto kGroupItems = joinItems(kGroupOwnItems, bindExtensionItems<G, 7014>());

constexpr RecordKind<BF> kFieldRecord{6999, kFieldItems};
constexpr RecordKind<G> kGroupRecord{7022, kGroupItems};

using B = Bind;

// The bind-field list of item 8008.
struct FieldList {
    // FieldList and GroupRowPart offer the same three static functions, size, write and read,
    // which is all that embeddedItem asks of its Part. They differ in the form they wrap: a list
    // of records here, a single record there.
    static std::uint64_t size(const std::vector<BF> &l, const RecordContext &c)
    {
        return listSize(kFieldRecord, l, c);
    }
    static void write(ByteWriter &w, const std::vector<BF> &l, const RecordContext &c)
    {
        writeList(w, kFieldRecord, l, c);
    }
    static void read(ByteReader &in, std::vector<BF> &l, RecordContext &c)
    {
        readList(in, kFieldRecord, l, c);
    }
};

// The group-total row record of item 8014.
struct GroupRowPart {
    static std::uint64_t size(const G &g, const RecordContext &c)
    {
        // A group row at its defaults has no item to write, so it declares 0 and embeddedItem
        // leaves out item 8014.
        return declaredSize(kGroupRecord, g, c);
    }
    static void write(ByteWriter &w, const G &g, const RecordContext &c)
    {
        writeRecord(w, kGroupRecord, g, c);
    }
    static void read(ByteReader &in, G &g, RecordContext &c) { readPlain(in, kGroupRecord, g, c); }
};

// An item holding a list or record, written when it declares more than 0, with that size as
// its length word; a reader reads it whatever the length word says.
template <class R, auto Member, class Part> constexpr Item<R> embeddedItem(std::uint32_t tag)
{
    // The condition, the length word and the size each call Part::size anew, so they agree as long
    // as the member is unchanged between sizing and writing. Nested content is walked again for
    // each of them.
    return {tag,
            [](const R &r, const RecordContext &c) { return Part::size(r.*Member, c) > 0; },
            [](const R &r, const RecordContext &c) { return dword(Part::size(r.*Member, c)); },
            [](const R &r, const RecordContext &c) { return Part::size(r.*Member, c); },
            [](ByteWriter &w, const R &r, const RecordContext &c) { Part::write(w, r.*Member, c); },
            [](ByteReader &in, R &r, std::uint32_t len, RecordContext &c) -> std::uint64_t {
                // Part::read isn't given len, so the nested data alone decides how many bytes are
                // taken. The length word only goes into the caller's count; a wrong one distorts
                // that count, not the position in the stream.
                Part::read(in, r.*Member, c);
                return len;
            },
            true};
}

// autoRow and autoColumn are written whatever their value, so even a bind at its defaults has two
// items. The other items depend on their values; fillType, for one, is skipped at 1 but written at
// 0.
constexpr std::array<Item<B>, 14> kBindOwnItems{
    whenNotEmpty<ArrayCodec<32>, B, &B::name>(8001),
    whenNotEmpty<ArrayCodec<32>, B, &B::bodyBind>(8002),
    whenNotEmpty<ArrayCodec<32>, B, &B::connection>(8003),
    whenNotEmpty<ArrayCodec<32>, B, &B::dataSet>(8004),
    whenNotNegative<Fixed<I32>, B, &B::fillStartRow>(8005),
    whenNotNegative<Fixed<I32>, B, &B::fillStartColumn>(8006),
    whenNotEmpty<ArrayCodec<64>, B, &B::text>(8007),
    embeddedItem<B, &B::fields, FieldList>(8008),
    unlessDefault<Fixed<U16>, B, &B::fillType, 1>(8009),
    unlessDefault<Fixed<U32>, B, &B::option1, 0u>(8010),
    unlessDefault<Fixed<U32>, B, &B::option2, 0u>(8011),
    item<Fixed<U32>, B>(8012, At<&B::autoRow>{},
                        [](const B &, const RecordContext &) { return true; }),
    item<Fixed<U32>, B>(8013, At<&B::autoColumn>{},
                        [](const B &, const RecordContext &) { return true; }),
    embeddedItem<B, &B::groupRow, GroupRowPart>(8014),
};
// Kept apart from the bind's own items because its tag 8023 comes after the extension's 8015 to
// 8022.
constexpr std::array<Item<B>, 1> kBindLastItems{
    unlessDefault<Fixed<U16>, B, &B::openType, 0>(8023)};
constexpr auto kBindItems = joinItems(kBindOwnItems, bindExtensionItems<B, 8015>(), kBindLastItems);
constexpr RecordKind<B> kBindRecord{8999, kBindItems};

using D = DataSet;

// commandType is skipped at 1, its initial value, and the three other numbers at 0. A dataset with
// commandType 0 therefore does store item 9003.
constexpr std::array<Item<D>, 6> kDataSetOwnItems{
    whenNotEmpty<ArrayCodec<32>, D, &D::name>(9001),
    whenNotEmpty<TextCodec, D, &D::sql>(9002),
    unlessDefault<Fixed<U16>, D, &D::commandType, 1>(9003),
    unlessDefault<Fixed<U16>, D, &D::option1, 0>(9004),
    unlessDefault<Fixed<U16>, D, &D::closeType, 0>(9005),
    unlessDefault<Fixed<U16>, D, &D::option2, 0>(9006),
};
constexpr auto kDataSetItems = joinItems(kDataSetOwnItems, connectionExtensionItems<D, 9007>());
constexpr RecordKind<D> kDataSetRecord{9499, kDataSetItems};

using N = Connection;

template <class Special, class R> constexpr Item<R> specialItem(std::uint32_t tag)
{
    // Special supplies all five functions itself and, unlike a Part, works on the whole record R
    // instead of one member. That lets the length word and the size differ in meaning.
    return {tag, Special::written, Special::length, Special::size, Special::write, Special::read};
}

// Item 9510: the datasets. Its length word is their number; the declared size counts their
// bytes, and the reader counts none of them.
struct DataSetsItem {
    static bool written(const N &n, const RecordContext &) { return !n.dataSets.empty(); }
    static std::uint32_t length(const N &n, const RecordContext &)
    {
        // Three datasets give the length word 3, however many bytes they take.
        return dword(n.dataSets.size());
    }
    static std::uint64_t size(const N &n, const RecordContext &c)
    {
        return elementsSize(kDataSetRecord, n.dataSets, c);
    }
    static void write(ByteWriter &w, const N &n, const RecordContext &c)
    {
        writeElements(w, kDataSetRecord, n.dataSets, c);
    }
    static std::uint64_t read(ByteReader &in, N &n, std::uint32_t len, RecordContext &c)
    {
        // Here the length word steers the reading, as the number of datasets to take, so unlike in
        // embeddedItem it has to be right.
        readElements(in, kDataSetRecord, n.dataSets, len, c);
        // Returning len would add a number of datasets to a count of bytes. With 0, the count
        // falls short of the declared size by the bytes of the datasets.
        return 0;
    }
};

// The timeout is skipped at 15, and option3 and cursorLocation at 3, so a 0 in any of them is
// written and kept. option1 and option2 are skipped at 0.
constexpr std::array<Item<N>, 10> kConnectionOwnItems{
    whenNotEmpty<ArrayCodec<32>, N, &N::name>(9501),
    whenNotEmpty<TextCodec, N, &N::connectionString>(9502),
    whenNotEmpty<TextCodec, N, &N::password>(9503),
    whenNotEmpty<TextCodec, N, &N::userName>(9504),
    unlessDefault<Fixed<U32>, N, &N::timeout, 15u>(9505),
    unlessDefault<Fixed<U16>, N, &N::option1, 0>(9506),
    unlessDefault<Fixed<U16>, N, &N::option2, 0>(9507),
    unlessDefault<Fixed<U16>, N, &N::option3, 3>(9508),
    unlessDefault<Fixed<U16>, N, &N::cursorLocation, 3>(9509),
    specialItem<DataSetsItem, N>(9510),
};
constexpr auto kConnectionItems =
    joinItems(kConnectionOwnItems, connectionExtensionItems<N, 9511>());
// End tag 9999 closes the connection, while each dataset inside it closes with its own 9499, so
// the two levels can't be confused.
constexpr RecordKind<N> kConnectionRecord{9999, kConnectionItems};

} // namespace

// This and the accessors below return references to constants with static storage, so callers may
// keep them for the whole run. Being constexpr, the tables are also ready before any dynamic
// initialisation in other files.
const RecordKind<Bind> &bindRecord()
{
    return kBindRecord;
}
const RecordKind<BindField> &bindFieldRecord()
{
    return kFieldRecord;
}
const RecordKind<GroupRow> &groupRowRecord()
{
    return kGroupRecord;
}
const RecordKind<Connection> &connectionRecord()
{
    return kConnectionRecord;
}
const RecordKind<DataSet> &dataSetRecord()
{
    return kDataSetRecord;
}

} // namespace mireva::griddoc
