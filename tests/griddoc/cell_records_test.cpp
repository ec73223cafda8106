/*
 * Writes cells as tagged records, compares them with hand-built bytes and reads bytes back into
 * fresh cells. A record is a size DWORD, items of tag, length and value, and an end tag; a kind's
 * record wraps the cell record, which wraps the base record. The size is the items plus 8, or 0
 * when nothing is stored, so the end tag and not the size closes a record. The fixture's document
 * supplies the defaults that writing compares with and reading starts from, so both directions
 * need the same document.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "griddoc/cell_records.h"
#include "test_bytes.h"

namespace mireva::griddoc {
namespace {

using test::Bytes;
using test::dwords;
using test::text;

// A 10 x 10 grid with one fixed row; cells at (1, 1) compare with the ordinary default cell.
class CellRecords : public ::testing::Test {
protected:
    CellRecords()
    {
        doc.rows = doc.columns = 10;
        doc.fixedRows = 1;
    }

    // The position matters beyond the coordinates: (0, 1) lies in the fixed row and follows other
    // rules than (1, 1).
    Cell fresh(CellKind kind = CellKind::Ordinary, CellPosition at = {1, 1}) const
    {
        Cell c = freshCell(doc, at.row, at.column);
        c.kind = kind;
        return c;
    }
    std::uint64_t declared(const Cell &c, CellPosition at = {1, 1}) const
    {
        return declaredSize(*cellRecordFor(c.kind), c, cellContext(doc, at));
    }
    Bytes write(const Cell &c, CellPosition at = {1, 1}) const
    {
        ByteWriter w;
        writeRecord(w, *cellRecordFor(c.kind), c, cellContext(doc, at));
        return w.take();
    }
    // Reads a record into a fresh cell; the whole input must be consumed.
    Cell read(const Bytes &bytes, CellKind kind = CellKind::Ordinary,
              std::uint64_t *counter = nullptr)
    {
        Cell c = fresh(kind);
        RecordContext ctx = cellContext(doc, {1, 1});
        // Reading adds merge masters to the document's own list through this pointer, so a test
        // can inspect `doc` afterwards.
        ctx.mergeMasters = &doc.mergeMasters;
        ByteReader r(bytes);
        readCounted(r, *cellRecordFor(kind), c, ctx, counter);
        EXPECT_TRUE(r.atEnd());
        return c;
    }

    Document doc;
};

// Whether `bytes` hold an item: tag, length and value.
bool hasItem(const Bytes &bytes, std::uint32_t tag, std::uint32_t length, const Bytes &value)
{
    // The search is by bytes and not by item borders, so a hit may start at any offset, while no
    // hit proves that the item was not written.
    Bytes item = dwords({tag, length}) + value;
    return std::search(bytes.begin(), bytes.end(), item.begin(), item.end()) != bytes.end();
}
bool hasTag(const Bytes &bytes, std::uint32_t tag)
{
    Bytes t = dwords({tag});
    return std::search(bytes.begin(), bytes.end(), t.begin(), t.end()) != bytes.end();
}

TEST_F(CellRecords, EmptyCellIsSixteenBytesAndDeclaresZero)
{
    // Two sizes of 0 come first, for the cell record and the base record inside it, then the end
    // tags from the inside out: 1999 closes the base record and 2999 the cell record.
    EXPECT_EQ(write(fresh()), dwords({0, 0, 1999, 2999}));
    EXPECT_EQ(declared(fresh()), 0u);
}

TEST_F(CellRecords, TextCellDeclaresNineteenAndTakesTwentySeven)
{
    Cell c = fresh();
    c.text = "ab";
    // The text item takes 4 + 4 + 3 bytes with its NUL, and 8 more make 19. The empty base record
    // adds nothing to that size although its size and end tag occupy 8 bytes, hence 27 in the
    // data.
    Bytes expected = dwords({19, 0, 1999, 2010, 3}) + Bytes{'a', 'b', 0} + dwords({2999});
    EXPECT_EQ(write(c), expected);
    EXPECT_EQ(expected.size(), 27u);
    EXPECT_EQ(read(expected).text, "ab");
}

TEST_F(CellRecords, BaseRecordWithOneItemDeclaresTwentyAndCountsIt)
{
    Cell c = fresh();
    c.ellipsis = 1;
    ByteWriter w;
    RecordContext ctx = cellContext(doc, {1, 1});
    writeRecord(w, baseCellRecord(), c, ctx);
    Bytes expected = dwords({20, 1006, 4, 1, 1999});
    ASSERT_EQ(w.bytes(), expected);

    Cell back = fresh();
    // Starting at 100 shows that the declared size is added to the counter and does not replace
    // it: 100 + 20 = 120.
    std::uint64_t counter = 100;
    ByteReader r(expected);
    readCounted(r, baseCellRecord(), back, ctx, &counter);
    EXPECT_EQ(back.ellipsis, 1u);
    EXPECT_EQ(counter, 120u);
}

TEST_F(CellRecords, UnknownItemsAreSkippedByTheirLength)
{
    Bytes bytes = dwords({35, 1500, 7}) + Bytes(7, 0xEE) + dwords({1006, 4, 1, 1999});
    Cell c = fresh();
    RecordContext ctx = cellContext(doc, {1, 1});
    ByteReader r(bytes);
    // The declared 35 is 8 + (8 + 7) + 12. If the reader did not step over the 7 bytes of item
    // 1500, it would take 0xEE bytes for the next tag and never reach item 1006.
    readCounted(r, baseCellRecord(), c, ctx, nullptr);
    EXPECT_EQ(c.ellipsis, 1u);
    EXPECT_TRUE(r.atEnd());
}

TEST_F(CellRecords, TextStoredWithoutItsNulReadsWhole)
{
    Bytes bytes = dwords({18, 0, 1999, 2010, 2}) + text("ab") + dwords({2999});
    // Length 2 covers just the letters, so the reader may drop a last byte only when it is a NUL.
    EXPECT_EQ(read(bytes).text, "ab");
}

TEST_F(CellRecords, UserDataIsWrittenButNeverReadBack)
{
    Cell c = fresh();
    c.userData = 5;
    Bytes bytes = write(c);
    EXPECT_TRUE(hasItem(bytes, 2012, 4, dwords({5})));
    EXPECT_EQ(read(bytes).userData, 0u);
}

TEST_F(CellRecords, ValueItemsEmptyTheDisplayText)
{
    Cell number = fresh();
    number.valueKind = 1;
    number.number = 12.5;
    number.displayText = "12.50";
    Bytes bytes = write(number);
    EXPECT_TRUE(hasItem(bytes, 1020, 6, Bytes{'1', '2', '.', '5', '0', 0}))
        << "written whenever not empty";
    // Order decides here: the base record with item 1020 comes first, and the value item behind it
    // clears the display text that was just read.
    EXPECT_EQ(read(bytes).displayText, "") << "the value item that follows empties it";

    Cell onlyDisplay = fresh();
    onlyDisplay.displayText = "shown";
    EXPECT_EQ(read(write(onlyDisplay)).displayText, "shown");

    // Display text in the base record, then a text value: the value wins.
    Bytes stored = dwords({39, 21, 1020, 5}) + Bytes{'s', 'h', 'o', 'w', 0} + dwords({1999}) +
                   dwords({2010, 2}) + Bytes{'v', 0} + dwords({2999});
    // The sizes nest: the base record declares 8 + 8 + 5 = 21, and the cell record 21 + (8 + 2) +
    // 8 = 39.
    Cell back = read(stored);
    EXPECT_EQ(back.text, "v");
    EXPECT_EQ(back.displayText, "");
}

TEST_F(CellRecords, ColoursFormatsAndFontsCompareWithTheDefaultCell)
{
    // The defaults are changed before `fresh` is called, because a new cell copies them. A value
    // equal to its default is left out of the record, which is why the declared size stays 0.
    doc.defaultCells[kDefaultOrdinary].cell.textColour = 0x112233;
    doc.defaultCells[kDefaultOrdinary].cell.formatFlags = 0x24;
    Cell c = fresh();
    EXPECT_EQ(c.textColour, 0x112233u);
    EXPECT_EQ(declared(c), 0u);

    c.ownFont = doc.defaultCells[kDefaultOrdinary].font;
    EXPECT_EQ(declared(c), 0u) << "the default cell's own font is not stored";
    // One differing member is enough for the whole font to be stored under tag 2017.
    c.ownFont->weight = 700;
    Bytes bytes = write(c);
    EXPECT_TRUE(hasTag(bytes, 2017));
    EXPECT_EQ(read(bytes).ownFont, c.ownFont);

    Cell fixed = fresh(CellKind::Ordinary, {0, 1});
    fixed.ownFont = c.ownFont;
    EXPECT_FALSE(hasTag(write(fixed, {0, 1}), 2017)) << "fixed cells keep no font";

    c.background = 0x00FF00;
    Cell back = read(write(c));
    EXPECT_EQ(back.background, 0x00FF00u);
    // The test sets only the colour; reading a stored background also marks it as set.
    EXPECT_EQ(back.backgroundSet, 1u);
}

TEST_F(CellRecords, FontRecordFollowsTheMembersAlphabetically)
{
    Font f = defaultFont();
    ByteWriter w;
    writeFont(w, f);
    const Bytes &bytes = w.bytes();
    ASSERT_EQ(bytes.size(), 60u);
    EXPECT_EQ(bytes[0], f.charSet);
    EXPECT_EQ(bytes[1], f.clipPrecision);
    EXPECT_EQ(std::string(bytes.begin() + 6, bytes.begin() + 11), "Arial");
    // A negative number is kept as its two's complement DWORD, so -12 is compared after a cast to
    // unsigned.
    EXPECT_EQ(test::dwordAt(bytes, 38), static_cast<std::uint32_t>(-12));
    EXPECT_EQ(test::dwordAt(bytes, 52), 400u);
    ByteReader r(bytes);
    EXPECT_EQ(readFont(r), f);
}

TEST_F(CellRecords, ItemLengthsAreChecked)
{
    // Items with a fixed layout may be longer than needed, and the surplus is passed over, but a
    // shorter one is an error even when more data follows. A merge range needs four DWORDs: 20
    // bytes pass and 12 fail.
    struct Case {
        const char *what;
        Bytes item;
        bool fails;
    } cases[] = {
        {"DWORD item of length 2", dwords({1006, 2}) + Bytes{1, 0}, true},
        {"border of 8 bytes", dwords({1001, 8, 1, 2}), true},
        {"border of 16 bytes drops the rest", dwords({1001, 16, 1, 2, 3, 4}), false},
        {"merge range of 20 bytes", dwords({1015, 20, 1, 2, 3, 4, 5}), false},
        {"merge range of 12 bytes", dwords({1015, 12, 1, 2, 3}), true},
        {"length beyond the data", dwords({1022, 1000}), true},
    };
    for (const auto &c : cases) {
        // The declared 0xFFFF matches none of these records. The reader accepts it, because at
        // this level the size is counted but not checked against the data.
        Bytes bytes = dwords({0xFFFF}) + c.item + dwords({1999});
        Cell cell = fresh();
        RecordContext ctx = cellContext(doc, {1, 1});
        ByteReader r(bytes);
        if (c.fails)
            EXPECT_THROW(readCounted(r, baseCellRecord(), cell, ctx, nullptr), FormatError)
                << c.what;
        else
            EXPECT_NO_THROW(readCounted(r, baseCellRecord(), cell, ctx, nullptr)) << c.what;
    }
}

TEST_F(CellRecords, BaseItemsWithReaderRules)
{
    // Cell id: at most 31 bytes kept of a longer item.
    Cell c = fresh();
    RecordContext ctx = cellContext(doc, {1, 1});
    ctx.mergeMasters = &doc.mergeMasters;
    Bytes id = dwords({0xFFFF, 1021, 40}) + Bytes(40, 'x') + dwords({1999});
    ByteReader r1(id);
    readCounted(r1, baseCellRecord(), c, ctx, nullptr);
    EXPECT_EQ(c.id, std::string(31, 'x'));
    // All 40 bytes are consumed although 31 are kept; otherwise the remaining nine would be read
    // as the next tag.
    EXPECT_TRUE(r1.atEnd());

    // 1024 sets the read-only bit only for value 1; 1014 registers a master only after 1008.
    Bytes flags = dwords({0xFFFF, 1024, 4, 2, 1014, 8, 3, 4, 1008, 4, 1, 1014, 8, 5, 6, 1999});
    Cell d = fresh();
    ByteReader r2(flags);
    // Item 1014 holds the column before the row. The pair 3, 4 comes before item 1008 and
    // registers nothing; after 1008 is set to 1, the pair 5, 6 becomes the master at row 6, column
    // 5.
    readCounted(r2, baseCellRecord(), d, ctx, nullptr);
    EXPECT_EQ(d.state & kStateReadOnly, 0u);
    ASSERT_EQ(doc.mergeMasters.size(), 1u);
    EXPECT_EQ(doc.mergeMasters[0], (CellPosition{6, 5}));
    EXPECT_EQ(d.masterColumn, 5);
}

TEST_F(CellRecords, KindRecords)
{
    Cell combo = fresh(CellKind::Combo);
    combo.selectedIndex = 0;
    EXPECT_TRUE(hasItem(write(combo), 3201, 4, dwords({0})));
    // Index 0 is a real selection and is stored, while -1 stands for none and leaves item 3201
    // out.
    combo.selectedIndex = -1;
    combo.controlText = "abc";
    EXPECT_FALSE(hasTag(write(combo), 3201));
    EXPECT_EQ(declared(combo), 20u) << "3 + 9 for the text, plus 8";

    Cell checkCombo = fresh(CellKind::CheckCombo);
    checkCombo.listCommand = 2;
    Bytes bytes = write(checkCombo);
    EXPECT_TRUE(hasItem(bytes, 3101, 4, dwords({2})));
    EXPECT_EQ(read(bytes, CellKind::CheckCombo).listCommand, 2);

    Cell button = fresh(CellKind::Button);
    button.buttonRow = 4;
    button.buttonColumn = 1;
    bytes = write(button);
    EXPECT_TRUE(hasItem(bytes, 3802, 4, dwords({4})));
    EXPECT_TRUE(hasItem(bytes, 3803, 4, dwords({1})));

    Cell tree = fresh(CellKind::Tree);
    // The value kind picks the item: 1 stores the number as 4001, and the text is left out
    // although it is not empty.
    tree.valueKind = 1;
    tree.number = 2.5;
    tree.text = "ignored";
    bytes = write(tree);
    ByteWriter value;
    value.f64(2.5);
    EXPECT_TRUE(hasItem(bytes, 4001, 8, value.bytes()));
    EXPECT_FALSE(hasTag(bytes, 4002));
    EXPECT_EQ(read(bytes, CellKind::Tree).number, 2.5);

    Cell rich = fresh(CellKind::SuperEdit);
    rich.extentSet = 1;
    // The items take 28 bytes, and the size and end tag add 8.
    EXPECT_EQ(declared(rich), 28u + 8);

    Cell check = fresh(CellKind::Check);
    // Three nested records, each empty: three sizes of 0, then the end tags of the base, cell and
    // check records.
    EXPECT_EQ(write(check), dwords({0, 0, 0, 1999, 2999, 3100}));
}

TEST_F(CellRecords, DefaultCellRecord)
{
    DefaultCell dc;
    RecordContext ctx = defaultCellContext(doc, dc);
    EXPECT_EQ(defaultCellSize(dc, ctx), 76u);
    ByteWriter w;
    writeDefaultCell(w, dc, ctx);
    Bytes bytes = w.take();
    // The size is 76 but the data take 92, because the empty cell record inside declares 0 and
    // still occupies 16 bytes.
    ASSERT_EQ(bytes.size(), 92u);
    EXPECT_EQ(test::dwordAt(bytes, 0), 76u);

    dc.cell.text = "ab";
    dc.font.height = -20;
    dc.width = 100;
    dc.height = 30;
    // The text adds the 19 of its cell record. Font height, width and height are fixed fields, so
    // changing them leaves the other 76 alone.
    EXPECT_EQ(defaultCellSize(dc, ctx), 19u + 76);
    ByteWriter w2;
    writeDefaultCell(w2, dc, ctx);
    DefaultCell back;
    std::uint64_t counter = 0;
    ByteReader r(w2.bytes());
    readDefaultCell(r, back, ctx, &counter);
    EXPECT_EQ(back, dc);
    EXPECT_EQ(counter, 95u);
    EXPECT_TRUE(r.atEnd());

    // A declared size beyond what is read is skipped; one below it is an error.
    Bytes longer = w2.bytes();
    // The size becomes 95 + 3 = 98, and exactly the three added bytes are skipped. The reader
    // therefore compares it with the sum of declared sizes, 95, and not with the 103 bytes the
    // record really occupies.
    longer[0] += 3;
    longer.insert(longer.end(), {9, 9, 9});
    ByteReader r2(longer);
    EXPECT_NO_THROW(readDefaultCell(r2, back, ctx, nullptr));
    EXPECT_TRUE(r2.atEnd());
    Bytes shorter = w2.bytes();
    // Only the low byte needs changing, as 95 fits in it; 50 is then less than the parts add up
    // to.
    shorter[0] = 50;
    ByteReader r3(shorter);
    EXPECT_THROW(readDefaultCell(r3, back, ctx, nullptr), FormatError);
}

} // namespace
} // namespace mireva::griddoc
