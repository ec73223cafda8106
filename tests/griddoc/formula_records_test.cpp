/*
 * Checks the nested formula records against hand-built bytes: operands and payloads inside tokens,
 * tokens inside the formula cell record, and that record inside the cell section. A token's kind
 * selects the item that holds its content, and the payload's form selects the fields and defaults.
 * Lengths and sizes here are not reliable byte counts: flag bytes may follow an item's stated
 * length, and a token list states its number of tokens. The reader must therefore follow the
 * record structure and be told the document version, because the data do not show whether flag
 * bytes are present.
 */
#include <gtest/gtest.h>

#include "griddoc/cell_records.h"
#include "griddoc/cell_section.h"
#include "griddoc/formula_records.h"
#include "sample_documents.h"
#include "test_bytes.h"

namespace mireva::griddoc {
namespace {

using test::Bytes;
using test::dwords;
using test::real;
using test::text;
using test::words;

FormulaOperand reference(std::int32_t row, std::int32_t column)
{
    FormulaOperand o;
    o.kind = 1;
    o.row = row;
    o.column = column;
    return o;
}

// `flags` tells the reader whether flag bytes follow the DWORDs of a reference or range. A wrong
// choice shifts what follows: the flag bytes would be taken as the start of the next tag, or the
// tag as flags.
FormulaOperand operandFrom(const Bytes &bytes, bool flags)
{
    RecordContext c;
    c.operandFlags = flags;
    ByteReader in(bytes);
    FormulaOperand o;
    readPlain(in, formulaOperandRecord(), o, c);
    EXPECT_TRUE(in.atEnd());
    return o;
}

// An operand referring to row 4, column 2 with both flags 0: the item's length word says 4,
// the declared size counts its 10 bytes.
const Bytes kReferenceBytes =
    dwords({36, 10121, 2}) + words({1}) + dwords({10122, 4, 4, 2}) + Bytes{0, 0} + dwords({10139});

TEST(FormulaOperandRecord, ReferenceIsWrittenWithItsFlagBytes)
{
    FormulaOperand o = reference(4, 2);
    // 8 for size and end tag, 10 for the kind item, and 8 + 10 for the reference with its two
    // DWORDs and two flag bytes.
    EXPECT_EQ(declaredSize(formulaOperandRecord(), o, RecordContext{}), 36u);
    EXPECT_EQ(test::recordBytes(formulaOperandRecord(), o), kReferenceBytes);
    EXPECT_EQ(operandFrom(kReferenceBytes, true), o);

    FormulaOperand range;
    range.kind = 2;
    range.row = 1;
    range.column = 2;
    range.lastRow = 3;
    range.lastColumn = 4;
    range.flags = {1, 0, 1, 0};
    // The length word 16 covers the four DWORDs only, but the size includes the four flag bytes as
    // well: 8 + 10 + 8 + 16 + 4 = 46.
    Bytes rangeBytes = dwords({46, 10121, 2}) + words({2}) + dwords({10123, 16, 1, 2, 3, 4}) +
                       Bytes{1, 0, 1, 0} + dwords({10139});
    EXPECT_EQ(test::recordBytes(formulaOperandRecord(), range), rangeBytes);
    EXPECT_EQ(operandFrom(rangeBytes, true), range);
}

TEST(FormulaOperandRecord, OldDocumentsCarryNoFlagBytes)
{
    // Read from a document of "03.91", the items hold their DWORDs only.
    Bytes old = dwords({34, 10121, 2}) + words({1}) + dwords({10122, 4, 4, 2, 10139});
    // Without the two flag bytes the size is 34 and not 36, and the flags keep their default of 0.
    EXPECT_EQ(operandFrom(old, false), reference(4, 2));

    Bytes oldRange = dwords({42, 10121, 2}) + words({2}) + dwords({10123, 16, 5, 6, 7, 8, 10139});
    FormulaOperand range = operandFrom(oldRange, false);
    EXPECT_EQ(range.row, 5);
    EXPECT_EQ(range.lastColumn, 8);
    EXPECT_EQ(range.flags, (std::array<std::uint8_t, 4>{}));

    // From "04.03" the flag bytes are read too.
    Bytes flagged = kReferenceBytes;
    // The last four bytes are the end tag 10139, so the two flags sit at 6 and 5 bytes from the
    // end.
    flagged[flagged.size() - 6] = 1;
    flagged[flagged.size() - 5] = 1;
    FormulaOperand withFlags = operandFrom(flagged, true);
    // A reference fills the first two of the four flags; only a range uses the others.
    EXPECT_EQ(withFlags.flags, (std::array<std::uint8_t, 4>{1, 1, 0, 0}));
}

TEST(FormulaOperandRecord, AttributesAreWrittenButNotRestored)
{
    FormulaOperand o;
    o.kind = 5;
    o.word = 12;
    o.byteAttribute = 3;
    o.wordAttribute = 4;
    o.textAttribute = "t";
    Bytes expected = dwords({57, 10121, 2}) + words({5}) + dwords({10126, 2}) + words({12}) +
                     dwords({10127, 1}) + Bytes{3} + dwords({10128, 2}) + words({4}) +
                     dwords({10129, 2}) + Bytes{'t', 0} + dwords({10139});
    EXPECT_EQ(test::recordBytes(formulaOperandRecord(), o), expected);
    // Items 10127 to 10129 are consumed, as `operandFrom` expects to reach the end, but their
    // fields keep the defaults: -1, 0 and an empty text. Writing the result again would therefore
    // give a shorter record.
    FormulaOperand back = operandFrom(expected, true);
    EXPECT_EQ(back.word, 12);
    EXPECT_EQ(back.byteAttribute, -1);
    EXPECT_EQ(back.wordAttribute, 0);
    EXPECT_EQ(back.textAttribute, "");
}

TEST(FormulaTokenRecord, GoldenBytes)
{
    FormulaOperand number;
    number.kind = 3;
    number.number = 1.5;
    // The operand declares 8 + 10 + 16 = 34. That number appears twice, as the length of item
    // 10005 and as the operand's own size, and the token adds 8 + 10 + 8 to reach 60.
    Bytes operand =
        dwords({34, 10121, 2}) + words({3}) + dwords({10124, 8}) + real(1.5) + dwords({10139});
    Bytes numberToken =
        dwords({60, 10001, 2}) + words({3}) + dwords({10005, 34}) + operand + dwords({10099});

    // The first byte is left unset and so item 10102 does not appear; the payload is 8 + 10 + 9 =
    // 27 and the token 8 + 10 + 8 + 27 = 53.
    FormulaToken twoBytes{2, 0, newFormulaPayload(2), {}};
    twoBytes.payload->word = 1;
    twoBytes.payload->second = 7;
    Bytes twoBytesToken = dwords({53, 10001, 2}) + words({2}) + dwords({10004, 27}) +
                          dwords({27, 10101, 2}) + words({1}) + dwords({10103, 1}) + Bytes{7} +
                          dwords({10119, 10099});

    // This payload form ends with 10099, the same tag that ends the token, so two of them stand in
    // a row. Searching for the first 10099 would stop inside the payload; it has to be read as a
    // record of its own.
    FormulaToken wordText{5, 6, newFormulaPayload(5), {}};
    wordText.payload->word = 9;
    wordText.payload->first = 1;
    // A byte of 0 is stored as item 10054, while the second byte, left at its default, has no
    // item.
    wordText.payload->third = 0;
    wordText.payload->text = "SUM";
    Bytes wordTextPayload = dwords({48, 10051, 2}) + words({9}) + dwords({10052, 1}) + Bytes{1} +
                            dwords({10054, 1}) + Bytes{0} + dwords({10056, 4}) + text("SUM") +
                            Bytes{0} + dwords({10099});
    Bytes wordTextToken = dwords({84, 10001, 2}) + words({5}) + dwords({10002, 2}) + words({6}) +
                          dwords({10007, 48}) + wordTextPayload + dwords({10099});

    FormulaToken wordByte{4, 0, newFormulaPayload(4), {}};
    // The word is not set, so the payload holds the byte alone: 8 + 9 = 17, and the token is 8 +
    // 10 + 8 + 17 = 43.
    wordByte.payload->first = 0;
    Bytes wordByteToken = dwords({43, 10001, 2}) + words({4}) + dwords({10006, 17}) +
                          dwords({17, 10102, 1}) + Bytes{0} + dwords({10119, 10099});

    FormulaToken empty;
    empty.attribute = 5; // nothing of an empty token is written
    struct Case {
        const char *what;
        FormulaToken token;
        Bytes bytes;
    } cases[] = {
        {"operand of number 1.5", FormulaToken{3, 0, {}, number}, numberToken},
        {"word and two bytes, second byte 7", twoBytes, twoBytesToken},
        {"word and text", wordText, wordTextToken},
        {"word and byte", wordByte, wordByteToken},
        {"empty token", empty, dwords({0, 10099})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(test::recordBytes(formulaTokenRecord(), c.token), c.bytes);
        FormulaToken back = test::recordFrom(formulaTokenRecord(), c.bytes);
        // The attribute 5 of the empty token was never stored, so the result must equal a default
        // token and not the one written.
        if (c.token.kind != 0)
            EXPECT_EQ(back, c.token);
        else
            EXPECT_EQ(back, FormulaToken{});
    }
}

TEST(FormulaTokenRecord, PayloadTakesTheDefaultsOfItsForm)
{
    // Payload records that hold only their word: the other fields are those of a new payload.
    Bytes twoBytes = dwords({44, 10001, 2}) + words({2}) + dwords({10004, 18}) +
                     dwords({18, 10101, 2}) + words({1}) + dwords({10119, 10099});
    FormulaToken back = test::recordFrom(formulaTokenRecord(), twoBytes);
    ASSERT_TRUE(back.payload);
    // The field is -1 although its item is absent, so the reader has to create the payload for the
    // token's kind before it reads the items.
    EXPECT_EQ(back.payload->second, -1);

    // A payload record is read even when its item's length word is 0.
    Bytes zeroLength =
        dwords({26, 10001, 2}) + words({4}) + dwords({10006, 0}) + dwords({0, 10119, 10099});
    // The length word and the payload's size are both 0, yet the payload still occupies 8 bytes.
    // Skipping by the length would leave its 0 and 10119 to be read as items of the token.
    back = test::recordFrom(formulaTokenRecord(), zeroLength);
    ASSERT_TRUE(back.payload);
    EXPECT_EQ(back.payload->first, -1);
}

class FormulaCellRecord : public ::testing::Test {
protected:
    FormulaCellRecord() { doc.rows = doc.columns = 10; }
    // The kind is set by hand because `read` passes the record directly and does not derive it
    // from the cell.
    Cell fresh() const
    {
        Cell c = freshCell(doc, 1, 1);
        c.kind = CellKind::Formula;
        return c;
    }
    Bytes write(const Cell &c) const
    {
        ByteWriter w;
        writeRecord(w, formulaCellRecord(), c, cellContext(doc, {1, 1}));
        return w.take();
    }
    Cell read(const Bytes &bytes, std::uint64_t *counter = nullptr) const
    {
        Cell c = fresh();
        RecordContext ctx = cellContext(doc, {1, 1});
        ByteReader r(bytes);
        readCounted(r, formulaCellRecord(), c, ctx, counter);
        EXPECT_TRUE(r.atEnd());
        return c;
    }
    Document doc;
};

TEST_F(FormulaCellRecord, TokenListLengthIsTheTokenCount)
{
    Cell c = fresh();
    // Three default tokens take 8 bytes each in the data, 24 in all, but add just 3 to the
    // declared size.
    c.tokens.resize(3);
    // Item 10203 counts 8 + 3 in the declared size; the empty cell record declares 0.
    Bytes expected = dwords({19, 0, 0, 1999, 2999, 10203, 3}) + dwords({0, 10099}) +
                     dwords({0, 10099}) + dwords({0, 10099}) + dwords({10299});
    EXPECT_EQ(write(c), expected);
    std::uint64_t counter = 0;
    EXPECT_EQ(read(expected, &counter), c);
    EXPECT_EQ(counter, 19u);

    // With no tokens item 10203 is left out entirely, and three empty records remain, closed from
    // the inside out.
    EXPECT_EQ(write(fresh()), dwords({0, 0, 0, 1999, 2999, 10299}));
}

TEST_F(FormulaCellRecord, HandBuiltRecordOfEveryItem)
{
    // From the record's table: flags 0 and 2, one token (kind 1, word 9, text "SUM"), DWORD 7,
    // WORD 3, text "=A1", byte 2, over a cell record holding the number 14.
    Bytes payload = dwords({30, 10051, 2}) + words({9}) + dwords({10056, 4}) + text("SUM") +
                    Bytes{0} + dwords({10099});
    // The payload declares 8 + 10 + 12 = 30, and the token 8 + 10 + 8 + 30 = 56.
    Bytes token =
        dwords({56, 10001, 2}) + words({1}) + dwords({10003, 30}) + payload + dwords({10099});
    // The base record with one DWORD item declares 20; the number item adds 8 + 8 and the record
    // itself 8, which gives 44.
    Bytes cellRecord = dwords({44, 20, 1016, 4, 1, 1999, 2011, 8}) + real(14) + dwords({2999});
    // The 70 is the sum of the seven items: 9 + 9 + 9 + 12 + 10 + 12 + 9. The third 9 is the token
    // list, 8 plus a count of 1, although its token declares 56. The total of 122 is thus smaller
    // than the record and cannot be used to step over it.
    Bytes bytes = dwords({44 + 70 + 8}) + cellRecord + dwords({10201, 1}) + Bytes{0} +
                  dwords({10202, 1}) + Bytes{2} + dwords({10203, 1}) + token +
                  dwords({10204, 4, 7, 10205, 2}) + words({3}) + dwords({10206, 4}) + text("=A1") +
                  Bytes{0} + dwords({10207, 1}) + Bytes{2} + dwords({10299});

    Cell c = read(bytes);
    EXPECT_EQ(c.number, 14);
    EXPECT_EQ(c.formulaFlag1, 0);
    EXPECT_EQ(c.formulaFlag2, 2);
    ASSERT_EQ(c.tokens.size(), 1u);
    EXPECT_EQ(c.tokens[0].kind, 1);
    ASSERT_TRUE(c.tokens[0].payload);
    EXPECT_EQ(c.tokens[0].payload->word, 9);
    // The payload has no item 10054, so its third byte keeps the default of a new payload.
    EXPECT_EQ(c.tokens[0].payload->third, -1);
    EXPECT_EQ(c.tokens[0].payload->text, "SUM");
    EXPECT_EQ(c.formulaWord32, 7u);
    EXPECT_EQ(c.formulaWord16, 3);
    EXPECT_EQ(c.formulaText, "=A1");
    EXPECT_EQ(c.formulaByte, 2);
    // Writing must reproduce the hand-built bytes, which also fixes the order of the items and
    // shows that a flag of 0 is stored.
    EXPECT_EQ(write(c), bytes);
}

TEST_F(FormulaCellRecord, SampleOfEveryTokenKindComesBack)
{
    Cell c = samples::formulaCell(fresh());
    EXPECT_EQ(read(write(c)), c);
}

TEST(FormulaCellSection, PositionsAreListedAndTheOperandVersionIsFollowed)
{
    Document doc;
    doc.rows = doc.columns = 4;
    // The reference is used again at the end of the test, after another cell was added, so adding
    // a cell must not move those already stored.
    Cell &first = storedCell(doc, 1, 2);
    first.kind = CellKind::Formula;
    first.tokens = {FormulaToken{3, 0, {}, reference(4, 2)}};
    storedCell(doc, 3, 0).kind = CellKind::Formula;
    ElementBudget writing(true);
    ByteWriter w;
    writeCells(w, doc, writing);
    Bytes bytes = w.take();

    // The copy keeps the grid's dimensions and default cells, which the reader needs but the cell
    // section does not supply.
    Document back = doc;
    back.cells.clear();
    ElementBudget budget;
    ByteReader r(bytes);
    ASSERT_EQ(readCells(r, back, "04.03", budget), 1);
    EXPECT_EQ(back.cells, doc.cells);
    // The list of formula cells is rebuilt while reading, in the order in which the cells are met.
    EXPECT_EQ(back.formulaCells, (std::vector<CellPosition>{{1, 2}, {3, 0}}));

    // The same operand in the form of "03.91": no flag bytes.
    Bytes operand = dwords({34, 10121, 2}) + words({1}) + dwords({10122, 4, 4, 2, 10139});
    Bytes tokenBytes =
        dwords({60, 10001, 2}) + words({3}) + dwords({10005, 34}) + operand + dwords({10099});
    // The position 1, 2 comes before the formula record. Its size is 8 + 8 + 1 = 17, the 1 being
    // the token count, and 1024 closes the section.
    Bytes old =
        dwords({11, 1, 2, 17, 0, 0, 1999, 2999, 10203, 1}) + tokenBytes + dwords({10299, 1024});
    Document older = doc;
    ElementBudget oldBudget;
    ByteReader oldReader(old);
    ASSERT_EQ(readCells(oldReader, older, "03.91", oldBudget), 1);
    EXPECT_TRUE(oldReader.atEnd());
    // The tokens match those written with flag bytes because the flags were 0, which is also what
    // a reader leaves when the older form has none.
    EXPECT_EQ(older.cells.at({1, 2}).tokens, first.tokens);
}

} // namespace
} // namespace mireva::griddoc
