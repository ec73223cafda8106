/*
 * Checks what a session does to its host when it opens and saves documents: the result code, the
 * calls in their order and the document left behind. A recording host turns each action into a
 * string, so a whole sequence can be compared as one list. The OpenPaths and SessionHeader tests
 * feed bytes from memory to openBytes, while the FileSession tests use real files in a temporary
 * folder that is removed again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "griddoc/limits.h"
#include "griddoc/session.h"
#include "sample_documents.h"
#include "test_bytes.h"

namespace mireva::griddoc {
namespace {

using test::Bytes;
namespace fs = std::filesystem;

// Records every host call in order.
class RecordingHost : public GridHost {
public:
    // Returns the document without an entry in calls, as drawingEnabled does with its flag; the
    // lists hold actions, not queries.
    Document &document() override { return doc; }
    void endCellEdit() override { calls.push_back("endCellEdit"); }
    void clearFormulaCellLists() override { calls.push_back("clearFormulaCellLists"); }
    bool drawingEnabled() const override { return drawing; }
    void setDrawingEnabled(bool enabled) override
    {
        drawing = enabled;
        calls.push_back(enabled ? "drawing on" : "drawing off");
    }
    void setDocumentPath(const std::string &path) override { calls.push_back("path " + path); }
    void setFocusNone() override { calls.push_back("focusNone"); }
    void updateScrollBars() override
    {
        // Records the scroll bar state at the moment of the call, so a list also shows whether the
        // option was reset before the update.
        calls.push_back("updateScrollBars " + std::to_string(doc.options[option::kScrollBarState]));
    }
    void redraw() override { calls.push_back("redraw"); }
    void resetView(int row, int column) override
    {
        calls.push_back("resetView " + std::to_string(row) + "," + std::to_string(column));
    }
    void applyTreeColumn(const TreeColumn &column) override
    {
        calls.push_back("tree " + column.definition);
    }
    void showError(std::string_view text, std::string_view caption) override
    {
        calls.push_back("error " + std::string(text) + " / " + std::string(caption));
    }

    Document doc;
    bool drawing = true;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

Document withTreeColumns()
{
    Document doc = samples::cellGrid(3, 3);
    doc.treeColumns = {{"first", 0, 1}, {"second", 2, 0}};
    return doc;
}

// Works on its own copy, so the good bytes can be reused. The patch must fit between the offset
// and the end, since copying does not lengthen the bytes.
Bytes patched(Bytes bytes, std::size_t offset, std::vector<std::uint8_t> patch)
{
    std::copy(patch.begin(), patch.end(), bytes.begin() + offset);
    return bytes;
}

TEST(OpenPaths, ResultsAndHostCallsInOrder)
{
    const Bytes good = writeDocument(withTreeColumns());
    const Calls start = {"clearFormulaCellLists", "drawing off", "path "};
    const Calls end = {"path doc.dda", "resetView 2,2", "drawing on"};
    auto join = [&](Calls middle) {
        Calls all = start;
        all.insert(all.end(), middle.begin(), middle.end());
        all.insert(all.end(), end.begin(), end.end());
        return all;
    };
    // The header takes 71 bytes, so the byte after these is the tag of the body.
    Bytes headerOnly(good.begin(), good.begin() + 71);
    Bytes truncated(good.begin(), good.end() - 10); // inside the summary

    // A bad header is refused with the grid untouched. A body refused for its tag, its absence or
    // the password leaves an empty grid, and an unexpected tag is itself the result, as the 7
    // shows. Data that breaks off inside a section shows the error message and skips the path and
    // view calls at the end.
    struct Case {
        const char *what;
        Bytes bytes;
        std::string password;
        int result;
        Calls calls;
        bool emptied;
    } cases[] = {
        {"complete document", good, "", 1,
         join({"tree first", "tree second", "updateScrollBars 0", "redraw"}), false},
        {"bad magic", patched(good, 0, {'X'}), "", -2, join({}), false},
        {"old header", patched(good, 11, {80}), "", -3, join({}), false},
        {"body with tag 7", headerOnly + Bytes{7}, "", 7,
         join({"focusNone", "updateScrollBars 0", "redraw"}), true},
        {"nothing after the header", headerOnly, "", -1,
         join({"focusNone", "updateScrollBars 0", "redraw"}), true},
        {"wrong password", good, "secret", -2, join({"focusNone", "updateScrollBars 0", "redraw"}),
         true},
        {"data ending inside a section", truncated, "", -1,
         Calls{"clearFormulaCellLists", "drawing off", "path ", "error 文件格式不正确 / tip",
               "updateScrollBars 0", "drawing on"},
         false},
    };
    for (const auto &c : cases) {
        RecordingHost host;
        host.doc = samples::cellGrid(2, 2);
        // Not 0, so the "updateScrollBars 0" in the lists shows that the state was reset before
        // the host was called.
        host.doc.options[option::kScrollBarState] = 3;
        Document before = host.doc;
        DocumentSession session;
        EXPECT_EQ(session.openBytes(host, c.bytes, "doc.dda", c.password), c.result) << c.what;
        EXPECT_EQ(host.calls, c.calls) << c.what;
        EXPECT_TRUE(host.drawing) << c.what;
        if (c.emptied) {
            EXPECT_TRUE(host.doc.cells.empty()) << c.what;
            EXPECT_EQ(host.doc.rows, 0u) << c.what;
        } else if (c.result != 1) {
            EXPECT_FALSE(host.doc.cells.empty()) << c.what << ": the grid is not emptied";
        }
        // The result -2 stands for both a bad magic and a wrong password. Only the first leaves
        // the cells as they were, hence the second condition.
        if (c.result == -2 && !c.emptied) {
            EXPECT_EQ(host.doc.cells, before.cells) << c.what;
        }
    }
}

TEST(OpenPaths, DrawingIsRestoredToWhatItWas)
{
    Bytes good = writeDocument(samples::cellGrid(2, 2));
    // One input for each way out: a complete document, one that ends 9 bytes after the header, and
    // no data at all.
    for (const Bytes &bytes : {good, Bytes(good.begin(), good.begin() + 80), Bytes{}}) {
        RecordingHost host;
        host.drawing = false;
        DocumentSession session;
        session.openBytes(host, bytes, "x", "");
        EXPECT_FALSE(host.drawing);
        EXPECT_EQ(host.calls.back(), "drawing off");
    }
}

class FileSession : public ::testing::Test {
protected:
    FileSession()
        : folder(fs::temp_directory_path() /
                 ("griddoc-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        // Clears what an interrupted earlier run may have left under the same name.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~FileSession() override { fs::remove_all(folder); }
    std::string path(const char *name) const { return (folder / name).string(); }

    fs::path folder;
};

TEST_F(FileSession, SaveThenOpen)
{
    RecordingHost writer;
    writer.doc = samples::richDocument();
    DocumentSession session;
    ASSERT_EQ(session.save(writer, path("a.dda"), "pw"), 1);
    // Ending the cell edit is the one action a save asks of the host.
    EXPECT_EQ(writer.calls, Calls{"endCellEdit"});
    EXPECT_EQ(writer.doc.password, "pw");

    RecordingHost reader;
    EXPECT_EQ(session.open(reader, path("a.dda"), "pw"), 1);
    EXPECT_EQ(reader.calls.back(), "drawing on");
    EXPECT_EQ(reader.doc.cells, writer.doc.cells);
    EXPECT_EQ(reader.doc.password, "pw");
    // The folder must hold exactly one entry, the saved file.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
        << "no temporary file is left";
}

TEST_F(FileSession, SaveReplacesAnExistingFile)
{
    {
        // The stream is a temporary, so the file is closed at the end of this statement, before
        // the save replaces it.
        std::ofstream(path("a.dda")) << "old content that is longer than nothing";
    }
    RecordingHost host;
    DocumentSession session;
    ASSERT_EQ(session.save(host, path("a.dda"), ""), 1);
    RecordingHost reader;
    EXPECT_EQ(session.open(reader, path("a.dda"), ""), 1);
}

TEST_F(FileSession, FailedSavesLeaveNoFile)
{
    RecordingHost host;
    DocumentSession session;
    EXPECT_EQ(session.save(host, path("missing/a.dda"), ""), -1);
    EXPECT_FALSE(fs::exists(folder / "missing"));

    // More rows than the writer accepts: the save reports this as -1 and lets no exception out.
    host.doc.rows = kMaxRows + 1;
    EXPECT_EQ(session.save(host, path("big.dda"), ""), -1);
    EXPECT_FALSE(fs::exists(folder / "big.dda"));
}

TEST_F(FileSession, MissingFileShowsTheMessage)
{
    RecordingHost host;
    DocumentSession session;
    EXPECT_EQ(session.open(host, path("none.dda"), ""), -1);
    EXPECT_EQ(host.calls,
              (Calls{"clearFormulaCellLists", "drawing off", "path ", "error 文件格式不正确 / tip",
                     "updateScrollBars 0", "drawing on"}));
}

TEST(SessionHeader, HeldFieldsOfTheLastReadGoIntoSaves)
{
    Bytes other = writeDocument(Document{});
    // Bytes 15 to 70 are the 56 held bytes of the header. The open below still succeeds, so their
    // content is not checked.
    for (std::size_t i = 15; i < 71; ++i)
        other[i] = 0x5A;
    RecordingHost host;
    DocumentSession session;
    Bytes held(other.begin() + 15, other.begin() + 71);
    ASSERT_EQ(session.openBytes(host, other, "x", ""), 1);
    EXPECT_EQ(Bytes(session.header().held.begin(), session.header().held.end()), held);

    // A failed read of another header keeps them.
    session.openBytes(host, Bytes(other.begin(), other.begin() + 30), "y", "");
    EXPECT_EQ(Bytes(session.header().held.begin(), session.header().held.end()), held);

    DocumentSession fresh;
    EXPECT_EQ(fresh.header().held[0], 1);
    EXPECT_EQ(fresh.header().held[1], 0);
}

} // namespace
} // namespace mireva::griddoc
