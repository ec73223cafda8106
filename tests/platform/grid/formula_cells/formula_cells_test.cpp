// Formula cells of a grid document: the grid shows what the cell stores and a save writes the
// formula back, until the program puts another value into the cell.
#include "grid/grid.h"
#include "griddoc/container.h"
#include "sample_documents.h"
#include "temp_program_folder.h"
#include "ui/scripted_dialogs.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace mireva;

namespace {

// Passing the size explicitly keeps zero bytes inside the document, and QByteArray copies the
// data, so the result outlives the vector.
QByteArray bytesOf(const std::vector<std::uint8_t> &bytes)
{
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

// Reads saved bytes without a grid, so the test sees what is in the file itself. The check is an
// EXPECT because a function that returns a value can't use ASSERT; after a failed read the caller
// still gets doc as the reader left it.
griddoc::Document documentOf(const QByteArray &bytes)
{
    griddoc::Document doc;
    griddoc::DocumentHeader header;
    const auto *data = reinterpret_cast<const std::uint8_t *>(bytes.constData());
    EXPECT_EQ(griddoc::readDocument({data, std::size_t(bytes.size())}, doc, header), 1);
    return doc;
}

// Each test gets its own folder with formula.dda in it. scope holds on to dialogs, so it is
// declared after it and destroyed before it.
class FormulaCells : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc.rows = 4;
        doc.columns = 3;
        doc.fixedRows = 1;
        // (1, 1) stores the number 14 and its formula; (2, 2) only a display text.
        griddoc::storedCell(doc, 1, 1) =
            griddoc::samples::formulaCell(griddoc::freshCell(doc, 1, 1));
        // A reference into doc: the lines below change the stored cell, not a copy.
        griddoc::Cell &shown = griddoc::storedCell(doc, 2, 2);
        shown = griddoc::samples::formulaCell(griddoc::freshCell(doc, 2, 2));
        // With no value of its own the cell can only show its display text, so a "3" in the grid
        // proves where it came from.
        shown.valueKind = 0;
        shown.number = 0;
        shown.displayText = "3";
        // An ASSERT failing in SetUp keeps the test body from running without its file.
        ASSERT_TRUE(
            folder.writeFile(QStringLiteral("formula.dda"), bytesOf(griddoc::writeDocument(doc))));
    }

    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    ScopedDialogs scope{dialogs};
    griddoc::Document doc;
};

TEST_F(FormulaCells, ShownAsStoredAndKeptThroughSaves)
{
    Grid grid;
    ASSERT_EQ(grid.GridOpenFile(QStringLiteral("formula.dda"), QString()), 1);
    // An empty list means the open raised no dialog at all.
    EXPECT_TRUE(dialogs.calls().isEmpty());
    EXPECT_EQ(grid.CellGetValue(1, 1), QStringLiteral("14"));
    EXPECT_EQ(grid.CellGetValue(2, 2), QStringLiteral("3"));
    grid.resize(300, 200);
    grid.show();
    // Lets the pending paint run before the save, so a paint that altered a formula cell would
    // show up in the saved file.
    QApplication::processEvents();

    ASSERT_EQ(grid.GridSaveFile(QStringLiteral("copy.dda"), QString()), 1);
    const griddoc::Document saved = documentOf(folder.readFile(QStringLiteral("copy.dda")));
    EXPECT_EQ(saved.cells.at({1, 1}).kind, griddoc::CellKind::Formula);
    EXPECT_EQ(saved.cells.at({1, 1}).tokens, doc.cells.at({1, 1}).tokens);
    EXPECT_EQ(saved.cells.at({1, 1}).number, 14);
    EXPECT_EQ(saved.cells.at({2, 2}).kind, griddoc::CellKind::Formula);
    EXPECT_EQ(saved.cells.at({2, 2}).text, "") << "the display text is not made a value";
    EXPECT_EQ(saved.cells.at({2, 2}).displayText, "3");
    // The positions are compared in this order, row before column.
    EXPECT_EQ(saved.formulaCells, (std::vector<griddoc::CellPosition>{{1, 1}, {2, 2}}));

    // Opening and saving again writes the same bytes.
    Grid reopened;
    ASSERT_EQ(reopened.GridOpenFile(QStringLiteral("copy.dda"), QString()), 1);
    ASSERT_EQ(reopened.GridSaveFile(QStringLiteral("again.dda"), QString()), 1);
    // The comparison is with copy.dda, the grid's own first save, not with the fixture's
    // formula.dda.
    EXPECT_EQ(folder.readFile(QStringLiteral("again.dda")),
              folder.readFile(QStringLiteral("copy.dda")));

    // A value put into the cell replaces the formula.
    reopened.CellSetValue(1, 1, QStringLiteral("手写"));
    ASSERT_EQ(reopened.GridSaveFile(QStringLiteral("changed.dda"), QString()), 1);
    const griddoc::Document changed = documentOf(folder.readFile(QStringLiteral("changed.dda")));
    EXPECT_EQ(changed.cells.at({1, 1}).kind, griddoc::CellKind::Ordinary);
    EXPECT_TRUE(changed.cells.at({1, 1}).tokens.empty());
    // Overwriting (1, 1) must leave the other formula alone.
    EXPECT_EQ(changed.cells.at({2, 2}).kind, griddoc::CellKind::Formula);
}

} // namespace
