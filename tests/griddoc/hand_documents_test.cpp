// Whole documents put together by hand from the field tables, read by the library.

#include <gtest/gtest.h>

#include "griddoc/container.h"
#include "hand_documents.h"

namespace mireva::griddoc {
namespace {

using hand::array;
using hand::item;
using hand::record;
using hand::textValue;
using test::Bytes;
using test::dwords;
using test::real;
using test::words;

// Opens `bytes` into `doc`; a document that opens has read its summary, so everything before
// it was read where it stands.
int open(const Bytes &bytes, Document &doc)
{
    DocumentHeader header;
    int result = readDocument(bytes, doc, header);
    if (result == kResultOk) {
        EXPECT_EQ(doc.summary.title, "hand");
        EXPECT_EQ(doc.summary.text2, "end");
    }
    return result;
}

Bytes current(const hand::GridProperties &section2, const std::vector<Bytes> &cells = {})
{
    return hand::document("04.03", hand::gridProperties(section2), cells,
                          hand::summary("hand", "end"));
}

// The empty records that a cell record's parents are when they declare 0: a base record, and
// an ordinary cell record around it.
const Bytes kEmptyCellParent = dwords({0, 0, 1999, 2999});

// ---- fixed-width items whose length word is not their width ----

TEST(FixedWidthItems, CheckComboListCommandIsOneDwordCountedAsFour)
{
    // Whatever the length word, 3101 is followed by one DWORD; a length word of 100 counted as
    // such would end the record before item 3102.
    for (std::uint32_t length : {4u, 0u, 2u, 8u, 100u}) {
        SCOPED_TRACE(length);
        const Bytes comboParent = dwords({0}) + kEmptyCellParent + dwords({3300});
        // Declared: the combo parent 0, 12 for 3101, 11 for 3102, plus 8.
        const Bytes checkCombo = dwords({31}) + comboParent + item(3101, length, dwords({2})) +
                                 item(3102, 3, textValue("ab")) + dwords({3200});
        Document doc;
        ASSERT_EQ(open(current({}, {hand::cellEntry(3, 1, 1, checkCombo)}), doc), kResultOk);
        const Cell &cell = doc.cells.at({1, 1});
        EXPECT_EQ(cell.kind, CellKind::CheckCombo);
        EXPECT_EQ(cell.listCommand, 2);
        EXPECT_EQ(cell.checkedItems, "ab");
    }
}

TEST(FixedWidthItems, SectionTwoAuxiliariesReadTheirWidthAndCountTheLengthWord)
{
    hand::GridProperties section2;
    // Border flags 5 select borders 1 and 3. The numbers' length words are off their widths
    // both ways; a length word 0 carries no value.
    section2.defaultSetting =
        record(item(10001, 4, words({5})) + item(10002, 12, dwords({1, 2, 3})) +
                   item(10004, 12, dwords({7, 8, 9})) + item(10006, 2, dwords({30})) +
                   item(10007, 8, dwords({40})) + item(10010, 2, textValue("f")) +
                   item(10013, 1, dwords({1})) + item(10014, 4, words({7})),
               10199);
    section2.functions = 1;
    section2.functionRecords =
        record(item(10161, 4, textValue("SUM")) + item(10162, 4, Bytes{2}), 10169);
    section2.constants = 1;
    section2.constantRecords =
        record(item(10161, 3, textValue("PI")) + item(10162, 4, real(2.5)), 10169);
    section2.images = 1;
    section2.imageRecords =
        record(item(10401, 4, words({3})) + item(10402, 2, dwords({3})) +
                   item(10403, 3, test::text("abc")) + item(10404, 4, Bytes{5}) +
                   item(10405, 0, {}) + item(10406, 1, dwords({6})) + item(10407, 2, words({7})) +
                   item(10408, 4, textValue("img")),
               10599) +
        dwords({4}); // the next identifier
    // A tree column of size 29 ("tree" + 25) whose start item says 4 for its two DWORDs.
    section2.treeColumns = 1;
    section2.treeColumnEntries = dwords({29, 29}) + item(4101, 5, textValue("tree")) +
                                 item(4102, 4, dwords({3, 4})) + dwords({4300});

    Document doc;
    ASSERT_EQ(open(current(section2), doc), kResultOk);
    const DefaultSetting &s = doc.defaultSetting;
    EXPECT_EQ(s.borderFlags, 5);
    EXPECT_EQ(s.borders[0], (Border{1, 2, 3}));
    EXPECT_EQ(s.borders[2], (Border{7, 8, 9}));
    EXPECT_EQ(s.rowHeight, 30);
    EXPECT_EQ(s.columnWidth, 40);
    EXPECT_EQ(s.fontXml, "f");
    EXPECT_EQ(s.textAlign, 1);
    EXPECT_EQ(s.settingWord, 7);
    EXPECT_EQ(doc.functions, (std::vector<FunctionName>{{"SUM", 2}}));
    EXPECT_EQ(doc.constants, (std::vector<ConstantName>{{"PI", 2.5}}));
    ImageEntry image;
    image.id = 3;
    image.byteCount = 3;
    image.bytes = {'a', 'b', 'c'};
    image.byteValue1 = 5;
    image.dwordValue = 6;
    image.wordValue = 7;
    image.name = "img";
    EXPECT_EQ(doc.images, std::vector<ImageEntry>{image});
    EXPECT_EQ(doc.nextImageId, 4u);
    EXPECT_EQ(doc.treeColumns, (std::vector<TreeColumn>{{"tree", 3, 4}}));
}

TEST(FixedWidthItems, FormulaItemsReadTheirFixedForm)
{
    // Tokens, payloads and operands count the length word, and read a number even when it is
    // 0; a payload item's length word is not needed.
    const Bytes numberOperand =
        record(item(10121, 4, words({3})) + item(10124, 4, real(1.5)), 10139);
    const Bytes operandToken = record(item(10001, 4, words({3})) + item(10002, 0, words({9})) +
                                          item(10005, 7, numberOperand),
                                      10099);
    const Bytes wordText =
        record(item(10051, 1, words({6})) + item(10052, 2, Bytes{1}) + item(10054, 4, Bytes{2}) +
                   item(10055, 2, words({8})) + item(10056, 2, textValue("t")),
               10099);
    const Bytes wordTextToken =
        record(item(10001, 2, words({1})) + item(10003, 0, wordText), 10099);
    const Bytes twoBytes = record(item(10101, 4, words({4})) + item(10103, 2, Bytes{7}), 10119);
    const Bytes twoBytesToken =
        record(item(10001, 2, words({2})) + item(10004, 23, twoBytes), 10099);
    const Bytes oneByte = record(item(10101, 2, words({5})) + item(10102, 4, Bytes{0xFE}), 10119);
    const Bytes oneByteToken = record(item(10001, 8, words({4})) + item(10006, 23, oneByte), 10099);
    // The formula cell's own items are read at their width and counted so; item 10203 counts
    // its number of tokens. Declared: 9 + 12 + 12 + 10 + 9, plus 8.
    const Bytes formula =
        dwords({60}) + kEmptyCellParent + item(10201, 4, Bytes{0}) +
        item(10203, 4, operandToken + wordTextToken + twoBytesToken + oneByteToken) +
        item(10204, 2, dwords({9})) + item(10205, 4, words({3})) + item(10207, 1, Bytes{4}) +
        dwords({10299});

    Document doc;
    ASSERT_EQ(open(current({}, {hand::cellEntry(11, 1, 2, formula)}), doc), kResultOk);
    const Cell &cell = doc.cells.at({1, 2});
    EXPECT_EQ(cell.kind, CellKind::Formula);
    EXPECT_EQ(cell.formulaFlag1, 0);
    EXPECT_EQ(cell.formulaWord32, 9u);
    EXPECT_EQ(cell.formulaWord16, 3);
    EXPECT_EQ(cell.formulaByte, 4);
    ASSERT_EQ(cell.tokens.size(), 4u);

    FormulaOperand number;
    number.kind = 3;
    number.number = 1.5;
    EXPECT_EQ(cell.tokens[0].kind, 3);
    EXPECT_EQ(cell.tokens[0].attribute, 9);
    EXPECT_EQ(cell.tokens[0].operand, number);

    FormulaPayload text = newFormulaPayload(1);
    text.word = 6;
    text.first = 1;
    text.third = 2;
    text.secondWord = 8;
    text.text = "t";
    EXPECT_EQ(cell.tokens[1].kind, 1);
    EXPECT_EQ(cell.tokens[1].payload, text);

    FormulaPayload two = newFormulaPayload(2);
    two.word = 4;
    two.second = 7;
    EXPECT_EQ(cell.tokens[2].payload, two);

    FormulaPayload one = newFormulaPayload(4);
    one.word = 5;
    one.first = -2;
    EXPECT_EQ(cell.tokens[3].kind, 4);
    EXPECT_EQ(cell.tokens[3].payload, one);
    EXPECT_EQ(doc.formulaCells, (std::vector<CellPosition>{{1, 2}}));
}

TEST(FixedWidthItems, BindingAndConnectionItemsReadTheirWidth)
{
    // Every number and border is read by its width, a length word 0 included.
    const Bytes field = record(item(6001, 60, array("qty", 60)) + item(6002, 2, dwords({1})) +
                                   item(6004, 4, words({3})) + item(6011, 1, words({1})) +
                                   item(6012, 8, dwords({0xFF, 1, 2})) + item(6022, 4, real(2.5)) +
                                   item(6025, 4, words({2})),
                               6999);
    const Bytes fields = dwords({1, static_cast<std::uint32_t>(field.size())}) + field;
    const Bytes bind = record(item(8001, 32, array("b1", 32)) + item(8005, 2, dwords({3})) +
                                  item(8006, 0, dwords({4})) +
                                  item(8008, static_cast<std::uint32_t>(fields.size()), fields) +
                                  item(8009, 4, words({2})) + item(8012, 2, dwords({0})) +
                                  item(8013, 8, dwords({1})) + item(8021, 4, words({5})),
                              8999);
    const Bytes dataSet = record(item(9001, 32, array("d1", 32)) + item(9003, 4, words({4})) +
                                     item(9009, 2, dwords({5})),
                                 9499);
    const Bytes connection = record(
        item(9501, 32, array("c1", 32)) + item(9505, 2, dwords({30})) + item(9508, 4, words({1})) +
            item(9510, 1, dwords({static_cast<std::uint32_t>(dataSet.size())}) + dataSet) +
            item(9514, 0, words({6})),
        9999);

    hand::GridProperties section2;
    section2.binds = 1;
    section2.bindList = dwords({1, static_cast<std::uint32_t>(bind.size())}) + bind;
    section2.connections = 1;
    section2.connectionList =
        dwords({1, static_cast<std::uint32_t>(connection.size())}) + connection;
    Document doc;
    ASSERT_EQ(open(current(section2), doc), kResultOk);

    BindField f;
    f.fieldName = "qty";
    f.row = 1;
    f.bindType = 3;
    f.borderFlags = 1;
    f.borders[0] = {0xFF, 1, 2};
    f.defaultNumber = 2.5;
    f.group = 2;
    Bind b;
    b.name = "b1";
    b.fillStartRow = 3;
    b.fillStartColumn = 4;
    b.fields = {f};
    b.fillType = 2;
    b.autoRow = 0;
    b.autoColumn = 1;
    b.extension.word1 = 5;
    EXPECT_EQ(doc.binds, std::vector<Bind>{b});

    DataSet d;
    d.name = "d1";
    d.commandType = 4;
    d.extension.number = 5;
    Connection c;
    c.name = "c1";
    c.timeout = 30;
    c.option3 = 1;
    c.dataSets = {d};
    c.extension.word = 6;
    EXPECT_EQ(doc.connections, std::vector<Connection>{c});
}

// ---- a button's position ----

// A button at (1, 1) with the given items after its control text.
Bytes buttonDocument(const Bytes &positionItems)
{
    const Bytes own = item(3801, 4, textValue("btn")) + positionItems;
    const Bytes button = dwords({static_cast<std::uint32_t>(own.size() + 8)}) + kEmptyCellParent +
                         own + dwords({3900});
    return current({}, {hand::cellEntry(6, 1, 1, button)});
}

TEST(ButtonPosition, ReadButtonReportsAPositionAndWritesItBack)
{
    // A button takes its position when it is placed; a stored row or column replaces it only
    // when it is a position itself.
    struct Case {
        const char *what;
        Bytes items;
        std::int32_t row, column;
    } cases[] = {
        {"nothing stored", {}, 1, 1},
        {"negative column", item(3802, 4, dwords({1})) + item(3803, 4, dwords({0xFFFFFFFBu})), 1,
         1},
        {"row -1, column elsewhere",
         item(3802, 4, dwords({0xFFFFFFFFu})) + item(3803, 4, dwords({2})), 1, 2},
        {"most negative row", item(3802, 4, dwords({0x80000000u})), 1, 1},
        {"stored position", item(3802, 4, dwords({0})) + item(3803, 4, dwords({2})), 0, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Document doc;
        ASSERT_EQ(open(buttonDocument(c.items), doc), kResultOk);
        const Cell &button = doc.cells.at({1, 1});
        EXPECT_EQ(button.kind, CellKind::Button);
        EXPECT_EQ(button.controlText, "btn");
        EXPECT_EQ(button.buttonRow, c.row);
        EXPECT_EQ(button.buttonColumn, c.column);

        // Written, read and written again: the same bytes, holding the position read.
        const Bytes first = writeDocument(doc);
        Document again;
        DocumentHeader header;
        ASSERT_EQ(readDocument(first, again, header), kResultOk);
        EXPECT_EQ(again.cells, doc.cells);
        EXPECT_EQ(writeDocument(again), first);
    }
}

// ---- version gates ----

// A version text and what its documents hold: how many of section 2's gates ("03.41",
// "03.51", "03.61", "03.71", "04.01", "04.02") it is newer than, whether it is newer than
// "03.81" (the button record with an ordinary cell parent and a position) and than "03.91"
// (reference operands with their flag bytes).
struct VersionCase {
    const char *version;
    int sectionGates;
    bool buttonWithCellParent;
    bool operandFlags;
};

// Each gate, and the version just above it.
constexpr VersionCase kVersions[] = {
    {"03.41", 0, false, false}, {"03.42", 1, false, false}, {"03.51", 1, false, false},
    {"03.52", 2, false, false}, {"03.61", 2, false, false}, {"03.62", 3, false, false},
    {"03.71", 3, false, false}, {"03.72", 4, false, false}, {"03.81", 4, false, false},
    {"03.82", 4, true, false},  {"03.91", 4, true, false},  {"03.92", 4, true, true},
    {"04.01", 4, true, true},   {"04.02", 5, true, true},   {"04.03", 6, true, true},
};

// A document of `v` holding something in every field that its version has.
Bytes versionDocument(const VersionCase &v)
{
    hand::GridProperties section2;
    section2.level = v.sectionGates;
    section2.referenceWords = words({0x11, 0x22, 0x33});
    const Bytes bind = record(item(8001, 32, array("b1", 32)) + item(8012, 4, dwords({1})) +
                                  item(8013, 4, dwords({0})),
                              8999);
    section2.binds = 1;
    section2.bindList = dwords({1, static_cast<std::uint32_t>(bind.size())}) + bind;
    const Bytes connection = record(item(9501, 32, array("c1", 32)), 9999);
    section2.connections = 1;
    section2.connectionList =
        dwords({1, static_cast<std::uint32_t>(connection.size())}) + connection;
    section2.defaultSetting =
        record(item(10006, 4, dwords({30})) + item(10013, 4, dwords({1})), 10199);
    section2.functions = 1;
    section2.functionRecords =
        record(item(10161, 4, textValue("SUM")) + item(10162, 1, Bytes{2}), 10169);
    section2.constants = 1;
    section2.constantRecords =
        record(item(10161, 3, textValue("PI")) + item(10162, 8, real(2.5)), 10169);
    section2.images = 1;
    section2.imageRecords =
        record(item(10401, 2, words({0})) + item(10408, 2, textValue("i")), 10599) + dwords({1});
    // Row objects 1 and 0, column object 2; the freeze values; three bytes; copy, cut, paste.
    section2.objectsAndOptions =
        dwords({2, 1, 0, 1, 2}) + dwords({1, 2, 0, 0, 1, 0}) + Bytes{1, 2, 0} + dwords({1, 1, 0});
    section2.allowAutoSizeRow = 1;
    section2.optionP = 7;

    // A button at (1, 1). The older record has a base parent (with the ellipsis flag) and only
    // the control text; the current one an ordinary cell parent (with the text "b"), and the
    // row and column it reports.
    Bytes button;
    if (v.buttonWithCellParent) {
        const Bytes parent = dwords({18, 0, 1999}) + item(2010, 2, textValue("b")) + dwords({2999});
        const Bytes own = item(3801, 4, textValue("btn")) + item(3802, 4, dwords({1})) +
                          item(3803, 4, dwords({2}));
        button = dwords({18 + 36 + 8}) + parent + own + dwords({3900});
    } else {
        const Bytes parent = record(item(1006, 4, dwords({1})), 1999);
        button = dwords({20 + 12 + 8}) + parent + item(3801, 4, textValue("btn")) + dwords({3900});
    }
    // A formula cell at (1, 2) whose one token refers to row 4, column 2, with both reference
    // flags set where the version carries them.
    const Bytes reference = dwords({4, 2}) + (v.operandFlags ? Bytes{1, 1} : Bytes{});
    const Bytes operand = dwords({static_cast<std::uint32_t>(8 + 10 + 8 + reference.size())}) +
                          item(10121, 2, words({1})) + item(10122, 4, reference) + dwords({10139});
    const Bytes token = record(item(10001, 2, words({3})) +
                                   item(10005, static_cast<std::uint32_t>(operand.size()), operand),
                               10099);
    const Bytes formula = dwords({17}) + kEmptyCellParent + item(10203, 1, token) + dwords({10299});

    return hand::document(v.version, hand::gridProperties(section2),
                          {hand::cellEntry(6, 1, 1, button), hand::cellEntry(11, 1, 2, formula)},
                          hand::summary("hand", "end"));
}

TEST(VersionGates, EachVersionReadsExactlyItsFields)
{
    for (const auto &v : kVersions) {
        SCOPED_TRACE(v.version);
        // What the grid holds before the open. The open empties the binds, connections and
        // object lists; the other fields keep these values unless the document holds them.
        Document doc;
        doc.rowRefFlags = doc.columnRefFlags = doc.wordOption = 0x77;
        doc.binds.resize(2);
        doc.connections.resize(2);
        doc.defaultSetting.rowHeight = 99;
        doc.functions = {{"KEEP", 1}};
        doc.constants = {{"KEEP", 9.0}};
        doc.images = {ImageEntry{}};
        doc.nextImageId = 9;
        doc.rowObjects = doc.columnObjects = {9};
        doc.freeze = {9, 9, 9, 9, 9, 9};
        doc.enterDirection = doc.selectionBoxLineWidth = doc.byteOption = 9;
        doc.allowCopy = doc.allowCut = doc.allowPaste = 9;
        doc.allowAutoSizeRow = 9;
        doc.optionP = 9;
        const Document before = doc;
        ASSERT_EQ(open(versionDocument(v), doc), kResultOk);

        const int gates = v.sectionGates;
        if (gates >= 1) {
            EXPECT_EQ(doc.rowRefFlags, 0x11);
            EXPECT_EQ(doc.columnRefFlags, 0x22);
            EXPECT_EQ(doc.wordOption, 0x33);
            ASSERT_EQ(doc.binds.size(), 1u);
            EXPECT_EQ(doc.binds[0].name, "b1");
            ASSERT_EQ(doc.connections.size(), 1u);
            EXPECT_EQ(doc.connections[0].name, "c1");
            EXPECT_EQ(doc.defaultSetting.rowHeight, 30);
            EXPECT_EQ(doc.defaultSetting.textAlign, 1);
        } else {
            EXPECT_EQ(doc.rowRefFlags, 0x77);
            EXPECT_EQ(doc.wordOption, 0x77);
            EXPECT_TRUE(doc.binds.empty());
            EXPECT_TRUE(doc.connections.empty());
            EXPECT_EQ(doc.defaultSetting, before.defaultSetting);
        }
        if (gates >= 2) {
            EXPECT_EQ(doc.functions, (std::vector<FunctionName>{{"SUM", 2}}));
            EXPECT_EQ(doc.constants, (std::vector<ConstantName>{{"PI", 2.5}}));
        } else {
            EXPECT_EQ(doc.functions, before.functions);
            EXPECT_EQ(doc.constants, before.constants);
        }
        if (gates >= 3) {
            ASSERT_EQ(doc.images.size(), 1u);
            EXPECT_EQ(doc.images[0].id, 0);
            EXPECT_EQ(doc.images[0].name, "i");
            EXPECT_EQ(doc.nextImageId, 1u);
        } else {
            EXPECT_EQ(doc.images, before.images);
            EXPECT_EQ(doc.nextImageId, 9u);
        }
        if (gates >= 4) {
            EXPECT_EQ(doc.rowObjects, (std::vector<std::uint32_t>{1, 0}));
            EXPECT_EQ(doc.columnObjects, (std::vector<std::uint32_t>{2}));
            EXPECT_EQ(doc.freeze, (std::array<std::uint32_t, 6>{1, 2, 0, 0, 1, 0}));
            EXPECT_EQ(doc.enterDirection, 1);
            EXPECT_EQ(doc.selectionBoxLineWidth, 2);
            EXPECT_EQ(doc.byteOption, 0);
            EXPECT_EQ(doc.allowCopy, 1u);
            EXPECT_EQ(doc.allowCut, 1u);
            EXPECT_EQ(doc.allowPaste, 0u);
        } else {
            EXPECT_TRUE(doc.rowObjects.empty());
            EXPECT_TRUE(doc.columnObjects.empty());
            EXPECT_EQ(doc.freeze, before.freeze);
            EXPECT_EQ(doc.selectionBoxLineWidth, 9);
            EXPECT_EQ(doc.allowPaste, 9u);
        }
        EXPECT_EQ(doc.allowAutoSizeRow, gates >= 5 ? 1u : 9u);
        EXPECT_EQ(doc.optionP, gates >= 6 ? 7u : 9u);

        const Cell &button = doc.cells.at({1, 1});
        EXPECT_EQ(button.kind, CellKind::Button);
        EXPECT_EQ(button.controlText, "btn");
        EXPECT_EQ(button.text, v.buttonWithCellParent ? "b" : "");
        EXPECT_EQ(button.ellipsis, v.buttonWithCellParent ? 0u : 1u);
        EXPECT_EQ(button.buttonRow, 1);
        EXPECT_EQ(button.buttonColumn, v.buttonWithCellParent ? 2 : 1);

        const Cell &formula = doc.cells.at({1, 2});
        ASSERT_EQ(formula.tokens.size(), 1u);
        ASSERT_TRUE(formula.tokens[0].operand.has_value());
        const FormulaOperand &o = *formula.tokens[0].operand;
        EXPECT_EQ(o.kind, 1);
        EXPECT_EQ(o.row, 4);
        EXPECT_EQ(o.column, 2);
        EXPECT_EQ(o.flags, v.operandFlags ? (std::array<std::uint8_t, 4>{1, 1, 0, 0})
                                          : (std::array<std::uint8_t, 4>{}));
    }
}

} // namespace
} // namespace mireva::griddoc
