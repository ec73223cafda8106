/*
 * Checks whole documents: writing, reading back, and the result code for damaged or refused input.
 * Reading takes the header first, then a body of parts announced by tag bytes, with the password
 * to try taken from the target document. A header refused for its magic or its size leaves the
 * target's grid untouched, while a failure in the body empties it, so the tests start from a
 * filled document to tell the two apart. Several tests patch bytes at fixed offsets and depend on
 * the exact header layout.
 */
#include <gtest/gtest.h>

#include "griddoc/container.h"
#include "griddoc/grid_properties.h"
#include "griddoc/print_sections.h"
#include "sample_documents.h"
#include "test_bytes.h"

namespace mireva::griddoc {
namespace {

using test::Bytes;
using test::dwords;

// The magic with its NUL takes 5 bytes, the version text 6, then come two DWORDs at offsets 11 and
// 15 and 52 further bytes: 5 + 6 + 4 + 4 + 52 = 71.
constexpr std::size_t kHeaderBytes = 71;

// `doc` is input as well as output: its password must be set before the call, since it is what the
// stored digest is compared with.
int read(const Bytes &bytes, Document &doc)
{
    DocumentHeader header;
    return readDocument(bytes, doc, header);
}

// A document whose grid holds something a body failure would remove.
Document filledDocument()
{
    Document doc;
    doc.rows = doc.columns = 3;
    storedCell(doc, 1, 1).text = "kept";
    return doc;
}

// Cut from a written empty document, so that a test can append any body to a header the reader
// accepts.
Bytes header()
{
    Bytes whole = writeDocument(Document{});
    return Bytes(whole.begin(), whole.begin() + kHeaderBytes);
}

TEST(DocumentRoundTrip, BytesAreStableAndContentComesBack)
{
    for (const auto &[name, doc] : samples::seedDocuments()) {
        Bytes first = writeDocument(doc);
        Document back;
        ASSERT_EQ(read(first, back), kResultOk) << name;
        // Equal bytes alone would not reveal a field that neither the writer nor the reader
        // handles, so the rich document below is compared by content too.
        EXPECT_EQ(writeDocument(back), first) << name;
    }
    Document rich = samples::richDocument();
    Document back;
    ASSERT_EQ(read(writeDocument(rich), back), kResultOk);
    // The parts are compared before the whole document so that a failure shows which part differs.
    EXPECT_EQ(back.cells, rich.cells);
    EXPECT_EQ(back.defaultCells, rich.defaultCells);
    EXPECT_EQ(back.binds, rich.binds);
    EXPECT_EQ(back.connections, rich.connections);
    EXPECT_EQ(back.images, rich.images);
    EXPECT_EQ(back.print, rich.print);
    EXPECT_EQ(back.summary, rich.summary);
    EXPECT_EQ(back, rich);
}

TEST(DocumentRoundTrip, EveryTruncatedPrefixFails)
{
    Bytes whole = writeDocument(samples::richDocument());
    // Starts at 0, so empty data and a cut inside the magic count as failed too, not as refused.
    // Reading changes its target, hence a new document for each length.
    for (std::size_t n = 0; n < whole.size(); ++n) {
        Bytes prefix(whole.begin(), whole.begin() + n);
        Document doc = filledDocument();
        ASSERT_EQ(read(prefix, doc), kResultFailed) << "prefix of " << n << " bytes";
    }
}

TEST(DocumentRoundTrip, LargeGridOfTextCellsOpens)
{
    // 400 x 300 text cells: more cells than any fixed count would let through.
    Document doc;
    doc.rows = 400;
    doc.columns = 300;
    doc.fixedRows = 1;
    // The factor 1000 exceeds the 300 columns, so no two cells share a text and a misplaced cell
    // would be noticed.
    for (std::uint32_t r = 0; r < doc.rows; ++r)
        for (std::uint32_t c = 0; c < doc.columns; ++c)
            storedCell(doc, r, c).text = std::to_string(r * 1000 + c);
    Bytes bytes = writeDocument(doc);
    Document back;
    DocumentHeader header;
    ASSERT_EQ(readDocument(bytes, back, header), kResultOk);
    EXPECT_EQ(back.cells.size(), 120'000u);
    EXPECT_EQ(back.cells.at({399, 299}).text, "399299");
}

TEST(DocumentHeaderRead, ResultCodes)
{
    Bytes good = writeDocument(samples::cellGrid(3, 3));
    // The DWORD at offset 11 is compared as unsigned with 88: smaller values mean an old header
    // and larger ones pass. 0x80000000 would be negative as a signed number and be taken for old.
    struct Case {
        const char *what;
        std::size_t offset;
        std::vector<std::uint8_t> patch;
        int result;
    } cases[] = {
        {"magic without its NUL", 4, {'X'}, kResultRefused},
        {"other magic", 0, {'d'}, kResultRefused},
        {"header DWORD 87", 11, {87, 0, 0, 0}, kResultOldHeader},
        {"header DWORD 0", 11, {0, 0, 0, 0}, kResultOldHeader},
        {"header DWORD 89", 11, {89, 0, 0, 0}, kResultOk},
        {"header DWORD above 2^31", 11, {0, 0, 0, 0x80}, kResultOk},
    };
    for (const auto &c : cases) {
        Bytes bytes = good;
        std::copy(c.patch.begin(), c.patch.end(), bytes.begin() + c.offset);
        Document doc = filledDocument();
        EXPECT_EQ(read(bytes, doc), c.result) << c.what;
        if (c.result != kResultOk) {
            EXPECT_EQ(doc, filledDocument()) << c.what << ": the grid stays as it was";
        }
    }
}

TEST(DocumentBodyRead, ResultCodesOfMalformedBodies)
{
    // An unexpected tag byte is itself the result, read as a signed byte, so 0x80 gives -128. In
    // the last case 6 stands where the group's first part should be announced; the rest of the
    // group is skipped and 9 is taken as the next tag of the body.
    struct Case {
        const char *what;
        Bytes body;
        int result;
    } cases[] = {
        {"nothing after the header", {}, kResultFailed},
        {"sections size 0", {1, 0, 0, 0, 0}, 1},
        {"tag byte 7", {7}, 7},
        {"tag byte 0x80", {0x80}, -128},
        {"tag byte 0", {0}, 0},
        {"group without its sections, then tag 9", {1, 1, 0, 0, 0, 6, 9}, 9},
    };
    for (const auto &c : cases) {
        Document doc = filledDocument();
        EXPECT_EQ(read(header() + c.body, doc), c.result) << c.what;
        EXPECT_TRUE(doc.cells.empty()) << c.what << ": the grid is emptied";
        EXPECT_EQ(doc.rows, 0u) << c.what;
    }
    // A group part not announced by its tag byte skips the rest of the group.
    Bytes summary;
    {
        ByteWriter w;
        writeSummary(w, Summary{});
        summary = w.take();
    }
    Document doc = filledDocument();
    // The 6 again ends the group early, but tag 5 and a valid summary follow, so the read succeeds
    // with no cells.
    EXPECT_EQ(read(header() + Bytes{1, 1, 0, 0, 0, 6, 5} + summary, doc), kResultOk);
    EXPECT_TRUE(doc.cells.empty());
}

TEST(DocumentBodyRead, LaterGroupReplacesTheEarlierOne)
{
    Bytes a = writeDocument(samples::cellGrid(2, 2));
    Bytes b = writeDocument(samples::richDocument());
    ByteWriter summary;
    writeSummary(summary, Document{}.summary);
    // Keeps the first document up to its summary, so that the group of the second can follow
    // directly. This relies on the summary of the small grid being as long as that of an empty
    // document.
    std::size_t aBody = a.size() - summary.size() - 1; // up to its tag byte 5
    Bytes twoGroups(a.begin(), a.begin() + aBody);
    twoGroups.insert(twoGroups.end(), b.begin() + kHeaderBytes, b.end());
    Document doc;
    ASSERT_EQ(read(twoGroups, doc), kResultOk);
    EXPECT_EQ(doc.cells, samples::richDocument().cells);
}

TEST(DocumentBodyRead, PrintSetupDeclaredLargerIsSkipped)
{
    Document doc = samples::richDocument();
    Bytes bytes = writeDocument(doc);
    ElementBudget budget(true);
    // The properties are written separately only to learn their length, which locates the print
    // setup behind them.
    ByteWriter properties;
    writeGridProperties(properties, doc, budget);
    // After the header come a tag byte, the group's size DWORD, the tag of the properties, the
    // properties themselves and the tag of the print setup.
    std::size_t print = kHeaderBytes + 1 + 4 + 1 + properties.size() + 1;
    std::uint32_t declared = test::dwordAt(bytes, print);
    test::setDword(bytes, print, declared + 10);
    // The size does not count its own four bytes, so the filler goes in at `print + 4 + declared`.
    // If it were not skipped, 0xCD would be read as the next tag and the cells would be lost.
    bytes.insert(bytes.begin() + print + 4 + declared, 10, 0xCD);
    Document back;
    ASSERT_EQ(read(bytes, back), kResultOk);
    EXPECT_EQ(back.cells, doc.cells);
}

TEST(DocumentPassword, DigestMustMatch)
{
    Document doc = samples::cellGrid(3, 3);
    Bytes open = writeDocument(doc);
    Document back;
    EXPECT_EQ(read(open, back), kResultOk);
    back = filledDocument();
    back.password = "x";
    EXPECT_EQ(read(open, back), kResultRefused);
    // The result code is the same as for a wrong magic, but there the grid survives. The code
    // alone does not tell a caller whether the old content is still present.
    EXPECT_TRUE(back.cells.empty()) << "a wrong password empties the grid";

    doc.password = "abc";
    Bytes locked = writeDocument(doc);
    // Covers no password, one that is too short, one of equal length with another last letter, and
    // one that only begins correctly.
    for (const char *tried : {"", "ab", "abd", "abcd"}) {
        back = Document{};
        back.password = tried;
        EXPECT_EQ(read(locked, back), kResultRefused) << tried;
    }
    back = Document{};
    back.password = "abc";
    EXPECT_EQ(read(locked, back), kResultOk);

    // A digest longer than the field is compared by what the field holds.
    doc.password = "abcdefghijklmnopq";
    back = Document{};
    back.password = doc.password;
    EXPECT_EQ(read(writeDocument(doc), back), kResultOk);
}

TEST(DocumentHeaderRecord, HeldFieldsGoIntoTheNextSave)
{
    Bytes fresh = writeDocument(Document{});
    EXPECT_EQ(test::dwordAt(fresh, 11), 88u);
    EXPECT_EQ(test::dwordAt(fresh, 15), 1u);
    EXPECT_EQ(std::string(fresh.begin() + 5, fresh.begin() + 11), std::string("04.03\0", 6));
    EXPECT_EQ(Bytes(fresh.begin() + 19, fresh.begin() + kHeaderBytes), Bytes(52, 0));

    Bytes other = fresh;
    // Consecutive values make a shifted or swapped field visible when the bytes are compared after
    // the next save.
    for (std::size_t i = 15; i < kHeaderBytes; ++i)
        other[i] = static_cast<std::uint8_t>(i);
    std::copy_n("04.99", 5, other.begin() + 5);
    DocumentHeader header;
    Document doc;
    ASSERT_EQ(readDocument(other, doc, header), kResultOk);
    EXPECT_EQ(header.version, "04.99");
    Bytes again = writeDocument(doc, header);
    EXPECT_EQ(Bytes(again.begin() + 15, again.begin() + kHeaderBytes),
              Bytes(other.begin() + 15, other.begin() + kHeaderBytes));
    // The version is not carried over: "04.99" was read, yet the save writes the program's own
    // "04.03".
    EXPECT_EQ(std::string(again.begin() + 5, again.begin() + 10), "04.03");

    // A header cut short keeps the held fields of the last complete read.
    DocumentHeader kept = header;
    // 40 bytes end inside the held fields, which run from 15 to 70, so a reader filling them one
    // by one would leave a mixture.
    Bytes cut(fresh.begin(), fresh.begin() + 40);
    EXPECT_EQ(readDocument(cut, doc, kept), kResultFailed);
    EXPECT_EQ(kept.held, header.held);
}

TEST(DocumentWrite, RefusesWhatCouldNotBeReadBack)
{
    Document longText = samples::cellGrid(2, 2);
    storedCell(longText, 1, 1).text.assign(kMaxTextBytes + 1, 'x');
    EXPECT_THROW(writeDocument(longText), WriteError);

    Document manyIds;
    // Counted at 40 bytes an entry, one more than the quotient goes past the limit for a document.
    manyIds.cellIds.resize(kMaxDocumentBytes / 40 + 1);
    EXPECT_THROW(writeDocument(manyIds), WriteError);
}

} // namespace
} // namespace mireva::griddoc
