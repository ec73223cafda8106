/*
 * Describes four auxiliary records as constant tables, in which an item couples a tag with a
 * member, its codec and the condition for writing it; a RecordKind joins a table to its end tag,
 * and the accessors hand it to the generic record code. The tree column has no table: its size,
 * write and read functions are coded by hand and must be changed together.
 */
#include "griddoc/auxiliary_records.h"

namespace mireva::griddoc {

namespace {

// Fixed-width items are read at their width whatever their length word says, and counted by
// it; a length word 0 carries no value.
template <class N> using Fixed = AtWidth<N>;

using S = DefaultSetting;

// A member left out here, such as editable or tip, is not stored by this record. Zero counts as
// set for the row height but not for resetInitRowHeight, which needs more than 0.
constexpr Item<S> kSettingItems[] = {
    unlessDefault<Fixed<U16>, S, &S::borderFlags, 0>(10001),
    borderItem<S, &S::borders, &S::borderFlags, 0, 1>(10002),
    borderItem<S, &S::borders, &S::borderFlags, 1, 2>(10003),
    borderItem<S, &S::borders, &S::borderFlags, 2, 4>(10004),
    borderItem<S, &S::borders, &S::borderFlags, 3, 8>(10005),
    whenNotNegative<Fixed<I32>, S, &S::rowHeight>(10006),
    whenNotNegative<Fixed<I32>, S, &S::columnWidth>(10007),
    whenNotNegative<Fixed<I32>, S, &S::cellBackground>(10008),
    whenNotNegative<Fixed<I32>, S, &S::textColour>(10009),
    whenNotEmpty<TextCodec, S, &S::fontXml>(10010),
    item<Fixed<I32>, S>(10011, At<&S::resetInitRowHeight>{},
                        [](const S &s, const RecordContext &) { return s.resetInitRowHeight > 0; }),
    item<Fixed<I32>, S>(
        10012, At<&S::resetInitColumnWidth>{},
        [](const S &s, const RecordContext &) { return s.resetInitColumnWidth > 0; }),
    whenNotNegative<Fixed<I32>, S, &S::textAlign>(10013),
    whenNotNegative<Fixed<I16>, S, &S::settingWord>(10014),
    whenNotEmpty<TextCodec, S, &S::settingText>(10015),
};

using E = ImageEntry;

// byteCount and bytes are written independently, so whoever fills an entry has to keep them in
// step.
constexpr Item<E> kImageItems[] = {
    item<Fixed<U16>, E>(10401, At<&E::id>{},
                        [](const E &e, const RecordContext &) { return e.id < 65535; }),
    unlessDefault<Fixed<U32>, E, &E::byteCount, 0u>(10402),
    whenNotEmpty<BytesCodec, E, &E::bytes>(10403),
    whenNotNegative<Fixed<I8>, E, &E::byteValue1>(10404),
    whenNotNegative<Fixed<I8>, E, &E::byteValue2>(10405),
    whenNotNegative<Fixed<I32>, E, &E::dwordValue>(10406),
    whenNotNegative<Fixed<I16>, E, &E::wordValue>(10407),
    whenNotEmpty<TextCodec, E, &E::name>(10408),
};

using F = FunctionName;
using K = ConstantName;

constexpr Item<F> kFunctionItems[] = {
    whenNotEmpty<TextCodec, F, &F::name>(10161),
    unlessDefault<Fixed<U8>, F, &F::kind, 0>(10162),
};
constexpr Item<K> kConstantItems[] = {
    whenNotEmpty<TextCodec, K, &K::name>(10161),
    item<Fixed<F64>, K>(10162, At<&K::value>{},
                        [](const K &k, const RecordContext &) { return k.value != 0.0; }),
};

constexpr RecordKind<S> kSettingRecord{10199, kSettingItems};
constexpr RecordKind<E> kImageRecord{10599, kImageItems};
// Function and constant records share their tags and end tag, yet item 10162 is one byte in the
// first and a double in the second. The bytes don't tell them apart; the caller must pick the
// right kind.
constexpr RecordKind<F> kFunctionRecord{10169, kFunctionItems};
constexpr RecordKind<K> kConstantRecord{10169, kConstantItems};

constexpr std::uint32_t kTreeText = 4101;
constexpr std::uint32_t kTreeStart = 4102;
constexpr std::uint32_t kTreeEnd = 4300;

} // namespace

const RecordKind<DefaultSetting> &defaultSettingRecord()
{
    return kSettingRecord;
}
const RecordKind<ImageEntry> &imageEntryRecord()
{
    return kImageRecord;
}
const RecordKind<FunctionName> &functionNameRecord()
{
    return kFunctionRecord;
}
const RecordKind<ConstantName> &constantNameRecord()
{
    return kConstantRecord;
}

std::uint64_t treeColumnSize(const TreeColumn &column)
{
    // A 10-byte definition declares 35, of which 24 are the two tags, two length words and two
    // start values.
    return column.definition.empty() ? 0 : column.definition.size() + 25;
}

void writeTreeColumn(ByteWriter &w, const TreeColumn &column)
{
    w.u32(dword(treeColumnSize(column)));
    // Without a definition the start values are dropped as well, and only the size 0 and the end
    // tag are written.
    if (!column.definition.empty()) {
        w.u32(kTreeText);
        w.u32(TextCodec::length(column.definition));
        TextCodec::write(w, column.definition);
        w.u32(kTreeStart);
        w.u32(8);
        w.u32(column.startFirst);
        w.u32(column.startSecond);
    }
    w.u32(kTreeEnd);
}

void readTreeColumn(ByteReader &r, TreeColumn &column)
{
    std::uint32_t size = r.u32();
    if (size == 0) {
        // Takes the end tag, so that the reader stands behind the record.
        r.u32();
        return;
    }
    std::uint32_t tag = r.u32();
    if (size <= 4)
        return;
    // Counts the first tag but no later ones: a text length word of 10 and the start values give 4
    // + 4 + 10 + 4 + 8 = 30.
    std::uint64_t count = 4;
    while (tag != kTreeEnd) {
        std::uint32_t len = r.u32();
        count += 4;
        if (tag == kTreeText) {
            TextCodec::read(r, column.definition, len);
            count += len;
        } else if (tag == kTreeStart) {
            if (len != 0) { // the two DWORDs whatever the length word says
                column.startFirst = r.u32();
                column.startSecond = r.u32();
            }
            count += len;
        } else {
            r.skip(len); // not counted
        }
        // The next tag is taken before the count is tested, so leaving by the count also consumes
        // the tag after the last item.
        tag = r.u32();
        if (count >= size)
            break;
    }
}

} // namespace mireva::griddoc
