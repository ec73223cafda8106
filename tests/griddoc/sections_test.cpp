/*
 * Checks the byte form of the print setup, summary, grid property and cell sections by writing a
 * value, reading it back and comparing, and by changing or composing bytes by hand for input the
 * writer would not give. Small helpers wrap the write and read functions of a section. The readers
 * work on an existing object, so many tests fill that object beforehand to see which values a read
 * replaces and which it keeps. A read gives 1 on success and -2 for a wrong password, while
 * malformed data throws FormatError and a document beyond the limits throws WriteError on writing.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "griddoc/auxiliary_records.h"
#include "griddoc/binding_records.h"
#include "griddoc/cell_records.h"
#include "griddoc/cell_section.h"
#include "griddoc/grid_properties.h"
#include "griddoc/print_sections.h"
#include "hand_documents.h"
#include "sample_documents.h"
#include "test_bytes.h"

namespace mireva::griddoc {
namespace {

using test::Bytes;
using test::dwords;

// ---- print setup and summary ----

Bytes writePrint(const PrintSetup &p)
{
    ByteWriter w;
    writePrintSetup(w, p);
    return w.take();
}

TEST(PrintSetupSection, SizeCountsTheTextsOnTopOfTheFixedFields)
{
    PrintSetup p;
    EXPECT_EQ(printSetupSize(p), 958u);
    p.pageTexts[kHeaderLeft].text = "abc";
    p.pageTexts[kFooterRight].text = "de";
    p.printText1 = "xyz";
    p.repeatRange8 = "A1";
    // Texts count with their bare length, without a terminator: "abc", "de", "xyz" and "A1" add 3
    // + 2 + 3 + 2 = 10, giving 968.
    EXPECT_EQ(printSetupSize(p), 958u + 3 + 2 + 3 + 2);
    Bytes bytes = writePrint(p);
    // The size field does not count itself, so the section takes 4 + 968 = 972 bytes.
    EXPECT_EQ(bytes.size(), 4 + printSetupSize(p));
    EXPECT_EQ(test::dwordAt(bytes, 0), printSetupSize(p));

    PrintSetup back;
    ByteReader r(bytes);
    EXPECT_EQ(readPrintSetup(r, back), 1);
    EXPECT_EQ(back, p);
    EXPECT_TRUE(r.atEnd());
}

TEST(PrintSetupSection, SizeZeroResetsOnlyTheDeviceSettings)
{
    PrintSetup p;
    p.device.orientation = 2;
    // Set to 0 because the default is 1: the check below can then tell a reset from a value that
    // was merely left alone.
    p.device.collate = 0;
    p.printerName = "keep";
    Bytes empty = dwords({0});
    ByteReader r(empty);
    EXPECT_EQ(readPrintSetup(r, p), 1);
    EXPECT_EQ(p.device, DeviceMode{});
    EXPECT_EQ(p.device.collate, 1);
    // Size 0 ends the section at once, so fields outside the device settings keep what the object
    // held before the read.
    EXPECT_EQ(p.printerName, "keep");
}

TEST(PrintSetupSection, DwordViewOfTheFirstDeviceWordsWins)
{
    PrintSetup p;
    p.device.orientation = 1;
    p.device.paperSize = 9;
    Bytes bytes = writePrint(p);
    // Size field, device name, four WORDs, dmFields, eight WORDs: the pair starts at 64.
    test::setDword(bytes, 64, 7 | (8u << 16));
    PrintSetup back;
    ByteReader r(bytes);
    readPrintSetup(r, back);
    EXPECT_EQ(back.device.orientation, 7);
    EXPECT_EQ(back.device.paperSize, 8);
}

TEST(PrintSetupSection, TextsAreBoundToTheirFields)
{
    PrintSetup p;
    p.printText1 = std::string(10, 'a');
    p.printerName = std::string(200, 'n');
    p.printText2 = std::string(300, 'b');
    Bytes bytes = writePrint(p);
    PrintSetup back;
    // Longer than the ten characters about to be read, so a reader that overwrote only the start
    // would leave a visible tail.
    back.printText1 = "previous text";
    ByteReader r(bytes);
    readPrintSetup(r, back);
    EXPECT_EQ(back.printText1, std::string(10, 'a'));
    // The printer name is limited to 127 bytes and the print text to 255; longer texts lose their
    // end and the read still succeeds.
    EXPECT_EQ(back.printerName, std::string(127, 'n'));
    EXPECT_EQ(back.printText2, std::string(255, 'b'));

    p = {};
    p.printText1 = "xyz";
    back.printText1 = std::string(10, 'q');
    Bytes shorter = writePrint(p);
    ByteReader r2(shorter);
    readPrintSetup(r2, back);
    EXPECT_EQ(back.printText1, "xyz");
}

TEST(SummarySection, NewValuesAndBoundTexts)
{
    Summary fresh;
    EXPECT_EQ(fresh.title, "DiDaGrid Control");
    EXPECT_EQ(fresh.date, 39649.0);
    ByteWriter newSummary;
    writeSummary(newSummary, fresh);
    ByteWriter date;
    date.f64(39649.0);
    // The order is organisation, title, author, date, remark, first value, short text, second
    // value, last text. A text is a DWORD length and its bytes, so an empty one is a single 0. The
    // five zeros at the end are thus three lengths and two values.
    EXPECT_EQ(newSummary.bytes(), dwords({0, 16}) + test::text("DiDaGrid Control") + dwords({0}) +
                                      date.bytes() + dwords({0, 0, 0, 0, 0}));

    // A 300-byte remark, as another writer may store it, keeps its first 255 bytes.
    ByteWriter w;
    for (const char *t : {"org", "title", "me"}) {
        w.u32(static_cast<std::uint32_t>(std::strlen(t)));
        w.bytes(t, std::strlen(t));
    }
    w.f64(40000);
    // The declared length stays 300 although 255 bytes are kept. The reader has to move past the
    // other 45 as well, or the value 5 that follows would be read from the middle of the text.
    w.u32(300);
    w.bytes(std::string(300, 'r').data(), 300);
    w.u32(5);
    // The short text keeps one byte, yet both bytes must be consumed to reach the 6.
    w.u32(2);
    w.bytes("xy", 2);
    w.u32(6);
    w.u32(3);
    w.bytes("abc", 3);
    Summary s;
    ByteReader r(w.bytes());
    EXPECT_EQ(readSummary(r, s), 1);
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(s.remark, std::string(255, 'r'));
    EXPECT_EQ(s.value1, 5u);
    EXPECT_EQ(s.shortText, "x");
    EXPECT_EQ(s.value2, 6u);
    EXPECT_EQ(s.text2, "abc");

    // Once cut, the texts fit their limits, so a second write and read changes nothing.
    ByteWriter again;
    writeSummary(again, s);
    Summary back;
    ByteReader r2(again.bytes());
    readSummary(r2, back);
    EXPECT_EQ(back, s);
}

// ---- grid properties ----

Bytes writeProperties(const Document &doc)
{
    // A fresh budget for each call keeps the counts of one write out of the next. Constructed with
    // true it serves writing, where a limit shows as WriteError; the reading helper uses the
    // default form and gets FormatError.
    ElementBudget budget(true);
    ByteWriter w;
    writeGridProperties(w, doc, budget);
    return w.take();
}

// Reads into the document as it stands, so the caller decides which values were there before. The
// consumed position is filled in when the read returns, also with an error code, but not when it
// throws.
int readProperties(const Bytes &bytes, Document &doc, std::string_view version,
                   std::size_t *consumed = nullptr)
{
    ElementBudget budget;
    ByteReader r(bytes);
    int result = readGridProperties(r, doc, version, budget);
    if (consumed)
        *consumed = r.position();
    return result;
}

TEST(GridPropertiesSection, DeclaredSizeFollowsTheCountedFields)
{
    Document doc = samples::richDocument();
    RecordContext c;
    c.system = &doc.system;
    // The size of a default cell depends on a context derived from the document and that very
    // cell, so it is worked out for each of the four.
    auto dc = [&](std::size_t i) {
        return defaultCellSize(doc.defaultCells[i], defaultCellContext(doc, doc.defaultCells[i]));
    };
    // The plain numbers are runs of fixed fields; the rest grows with the document. For the rich
    // document the two cell ids add 80, the 4 widths and 6 heights 40, and the two sort entries
    // 16. A field added to the section has to be added to this sum too.
    std::uint64_t expected = 110 + 40 * doc.cellIds.size() + 4 * (doc.columns + doc.rows) + dc(0) +
                             14 + dc(1) + 14 + dc(2) + 10 + dc(3) + 156 +
                             8 * doc.columnSort.size() + 10 + listSize(bindRecord(), doc.binds, c) +
                             4 + listSize(connectionRecord(), doc.connections, c) + 4 +
                             declaredSize(defaultSettingRecord(), doc.defaultSetting, c);
    EXPECT_EQ(gridPropertiesSize(doc), expected);

    Bytes bytes = writeProperties(doc);
    Document back;
    std::size_t consumed = 0;
    EXPECT_EQ(readProperties(bytes, back, "04.03", &consumed), 1);
    EXPECT_EQ(consumed, bytes.size()) << "nothing skipped, nothing left";
}

// Section 2 of a grid of two rows and three columns with the password "abc", put together
// field by field from the section's field table, for a document of version "04.03".
Bytes handBuiltSection()
{
    hand::GridProperties section;
    section.digest = "528725287852876"; // the one-byte verifiers of 'a', 'b', 'c'
    return hand::gridProperties(section);
}

TEST(GridPropertiesSection, HandBuiltSectionWithPasswordAndThreeColumns)
{
    const Bytes bytes = handBuiltSection();
    Document back;
    // The password must be in the document before the read, because the reader checks it against
    // the digest in the section.
    back.password = "abc";
    // Fields that the stored record does not hold keep their value in the document. Clearing them
    // first prevents values of the new document from being written out again in the byte
    // comparison below.
    resetStoredDefaultSetting(back.defaultSetting);
    std::size_t consumed = 0;
    ASSERT_EQ(readProperties(bytes, back, "04.03", &consumed), 1);
    EXPECT_EQ(consumed, bytes.size());
    EXPECT_EQ(back.rows, 2u);
    EXPECT_EQ(back.columns, 3u);
    EXPECT_EQ(back.fixedRows, 1u);
    EXPECT_EQ(back.columnWidths, (std::vector<std::uint32_t>{50, 60, 70}));
    EXPECT_EQ(back.rowHeights, (std::vector<std::uint32_t>{20, 22}));
    EXPECT_EQ(back.options[option::kSortColumn], 0xFFFFFFFFu);
    EXPECT_EQ(back.selectionBoxLineWidth, 3);
    EXPECT_EQ(back.optionP, 1u);

    // Our writer gives the same bytes for what was read.
    EXPECT_EQ(writeProperties(back), bytes);

    // Covers a missing password, a correct beginning that is too short, a wrong last character and
    // a correct beginning with one character too many, so neither a matching prefix nor a matching
    // length is enough.
    for (const char *wrong : {"", "ab", "abd", "abcd"}) {
        SCOPED_TRACE(wrong);
        Document other;
        other.password = wrong;
        EXPECT_EQ(readProperties(bytes, other, "04.03"), -2);
    }
}

TEST(GridPropertiesSection, DeclaredSizeBeyondTheFieldsIsSkipped)
{
    Document doc = samples::richDocument();
    Bytes bytes = writeProperties(doc);
    std::uint32_t declared = test::dwordAt(bytes, 0);
    Bytes longer = bytes;
    // The declared size grows by exactly the five filler bytes appended, and the reader skips to
    // the declared end.
    test::setDword(longer, 0, declared + 5);
    longer.insert(longer.end(), 5, 0xAB);
    Document back;
    std::size_t consumed = 0;
    EXPECT_EQ(readProperties(longer, back, "04.03", &consumed), 1);
    EXPECT_EQ(consumed, longer.size());

    Bytes shorter = bytes;
    // With a size that is too small, the fields decide: the reader still goes through them and
    // ends at the same place as for the correct size.
    test::setDword(shorter, 0, declared - 5);
    EXPECT_EQ(readProperties(shorter, back, "04.03", &consumed), 1);
    EXPECT_EQ(consumed, bytes.size());

    // Size 0 means that no fields follow. The read succeeds after 4 bytes and leaves the 1 and 2
    // for whatever reads next.
    Bytes none = dwords({0, 1, 2});
    EXPECT_EQ(readProperties(none, back, "04.03", &consumed), 1);
    EXPECT_EQ(consumed, 4u);
}

TEST(GridPropertiesSection, VersionGatesKeepTheCurrentValues)
{
    Document doc = samples::richDocument();
    Bytes bytes = writeProperties(doc);

    Document old;
    // Chosen to differ from the rich document, which has three functions, two binds, freeze[0] of
    // 1 and optionP of 0, so a value taken from the bytes would show. The section is the same in
    // both reads; the version argument decides how far it is read.
    old.functions = {{"KEEP", 1}};
    old.freeze = {9, 9, 9, 9, 9, 9};
    old.binds.resize(3);
    old.optionP = 5;
    EXPECT_EQ(readProperties(bytes, old, "03.41"), 1);
    EXPECT_EQ(old.columnSort, doc.columnSort) << "read up to the sort list";
    EXPECT_EQ(old.options, doc.options);
    EXPECT_EQ(old.binds.size(), 3u);
    EXPECT_EQ(old.functions.size(), 1u);
    EXPECT_EQ(old.freeze[0], 9u);
    EXPECT_EQ(old.optionP, 5u);

    Document current;
    EXPECT_EQ(readProperties(bytes, current, "04.03"), 1);
    EXPECT_EQ(current.binds, doc.binds);
    EXPECT_EQ(current.functions, doc.functions);
    EXPECT_EQ(current.images, doc.images);
    EXPECT_EQ(current.freeze, doc.freeze);
    EXPECT_EQ(current.optionP, doc.optionP);
}

TEST(GridPropertiesSection, ReaderFixesAndLists)
{
    Document doc;
    doc.rows = 6;
    doc.columns = 3;
    doc.cellIds = {{2, 5, "id"}};
    // Colours with the high bit set refer to a system colour: 5 gives the window colour and 8 the
    // window text colour. The values come from the document being read into, so the result depends
    // on the reading side.
    doc.options[option::kColourC] = 0x80000005;
    doc.options[option::kColourD] = 0x80000008;
    doc.allowDraw = 0;
    doc.columnWidths = {10, 20}; // one short: filled from the default cell
    doc.treeColumns = {{"", 1, 1}, {"tree", 2, 3}};
    Document back;
    back.system.window = 0xEEEEEE;
    back.system.windowText = 0x111111;
    ASSERT_EQ(readProperties(writeProperties(doc), back, "04.03"), 1);
    ASSERT_EQ(back.cellIds.size(), 1u);
    EXPECT_EQ(back.cellIds[0].row, 5u);
    EXPECT_EQ(back.cellIds[0].column, 2u);
    EXPECT_EQ(back.options[option::kColourC], 0xEEEEEEu);
    EXPECT_EQ(back.options[option::kColourD], 0x111111u);
    // The stored 0 does not survive: a read leaves drawing allowed.
    EXPECT_EQ(back.allowDraw, 1u);
    EXPECT_EQ(back.columnWidths,
              (std::vector<std::uint32_t>{10, 20, doc.defaultCells[kDefaultOrdinary].width}));
    EXPECT_EQ(back.rowHeights.size(), 6u);
    EXPECT_EQ(back.treeColumns, (std::vector<TreeColumn>{{"tree", 2, 3}}));
}

TEST(GridPropertiesSection, DefaultSettingRecordSetsOnlyTheFieldsItHolds)
{
    // The grid's values before the read.
    Document held;
    held.defaultSetting.textAlign = 7;
    held.defaultSetting.rowHeight = 30;
    held.defaultSetting.fontXml = "font";

    Document unset;
    resetStoredDefaultSetting(unset.defaultSetting);
    // A new copy of the held values for each read, so the second case does not start from the
    // result of the first.
    Document back = held;
    ASSERT_EQ(readProperties(writeProperties(unset), back, "04.03"), 1);
    EXPECT_EQ(back.defaultSetting, held.defaultSetting) << "a record of size 0 changes nothing";

    Document columnOnly = unset;
    // The one field set is the one that replaces a held value; the alignment 7, row height 30 and
    // font text remain.
    columnOnly.defaultSetting.columnWidth = 55;
    back = held;
    ASSERT_EQ(readProperties(writeProperties(columnOnly), back, "04.03"), 1);
    DefaultSetting expected = held.defaultSetting;
    expected.columnWidth = 55;
    EXPECT_EQ(back.defaultSetting, expected);
}

TEST(GridPropertiesSection, LimitsAreCheckedBeforeAllocating)
{
    Document doc;
    doc.rows = kMaxRows + 1;
    EXPECT_THROW(writeProperties(doc), WriteError);

    doc.rows = 3;
    Bytes bytes = writeProperties(doc);
    // Row count at offset 4 + 4 + 6 + 4 + 6 = 24; say two million rows.
    test::setDword(bytes, 24, 2'000'000);
    Document back;
    EXPECT_THROW(readProperties(bytes, back, "04.03"), FormatError);

    // Refused counts never reach the document (rows at offset 24, columns at 28).
    struct Case {
        std::uint32_t rows, columns;
    } cases[] = {{0xFFFFFFFFu, 3}, {3, 0xFFFFFFFFu}, {0xFFFFFFFFu, 0xFFFFFFFFu}, {kMaxRows, 11}};
    // The first three cases use the largest DWORD for one or both counts. The last has exactly
    // kMaxRows rows, one fewer than the count the writer refused above, and must be refused
    // together with its 11 columns.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " x " + std::to_string(c.columns));
        Bytes damaged = writeProperties(doc);
        test::setDword(damaged, 24, c.rows);
        test::setDword(damaged, 28, c.columns);
        Document into;
        EXPECT_THROW(readProperties(damaged, into, "04.03"), FormatError);
        // A new document has 0 rows and columns, so this shows that the counts are checked before
        // they are assigned.
        EXPECT_EQ(into.rows, 0u);
        EXPECT_EQ(into.columns, 0u);
    }
}

// ---- cells ----

class CellSection : public ::testing::Test {
protected:
    // Positions 0 to 4 are valid in both directions, and row 0 is the fixed row. Each test gets
    // its own fixture, so tests may change doc freely.
    CellSection()
    {
        doc.rows = 5;
        doc.columns = 5;
        doc.fixedRows = 1;
    }
    Bytes write() const
    {
        ElementBudget budget(true);
        ByteWriter w;
        writeCells(w, doc, budget);
        return w.take();
    }
    // Also checks that the whole input was used, which holds for complete sections only. Tests
    // that expect an exception call readCells themselves.
    int read(const Bytes &bytes, Document &into, std::string_view version = "04.03") const
    {
        ElementBudget budget;
        ByteReader r(bytes);
        int result = readCells(r, into, version, budget);
        EXPECT_TRUE(r.atEnd());
        return result;
    }
    Document doc;
};

TEST_F(CellSection, DefaultCellsAreNotStored)
{
    storedCell(doc, 1, 1);
    // Lies in the fixed row, so it covers a default other than that of (1,1).
    storedCell(doc, 0, 2);
    EXPECT_EQ(write(), dwords({1024}));
    Document back = doc;
    back.cells.clear();
    // A cell that is in the document but not in the bytes must go: a read replaces the cells and
    // does not merge into them.
    storedCell(back, 3, 3).text = "gone";
    EXPECT_EQ(read(write(), back), 1);
    EXPECT_TRUE(back.cells.empty());
}

TEST_F(CellSection, OnlyAButton)
{
    Cell &b = storedCell(doc, 2, 3);
    b.kind = CellKind::Button;
    b.buttonRow = 2;
    b.buttonColumn = 3;
    ByteWriter record;
    writeRecord(record, *cellRecordFor(CellKind::Button), b, cellContext(doc, {2, 3}));
    // An entry is the type code, 6 for a button, then row, column and the record. The value 1024
    // in place of a type code ends the list.
    EXPECT_EQ(write(), dwords({6, 2, 3}) + record.bytes() + dwords({1024}));
    Document back = doc;
    EXPECT_EQ(read(write(), back), 1);
    ASSERT_EQ(back.cells.size(), 1u);
    EXPECT_EQ(back.cells.at({2, 3}).kind, CellKind::Button);
}

TEST_F(CellSection, WhatIsStored)
{
    storedCell(doc, 1, 1).text = "ab";
    storedCell(doc, 1, 2).kind = CellKind::Check;
    storedCell(doc, 3, 0);
    // The grid has 5 x 5 positions, so this cell is left out, as is the default cell at (3,0). Two
    // of the four cells are written.
    storedCell(doc, 9, 9).text = "outside the grid";
    Bytes bytes = write();
    EXPECT_EQ(test::dwordAt(bytes, 0), 0u);
    EXPECT_EQ(test::dwordAt(bytes, 4), 1u);
    EXPECT_EQ(test::dwordAt(bytes, 8), 1u);
    Document back = doc;
    ASSERT_EQ(read(bytes, back), 1);
    ASSERT_EQ(back.cells.size(), 2u);
    EXPECT_EQ(back.cells.at({1, 1}).text, "ab");
    EXPECT_EQ(back.cells.at({1, 2}).kind, CellKind::Check);
}

TEST_F(CellSection, OldButtonRecordHasABaseParent)
{
    Bytes oldButton =
        dwords({6, 2, 3, 20, 0, 1999, 3801, 4}) + Bytes{'b', 't', 'n', 0} + dwords({3900, 1024});
    Document back = doc;
    // The declared 20 is four DWORDs (0, 1999, 3801 and the length 4) plus four bytes of text; the
    // closing 3900 is not counted.
    ASSERT_EQ(read(oldButton, back, "03.81"), 1);
    EXPECT_EQ(back.cells.at({2, 3}).controlText, "btn");
    EXPECT_EQ(back.cells.at({2, 3}).buttonRow, 2) << "a button takes its position";

    storedCell(doc, 2, 3).kind = CellKind::Button;
    Document current = doc;
    ASSERT_EQ(read(write(), current, "03.91"), 1);
    EXPECT_EQ(current.cells.at({2, 3}).kind, CellKind::Button);
}

TEST_F(CellSection, MalformedEntries)
{
    // The shortest ordinary record: two sizes of 0 and the closing values 1999 and 2999. The cases
    // put it behind different entry headers, so that the header alone is at fault. Entries must
    // ascend by row and then column, without repeats.
    Bytes empty = dwords({0, 0, 1999, 2999});
    struct Case {
        const char *what;
        Bytes bytes;
    } cases[] = {
        {"row outside the grid", dwords({0, 5, 0}) + empty + dwords({1024})},
        {"column outside the grid", dwords({0, 0, 5}) + empty + dwords({1024})},
        {"out of order", dwords({0, 2, 2}) + empty + dwords({0, 2, 1}) + empty + dwords({1024})},
        {"twice at one position", dwords({0, 2, 2}) + empty + dwords({0, 2, 2}) + empty},
        {"unknown type code", dwords({13, 1, 1}) + empty + dwords({1024})},
        {"record cut short", dwords({0, 1, 1, 0, 0})},
    };
    for (const auto &c : cases) {
        Document back = doc;
        ElementBudget budget;
        ByteReader r(c.bytes);
        EXPECT_THROW(readCells(r, back, "04.03", budget), FormatError) << c.what;
    }

    // Code 8 has no kind: the ordinary cell reads the record.
    Bytes eight =
        dwords({8, 1, 1, 19, 0, 1999, 2010, 3}) + Bytes{'a', 'b', 0} + dwords({2999, 1024});
    // The size 19 is four DWORDs plus the three text bytes. Unlike code 13 above, code 8 is
    // accepted.
    Document back = doc;
    ASSERT_EQ(read(eight, back), 1);
    EXPECT_EQ(back.cells.at({1, 1}).kind, CellKind::Ordinary);
    EXPECT_EQ(back.cells.at({1, 1}).text, "ab");
}

TEST_F(CellSection, CellCountIsBoundByTheDataOnly)
{
    doc.rows = 1000;
    doc.columns = 101;
    ByteWriter w;
    for (std::uint32_t r = 0; r < doc.rows; ++r)
        for (std::uint32_t c = 0; c < doc.columns; ++c) {
            // Nine DWORDs per cell: code and position, three sizes of 0, and three closing values.
            // They are written directly because the writer would leave out cells that equal their
            // default.
            for (std::uint32_t v : {2u, r, c, 0u, 0u, 0u, 1999u, 2999u, 3100u})
                w.u32(v);
        }
    w.u32(1024);
    Document back = doc;
    ElementBudget budget;
    ByteReader r(w.bytes());
    ASSERT_EQ(readCells(r, back, "04.03", budget), 1);
    EXPECT_EQ(back.cells.size(), 101'000u);

    // Removes the closing 3100 of the last cell and the end mark, so the data stops inside a
    // record.
    Bytes cut(w.bytes().begin(), w.bytes().end() - 8);
    ByteReader shorter(cut);
    EXPECT_THROW(readCells(shorter, back, "04.03", budget), FormatError);
}

} // namespace
} // namespace mireva::griddoc
