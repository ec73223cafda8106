/*
 * Checks the stored bytes, the declared sizes and the reading of default settings, images, name
 * list elements and tree columns. The helpers write, read and size a record through its
 * RecordKind, and the expected bytes are spelled out as a size word, items of tag, length and
 * payload, and an end tag. Tree columns have functions of their own and count their size
 * differently.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "griddoc/auxiliary_records.h"
#include "griddoc/record_lists.h"
#include "test_bytes.h"

namespace mireva::griddoc {
namespace {

using test::Bytes;
using test::dwords;

template <class R> Bytes write(const RecordKind<R> &kind, const R &r)
{
    return test::recordBytes(kind, r);
}

// The record is read on top of r, so fields without an item keep what r held; pass a reset object
// where constructed defaults would hide a missing item.
template <class R> R read(const RecordKind<R> &kind, const Bytes &bytes, R r = {})
{
    return test::recordFrom(kind, bytes, r);
}

template <class R> std::uint64_t size(const RecordKind<R> &kind, const R &r)
{
    return declaredSize(kind, r, RecordContext{});
}

TEST(DefaultSettingRecord, UnsetFieldsGiveSizeZeroAndANewObjectWritesItsAlignment)
{
    DefaultSetting unset;
    resetStoredDefaultSetting(unset);
    // A size of 0 means that no item follows, though the end tag is still written.
    EXPECT_EQ(size(defaultSettingRecord(), unset), 0u);
    EXPECT_EQ(write(defaultSettingRecord(), unset), dwords({0, 10199}));

    DefaultSetting fresh;
    EXPECT_EQ(write(defaultSettingRecord(), fresh), dwords({20, 10013, 4, 0, 10199}));
}

TEST(DefaultSettingRecord, BorderFlagsSelectTheBorders)
{
    DefaultSetting s;
    resetStoredDefaultSetting(s);
    s.borderFlags = 5;
    s.borders = {Border{1, 2, 3}, Border{4, 5, 6}, Border{7, 8, 9}, Border{1, 1, 1}};
    // Flags 5 are bits 0 and 2, so only the first and third borders are stored. The size is 8 for
    // the size word and end tag, 10 for the flags item and 20 for each border.
    Bytes expected = dwords({8 + 10 + 20 + 20, 10001, 2}) + Bytes{5, 0} +
                     dwords({10002, 12, 1, 2, 3, 10004, 12, 7, 8, 9, 10199});
    EXPECT_EQ(write(defaultSettingRecord(), s), expected);

    DefaultSetting back;
    resetStoredDefaultSetting(back);
    back = read(defaultSettingRecord(), expected, back);
    EXPECT_EQ(back.borders[0], (Border{1, 2, 3}));
    EXPECT_EQ(back.borders[1], Border{});
}

TEST(DefaultSettingRecord, ReaderRules)
{
    // A zero-length item carries nothing, a longer border drops the rest, unknown tags are
    // skipped, a text without NUL reads whole.
    Bytes bytes = dwords({200, 10006, 0, 10002, 16, 1, 2, 3, 4, 12345, 3}) + Bytes{1, 2, 3} +
                  dwords({10010, 2}) + Bytes{'a', 'b'} + dwords({10199});
    // The size word says 200 but only 61 bytes are given, so the read has to end at the tag 10199.
    DefaultSetting s = read(defaultSettingRecord(), bytes);
    EXPECT_EQ(s.rowHeight, -1);
    EXPECT_EQ(s.borders[0], (Border{1, 2, 3}));
    EXPECT_EQ(s.fontXml, "ab");
}

TEST(ImageEntryRecord, ThousandByteImageWithoutName)
{
    ImageEntry e;
    e.id = 0;
    e.bytes.assign(1000, 0x42);
    e.byteCount = 1000;
    Bytes bytes = write(imageEntryRecord(), e);
    // 4 for the size word, 10 and 12 for the two short items, 8 + 1000 for the image bytes and 4
    // for the end tag make 1038.
    EXPECT_EQ(size(imageEntryRecord(), e), 1038u);
    EXPECT_EQ(bytes.size(), 1038u);
    EXPECT_EQ(test::dwordAt(bytes, 4), 10401u);
    EXPECT_EQ(test::dwordAt(bytes, 14), 10402u);
    EXPECT_EQ(test::dwordAt(bytes, 26), 10403u);
    EXPECT_EQ(read(imageEntryRecord(), bytes), e);
}

TEST(NameListElements, DefaultValuesAreLeftOut)
{
    ConstantName zero{"ZERO", 0.0};
    Bytes bytes = write(constantNameRecord(), zero);
    // 4 + 8 + 5 + 4 = 21, with the text's NUL counted; the value 0.0 adds no item.
    EXPECT_EQ(bytes, (dwords({21, 10161, 5}) + Bytes{'Z', 'E', 'R', 'O', 0} + dwords({10169})));
    EXPECT_EQ(read(constantNameRecord(), bytes), zero);

    FunctionName sum{"SUM", 0};
    bytes = write(functionNameRecord(), sum);
    EXPECT_EQ(bytes.size(), 4 + 8 + 4 + 4u);
    EXPECT_EQ(read(functionNameRecord(), bytes).kind, 0);

    FunctionName kind{"IF", 3};
    EXPECT_EQ(read(functionNameRecord(), write(functionNameRecord(), kind)), kind);
}

TEST(NameListElements, EmptyElementsAreWrittenSoTheCountHolds)
{
    std::vector<FunctionName> list = {{"SUM", 1}, {}, {"IF", 2}};
    ByteWriter w;
    // Leaving out the empty middle element would make the reader, told to expect 3, run past the
    // end.
    writeRecords(w, functionNameRecord(), list, RecordContext{});
    std::vector<FunctionName> back;
    RecordContext c;
    ByteReader r(w.bytes());
    readRecords(r, functionNameRecord(), back, 3, c);
    EXPECT_EQ(back, list);
    EXPECT_TRUE(r.atEnd());
}

TEST(TreeColumnRecord, SizeIsTheTwoItems)
{
    TreeColumn column{"abc", 3, 4};
    // Two items of 8 + 4 and 8 + 8 bytes make 28. Unlike the other records here, the size leaves
    // out its own word and the end tag: the whole output is 36 bytes.
    EXPECT_EQ(treeColumnSize(column), 28u);
    ByteWriter w;
    writeTreeColumn(w, column);
    Bytes expected =
        dwords({28, 4101, 4}) + Bytes{'a', 'b', 'c', 0} + dwords({4102, 8, 3, 4, 4300});
    ASSERT_EQ(w.bytes(), expected);
    TreeColumn back;
    ByteReader r(expected);
    readTreeColumn(r, back);
    EXPECT_EQ(back, column);
    EXPECT_TRUE(r.atEnd());

    EXPECT_EQ(treeColumnSize(TreeColumn{}), 0u);
}

} // namespace
} // namespace mireva::griddoc
