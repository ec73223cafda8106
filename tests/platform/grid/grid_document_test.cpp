// Opening and saving grid documents: damaged files give the format message once and leave a
// usable grid; a saved grid opens again with the same layout and cells.
#include "grid/grid.h"
#include "grid_templates.h"
#include "griddoc/print_setup.h"
#include "qt_print.h"
#include "temp_program_folder.h"
#include "ui/scripted_dialogs.h"

#include <QApplication>
#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace mireva;

namespace {

const QString kSourceFolder = QStringLiteral(MIREVA_TEMPLATE_SOURCE_DIR);
// The whole message text; the tests compare the list of shown messages with exactly this one
// entry.
const QString kFormatError = QStringLiteral("文件格式不正确");
// Where the stock template is cut to get an intact header with nothing, or one wrong byte, after
// it.
constexpr int kHeaderBytes = 71;

// The templates are written anew into a temporary folder for each test, so a test may add or
// damage files there without touching the source folder.
class GridDocument : public ::testing::Test {
protected:
    void SetUp() override
    {
        templates::writeTemplates(kSourceFolder, folder.path());
        stock = folder.readFile(QStringLiteral("kuchun.dda"));
        // A shorter template would make the "header only" cut the whole file, and the damaged
        // cases would no longer test what they say.
        ASSERT_GT(stock.size(), kHeaderBytes);
    }

    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    ScopedDialogs scope{dialogs};
    QByteArray stock; // the product list's template
};

// What the main window does with a grid whose template could not be read.
void expectUsable(Grid &grid)
{
    // An open that fails must not leave redrawing switched off.
    EXPECT_TRUE(grid.GridGetRedraw());
    // Column 4 is written below, but a failed open may leave 0 or 3 columns. The count is raised
    // to at least 7 and a wider grid is not cut.
    grid.ColumnSetCount(std::max(grid.ColumnGetCount(), 7));
    grid.RowSetCount(3);
    grid.CellSetValue(0, 0, QStringLiteral("编码"));
    grid.CellSetValueEx(1, 4, 2.5);
    EXPECT_EQ(grid.CellGetValue(0, 0), QStringLiteral("编码"));
    EXPECT_EQ(grid.CellGetValueEx(1, 4), 2.5);
    grid.resize(300, 200);
    grid.show();
    // Runs the paint events now, so a grid left in a bad state fails inside this case and not
    // later.
    QApplication::processEvents();
    grid.hide();
}

TEST_F(GridDocument, DamagedFileShowsTheMessageOnceAndLeavesTheGridUsable)
{
    QByteArray garbage(300, '\0');
    // The fixed seed gives the same bytes on every run.
    QRandomGenerator random(7);
    for (char &byte : garbage)
        byte = char(random.bounded(256));
    // Sets the first byte by hand, so the case doesn't rest on what the generator happened to
    // give.
    garbage[0] = 'X';
    QByteArray noNul = stock;
    noNul[4] = ' ';
    // The header stays whole and one stray byte follows it; the open is expected to return that
    // byte's value, 7.
    const QByteArray badTag = stock.left(kHeaderBytes) + QByteArray(1, '\x07');

    // A file that is absent or too short gives -1, one with a wrong start gives -2. When the open
    // fails before a whole header is read, the old 3 columns stay. Once the header has been read
    // the old content is gone: the header alone leaves 0 columns, while half the file already
    // brings the template's 7.
    const struct {
        const char *what;
        std::optional<QByteArray> bytes; // none: no file
        int result;
        int columnsAfter; // -1: as before the open
    } cases[] = {
        {"missing file", std::nullopt, -1, -1},
        {"empty file", QByteArray(), -1, -1},
        {"cut inside the header", stock.left(40), -1, -1},
        {"header only", stock.left(kHeaderBytes), -1, 0},
        {"cut in the middle", stock.left(stock.size() / 2), -1, 7},
        {"last byte missing", stock.left(stock.size() - 1), -1, 7},
        {"not a document", garbage, -2, -1},
        {"magic without its NUL", noNul, -2, -1},
        {"unknown tag after the header", badTag, 7, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the file of the case before, so the missing-file case holds wherever it stands
        // in the table.
        QFile::remove(folder.filePath(QStringLiteral("damaged.dda")));
        if (c.bytes) {
            ASSERT_TRUE(folder.writeFile(QStringLiteral("damaged.dda"), *c.bytes));
        }
        // The recorder is shared by all cases; without this the message of one case would count in
        // the next.
        dialogs.clear();
        Grid grid;
        grid.ColumnSetCount(3);
        grid.RowSetCount(2);
        grid.CellSetValue(0, 0, QStringLiteral("x"));

        EXPECT_EQ(grid.GridOpenFile(QStringLiteral("damaged.dda"), QString()), c.result);
        // Comparing the whole list also fails on a second copy of the message.
        EXPECT_EQ(dialogs.messages(), QStringList{kFormatError});
        if (c.columnsAfter < 0) {
            EXPECT_EQ(grid.ColumnGetCount(), 3);
            EXPECT_EQ(grid.CellGetValue(0, 0), QStringLiteral("x"));
        } else {
            EXPECT_EQ(grid.ColumnGetCount(), c.columnsAfter);
        }
        expectUsable(grid);
        // Checked again after the grid was filled and painted: using it must not bring the message
        // back.
        EXPECT_EQ(dialogs.messages().size(), 1);
    }
}

TEST_F(GridDocument, BareNamesAreThoseOfTheProgramFolder)
{
    Grid grid;
    EXPECT_EQ(grid.GridOpenFile(QStringLiteral("kuchun.dda"), QString()), 1);
    EXPECT_EQ(grid.ColumnGetCount(), 7);
    Grid byPath;
    // A full path is taken as it is. The two templates differ in width, 7 and 10 columns, so a
    // mix-up of files would show.
    EXPECT_EQ(byPath.GridOpenFile(folder.filePath(QStringLiteral("tongji.dda")), QString()), 1);
    EXPECT_EQ(byPath.ColumnGetCount(), 10);
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(GridDocument, PasswordOfTheDocumentMustMatch)
{
    Grid grid;
    ASSERT_EQ(grid.GridOpenFile(QStringLiteral("kuchun.dda"), QString()), 1);
    ASSERT_EQ(grid.GridSaveFile(QStringLiteral("locked.dda"), QStringLiteral("库存1")), 1);
    Grid reader;
    EXPECT_EQ(reader.GridOpenFile(QStringLiteral("locked.dda"), QStringLiteral("库存1")), 1);
    EXPECT_EQ(reader.ColumnGetCount(), 7);
    EXPECT_TRUE(dialogs.calls().isEmpty());
    // The same reader held 7 columns from the good open. A wrong password also returns -2, but
    // unlike a file with a wrong start it empties the grid.
    EXPECT_EQ(reader.GridOpenFile(QStringLiteral("locked.dda"), QString()), -2);
    EXPECT_EQ(reader.ColumnGetCount(), 0);
    EXPECT_EQ(dialogs.messages(), QStringList{kFormatError});
}

// Compares two grids through their models, cell by cell. A failed ASSERT on the counts leaves only
// this function, before the loops would read b with the bounds of a; the calling test goes on.
void expectSameGrid(const Grid &a, const Grid &b)
{
    const GridModel &ma = a.model();
    const GridModel &mb = b.model();
    ASSERT_EQ(mb.rowCount(), ma.rowCount());
    ASSERT_EQ(mb.columnCount(), ma.columnCount());
    EXPECT_EQ(mb.fixedRows(), ma.fixedRows());
    EXPECT_EQ(mb.fixedColumns(), ma.fixedColumns());
    EXPECT_EQ(b.font(), a.font());
    EXPECT_EQ(b.GridDefCellTextColor(), a.GridDefCellTextColor());
    EXPECT_EQ(b.GridDefCellBgColor(), a.GridDefCellBgColor());
    EXPECT_EQ(b.GridDefSelBgColor(), a.GridDefSelBgColor());
    EXPECT_EQ(mb.rowHeights().defaultSize(), ma.rowHeights().defaultSize());
    EXPECT_EQ(mb.columnWidths().defaultSize(), ma.columnWidths().defaultSize());
    EXPECT_TRUE(b.printSetup() == a.printSetup());
    for (int c = 0; c < ma.columnCount(); ++c)
        EXPECT_EQ(mb.columnWidths().size(c), ma.columnWidths().size(c)) << "column " << c;
    for (int r = 0; r < ma.rowCount(); ++r) {
        EXPECT_EQ(mb.rowHeights().size(r), ma.rowHeights().size(r)) << "row " << r;
        for (int c = 0; c < ma.columnCount(); ++c) {
            SCOPED_TRACE(testing::Message() << "cell " << r << ", " << c);
            EXPECT_EQ(mb.kind(r, c), ma.kind(r, c));
            EXPECT_EQ(mb.text(r, c), ma.text(r, c));
            EXPECT_EQ(mb.number(r, c), ma.number(r, c));
            EXPECT_TRUE(mb.format(r, c) == ma.format(r, c));
            const CellStyle sa = ma.style(r, c);
            const CellStyle sb = mb.style(r, c);
            EXPECT_EQ(sb.textColor, sa.textColor);
            EXPECT_EQ(sb.background, sa.background);
            EXPECT_EQ(sb.alignment, sa.alignment);
            EXPECT_EQ(sb.borders, sa.borders);
            const QFont *fa = ma.cellFont(r, c);
            const QFont *fb = mb.cellFont(r, c);
            // A null pointer means the cell has no font of its own, so the grid's font stands in
            // and the fonts actually used are compared.
            EXPECT_EQ(fb ? *fb : b.font(), fa ? *fa : a.font());
            EXPECT_EQ(mb.mergedBlock(r, c), ma.mergedBlock(r, c));
        }
    }
}

TEST_F(GridDocument, SavedGridOpensWithTheSameLayoutAndCells)
{
    Grid grid;
    ASSERT_EQ(grid.GridOpenFile(QStringLiteral("kuchun.dda"), QString()), 1);
    // The template has 2 rows; the cells written below need rows up to 4.
    grid.RowSetCount(5);
    grid.CellSetValue(1, 0, QStringLiteral("A001"));
    grid.CellSetValue(1, 1, QStringLiteral("螺丝刀"));
    grid.CellSetValueEx(1, 4, -3.5);
    // The format changes only what is shown: -3.5 reads as "-3.50" after reopening, which is
    // checked at the end.
    grid.CellSetTextFormat(1, 4, TextFormat::numeric(2));
    grid.CellSetValueEx(2, 5, 12.25);
    // Colours given to the grid have red in the lowest byte, so 0x0000FF is red.
    grid.CellSetTextColor(1, 6, 0x0000FF);
    grid.CellSetBgColor(2, 1, 0x00FFFF);
    grid.CellSetValue(2, 2, QStringLiteral("一"));
    grid.CellSetValue(3, 2, QStringLiteral("二"));
    grid.GridMergeCells(2, 2, 3, 3);
    grid.ColumnSetWidth(2, 33);
    // A width of 0 has to come back as 0 and not as the default width.
    grid.ColumnSetWidth(3, 0);
    grid.RowSetHeight(2, 30);
    QFont own(QStringLiteral("Noto Serif CJK SC"));
    own.setPixelSize(15);
    own.setItalic(true);
    // Font, alignment and borders are set on the model directly, each on a different cell of row
    // 4, so a mix-up between them would show.
    grid.model().setFont(4, 1, own);
    grid.model().setAlignment(4, 3, Qt::AlignRight | Qt::AlignBottom);
    grid.model().setBorders(4, 0, BorderLeft | BorderBottom);
    grid.GridSetFixedCols(1);
    grid.GridSetDefCellTextColor(0x112233);
    grid.printSetup().device.orientation = 2;
    grid.printSetup().printVirtualLines = 1;

    ASSERT_EQ(grid.GridSaveFile(QStringLiteral("copy.dda"), QString()), 1);
    Grid reopened;
    ASSERT_EQ(reopened.GridOpenFile(QStringLiteral("copy.dda"), QString()), 1);
    expectSameGrid(grid, reopened);
    EXPECT_EQ(reopened.CellGetValue(1, 4), QStringLiteral("-3.50"));
    EXPECT_TRUE(dialogs.calls().isEmpty());

    // Saving what was opened writes the same bytes again.
    ASSERT_EQ(reopened.GridSaveFile(QStringLiteral("again.dda"), QString()), 1);
    EXPECT_EQ(folder.readFile(QStringLiteral("again.dda")),
              folder.readFile(QStringLiteral("copy.dda")));
}

TEST_F(GridDocument, OpeningReplacesWhatTheGridHeld)
{
    Grid grid;
    grid.ColumnSetCount(20);
    grid.RowSetCount(9);
    grid.CellSetValue(5, 15, QStringLiteral("old"));
    grid.GridMergeCells(0, 0, 1, 1);
    grid.GridSetDrawNumZero(true);
    ASSERT_EQ(grid.GridOpenFile(QStringLiteral("kuchun.dda"), QString()), 1);
    EXPECT_EQ(grid.ColumnGetCount(), 7);
    EXPECT_EQ(grid.RowGetCount(), 2);
    EXPECT_FALSE(grid.model().isMerged(0, 0));
    // The open replaces size, cells and merges, but the setting for drawing zeros stays as the
    // program set it.
    EXPECT_TRUE(grid.GridGetDrawNumZero());
}

TEST_F(GridDocument, SaveIntoAMissingFolderFailsAndLeavesNoFile)
{
    Grid grid;
    ASSERT_EQ(grid.GridOpenFile(QStringLiteral("kuchun.dda"), QString()), 1);
    const QString path = folder.filePath(QStringLiteral("no such folder/copy.dda"));
    // A failed save only returns -1; no message is shown, unlike a failed open.
    EXPECT_EQ(grid.GridSaveFile(path, QString()), -1);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

} // namespace
