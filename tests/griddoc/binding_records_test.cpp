/*
 * Checks how binds, bind fields, group rows, connections and data sets are stored, alone and in
 * lists. Most tests build a record, compare its bytes or declared size with numbers worked out by
 * hand, and read it back. A record's declared size covers its size word and end tag, except that a
 * record with nothing to store has size 0.
 */
#include <gtest/gtest.h>

#include "griddoc/binding_records.h"
#include "sample_documents.h"
#include "test_bytes.h"

namespace mireva::griddoc {
namespace {

using test::Bytes;
using test::dwords;

using test::recordBytes;
using test::recordFrom;

TEST(BindRecord, NamedBindIsSeventyTwoBytes)
{
    Bind b;
    b.name = "b1";
    Bytes name(32, 0);
    name[0] = 'b';
    name[1] = '1';
    // The name fills its 32 bytes with zeros, and the items 8012 and 8013 are written even at
    // their defaults: 4 + (8 + 32) + 12 + 12 + 4 = 72.
    Bytes expected = dwords({72, 8001, 32}) + name + dwords({8012, 4, 1, 8013, 4, 0, 8999});
    EXPECT_EQ(recordBytes(bindRecord(), b), expected);
    EXPECT_EQ(declaredSize(bindRecord(), b, RecordContext{}), 72u);
    EXPECT_EQ(recordFrom(bindRecord(), expected), b);
}

TEST(BindRecord, ListsCountTheirElements)
{
    std::vector<Bind> binds(2);
    binds[1].name = "second";
    RecordContext c;
    std::uint64_t s1 = declaredSize(bindRecord(), binds[0], c);
    std::uint64_t s2 = declaredSize(bindRecord(), binds[1], c);
    // A list is a 4-byte count, then 4 bytes on top of the declared size for each element. An
    // empty list has size 0, without even the count.
    EXPECT_EQ(listSize(bindRecord(), binds, c), 4 + (4 + s1) + (4 + s2));
    ByteWriter w;
    writeList(w, bindRecord(), binds, c);
    EXPECT_EQ(w.size(), listSize(bindRecord(), binds, c));
    EXPECT_EQ(test::dwordAt(w.bytes(), 0), 2u);
    EXPECT_EQ(test::dwordAt(w.bytes(), 4), s1);
    EXPECT_EQ(listSize(bindRecord(), std::vector<Bind>{}, c), 0u);
}

TEST(BindRecord, GroupRowWithItsDefaultNameIsNotStored)
{
    GroupRow g;
    EXPECT_EQ(declaredSize(groupRowRecord(), g, RecordContext{}), 0u);
    Bind b;
    Bytes bytes = recordBytes(bindRecord(), b);
    // The 32 bytes are the size word, two items of 12 and the end tag, with no trace of the group
    // row.
    EXPECT_EQ(bytes, dwords({32, 8012, 4, 1, 8013, 4, 0, 8999}));
    g.name = "x";
    EXPECT_GT(declaredSize(groupRowRecord(), g, RecordContext{}), 0u);
}

TEST(BindRecord, FullBindReadsBackTheSame)
{
    Document rich = samples::richDocument();
    const Bind &b = rich.binds.front();
    EXPECT_EQ(recordFrom(bindRecord(), recordBytes(bindRecord(), b)), b);
}

TEST(BindFieldRecord, LongerFieldNameItemFillsSixtyBytes)
{
    Bytes bytes = dwords({200, 6001, 70}) + Bytes(70, 'n') + dwords({6002, 4, 3, 6999});
    // Of the 70 bytes 60 are kept, but all 70 have to be consumed; otherwise the row item behind
    // them would not read as 3.
    BindField f = recordFrom(bindFieldRecord(), bytes);
    EXPECT_EQ(f.fieldName, std::string(60, 'n'));
    EXPECT_EQ(f.row, 3);
}

TEST(ConnectionRecord, DatasetItemCountsDatasets)
{
    Connection c;
    c.dataSets.resize(2);
    c.dataSets[0].name = "d1";
    c.dataSets[1].commandType = 4;
    RecordContext ctx;
    std::uint64_t s1 = declaredSize(dataSetRecord(), c.dataSets[0], ctx);
    std::uint64_t s2 = declaredSize(dataSetRecord(), c.dataSets[1], ctx);
    Bytes bytes = recordBytes(connectionRecord(), c);
    EXPECT_EQ(test::dwordAt(bytes, 4), 9510u);
    // The word after tag 9510 is the number of data sets, not a byte length as in ordinary items.
    EXPECT_EQ(test::dwordAt(bytes, 8), 2u);
    EXPECT_EQ(declaredSize(connectionRecord(), c, ctx), (8 + 8 + (4 + s1) + (4 + s2)));
    EXPECT_EQ(bytes.size(), declaredSize(connectionRecord(), c, ctx));
    EXPECT_EQ(recordFrom(connectionRecord(), bytes), c);
}

TEST(DataSetRecord, CommandTypeOneIsTheDefault)
{
    DataSet d;
    EXPECT_EQ(recordBytes(dataSetRecord(), d), dwords({0, 9499}));
    d.commandType = 4;
    Bytes bytes = recordBytes(dataSetRecord(), d);
    // The type takes two bytes: 4 + 8 + 2 + 4 = 18.
    EXPECT_EQ(bytes, (dwords({18, 9003, 2}) + Bytes{4, 0} + dwords({9499})));
    EXPECT_EQ(recordFrom(dataSetRecord(), bytes).commandType, 4);
}

TEST(RecordLists, EmptyElementIsItsSizeAlone)
{
    std::vector<DataSet> list(1);
    ByteWriter w;
    writeList(w, dataSetRecord(), list, RecordContext{});
    // Count 1, then size 0 and nothing more: in a list, an empty element has no end tag, while the
    // same record written alone does.
    EXPECT_EQ(w.bytes(), dwords({1, 0}));

    // A count beyond what the data can hold fails before anything is allocated.
    Bytes huge = dwords({0x7FFFFFFF, 0});
    std::vector<DataSet> back;
    RecordContext c;
    ByteReader r(huge);
    EXPECT_THROW(readList(r, dataSetRecord(), back, c), FormatError);
    EXPECT_TRUE(back.empty());
}

} // namespace
} // namespace mireva::griddoc
