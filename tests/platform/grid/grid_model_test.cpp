/*
 * Checks the grid's cell model by writing cells, merging, resizing and removing rows, then reading
 * the cells back. Most tests start from gridOf, which returns an empty model of a given size, and
 * many run a table of cases over it. Rows and columns count from 0, and both corners of a merge
 * belong to it. Blocks come back as QRect with the column as x and the row as y, so a cell at row
 * 0, column 1 is QRect(1, 0, 1, 1). The conversion between Windows colours and QRgb is tested here
 * too.
 */
#include "grid/grid_model.h"
#include "grid/win_color.h"

#include "qt_print.h"

#include <gtest/gtest.h>

using namespace mireva;

namespace {

GridModel gridOf(int rows, int cols)
{
    GridModel model;
    model.setColumnCount(cols);
    model.setRowCount(rows);
    return model;
}

} // namespace

TEST(GridModel, ReadsOutsideTheGridGiveEmptyAndZero)
{
    GridModel model = gridOf(3, 2);
    model.setText(1, 1, u"x");
    model.setNumber(2, 0, 5);
    // Valid rows are 0 to 2 and valid columns 0 to 1. The cases step just over each edge, over a
    // corner, and far away.
    const struct {
        int row, col;
    } outside[] = {{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {3, 2}, {100000, 100000}};
    for (const auto &c : outside) {
        EXPECT_EQ(model.text(c.row, c.col), QString()) << c.row << "," << c.col;
        EXPECT_EQ(model.number(c.row, c.col), 0) << c.row << "," << c.col;
        EXPECT_EQ(model.displayText(c.row, c.col), QString());
        // Outside the grid the block is empty, while an unmerged cell inside gives a block of its
        // own size, one by one.
        EXPECT_TRUE(model.mergedBlock(c.row, c.col).isEmpty());
        // This also holds for the cases in row 0, because no row data was set.
        EXPECT_FALSE(model.rowData(c.row).isValid());
    }
    // Writes outside do nothing and touch no other cell.
    model.setText(3, 0, u"lost");
    model.setNumber(0, 2, 9);
    // A merge that lies wholly outside is dropped and does not make the grid grow.
    model.mergeCells(5, 5, 6, 6);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.text(1, 1), "x");
    EXPECT_EQ(model.number(2, 0), 5);
    EXPECT_EQ(model.text(0, 0), QString());
}

TEST(GridModel, RowsThatComeBackAreClean)
{
    GridModel model = gridOf(4, 3);
    model.setText(2, 0, u"old");
    model.setNumber(3, 1, 7.5);
    model.setFormat(3, 1, TextFormat::numeric(2));
    model.setTextColor(3, 1, rgbFromWindowsColor(0x0000FF));
    model.setBackground(2, 2, qRgb(1, 2, 3));
    // This block lies wholly in the rows that are cut, the next one only partly.
    model.mergeCells(2, 0, 3, 0);
    model.mergeCells(0, 1, 1, 2); // crosses the cut below
    model.setRowData(3, 42);
    model.setRowHeight(3, 50);
    model.setText(1, 0, u"kept");

    // Only row 0 survives. Growing to 5 brings back rows 1 to 3 and adds row 4, which never
    // existed; all four must look the same.
    model.setRowCount(1);
    model.setRowCount(5);

    for (int r = 1; r < 5; ++r) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(model.kind(r, c), GridModel::CellKind::Empty) << r << "," << c;
            EXPECT_EQ(model.format(r, c), TextFormat{});
            EXPECT_EQ(model.style(r, c), CellStyle{});
            EXPECT_FALSE(model.isMerged(r, c));
        }
        EXPECT_FALSE(model.rowData(r).isValid());
        // The height of 50 given to row 3 must not come back with the row.
        EXPECT_EQ(model.rowHeights().size(r), model.rowHeights().defaultSize());
    }
    // The block that reached into the removed rows is gone from row 0 too.
    EXPECT_FALSE(model.isMerged(0, 1));
    // The cell stands alone again: column 1, row 0, one by one.
    EXPECT_EQ(model.mergedBlock(0, 1), QRect(1, 0, 1, 1));
}

TEST(GridModel, ShrinkKeepsTheRowsAboveTheCut)
{
    GridModel model = gridOf(6, 2);
    for (int r = 0; r < 6; ++r)
        model.setText(r, 0, QString::number(r * 111));
    // Lies above the cut, so unlike a block reaching into removed rows it has to stay.
    model.mergeCells(0, 0, 0, 1);
    model.setRowCount(3);
    // Row 2 is the last one kept; its text is 2 * 111.
    EXPECT_EQ(model.text(2, 0), "222");
    EXPECT_EQ(model.mergedBlock(0, 1), QRect(0, 0, 2, 1));
}

TEST(GridModel, ChainedMergesExtendOneBlock)
{
    GridModel model = gridOf(8, 4);
    // The sales list merges each row with the one above while the sales number repeats.
    model.mergeCells(1, 1, 2, 1);
    // Shares row 2 with the block before, so rows 1..2 and 2..3 become 1..3, and the next call
    // makes it 1..4.
    model.mergeCells(2, 1, 3, 1);
    model.mergeCells(3, 1, 4, 1);
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(model.mergedBlock(r, 1), QRect(QPoint(1, 1), QPoint(1, 4))) << r;
    EXPECT_FALSE(model.isMerged(5, 1));
    EXPECT_FALSE(model.isMerged(1, 2));

    // A rectangle that touches two blocks joins them and everything between.
    model.mergeCells(6, 1, 7, 1);
    // The rectangle overlaps the block of rows 1..4 and that of rows 6..7. The result is the
    // rectangle around all three, rows 1..7 and columns 1..2, so cell (1, 2) joins although no
    // merge named it.
    model.mergeCells(4, 1, 6, 2);
    const QRect joined(QPoint(1, 1), QPoint(2, 7));
    for (int r = 1; r <= 7; ++r) {
        EXPECT_EQ(model.mergedBlock(r, 1), joined) << r;
        EXPECT_EQ(model.mergedBlock(r, 2), joined) << r;
    }
    // Merging inside a block changes nothing.
    model.mergeCells(2, 1, 3, 2);
    EXPECT_EQ(model.mergedBlock(5, 2), joined);
}

TEST(GridModel, CellsKeepTheirOwnValuesUnderAMerge)
{
    GridModel model = gridOf(3, 1);
    model.setText(0, 0, u"top");
    model.setNumber(1, 0, 12.5);
    model.mergeCells(0, 0, 1, 0);
    EXPECT_EQ(model.text(0, 0), "top");
    EXPECT_EQ(model.number(1, 0), 12.5);
    // The covered cell keeps its number, and without a format it reads as plain text.
    EXPECT_EQ(model.text(1, 0), "12.5");
    // The covered cell finds the block's first cell through topLeft.
    EXPECT_EQ(model.mergedBlock(1, 0).topLeft(), QPoint(0, 0));
}

TEST(GridModel, RemovingARowMovesCellsAndBlocksUp)
{
    GridModel model = gridOf(6, 2);
    for (int r = 0; r < 6; ++r)
        model.setText(r, 0, QString::number(r));
    model.setRowData(4, QStringLiteral("lot 4"));
    model.mergeCells(1, 1, 3, 1); // shrinks to rows 1..2
    model.mergeCells(4, 0, 5, 0); // moves to rows 3..4
    // Row 2 lies inside the first block and above the second, so one loses a row and the other
    // only moves. Old row 3 is now row 2, and the row data set on row 4 is found on row 3.
    model.removeRow(2);
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(model.text(2, 0), "3");
    EXPECT_EQ(model.rowData(3), QStringLiteral("lot 4"));
    EXPECT_EQ(model.mergedBlock(1, 1), QRect(QPoint(1, 1), QPoint(1, 2)));
    EXPECT_EQ(model.mergedBlock(4, 0), QRect(QPoint(0, 3), QPoint(0, 4)));

    // A two-row block losing a row is no block any more.
    model.removeRow(1);
    EXPECT_FALSE(model.isMerged(1, 1));
}

TEST(GridModel, NumbersShowThroughTheirFormat)
{
    // 2.675 has no exact binary form and is stored slightly lower, yet must show as 2.68. -0.001
    // rounds to zero and loses its minus sign. With false as the third field of the format, -3
    // shows as 3.0. Without a format 1e15 is written out in digits, not with an exponent.
    const struct {
        double value;
        TextFormat format;
        const char *text;
    } cases[] = {
        {1234.5, TextFormat::numeric(2), "1234.50"},
        {-3, TextFormat::numeric(2), "-3.00"},
        {2.675, TextFormat::numeric(2), "2.68"},
        {0.1 + 0.2, TextFormat::numeric(2), "0.30"},
        {-0.001, TextFormat::numeric(2), "0.00"},
        {-3, {TextFormat::DataType::Numeric, 1, false}, "3.0"},
        {1234.5, TextFormat{}, "1234.5"},
        {1e15, TextFormat{}, "1000000000000000"},
    };
    GridModel model = gridOf(1, 1);
    // With zeros drawn nothing is hidden, so text and displayText have to agree in every case.
    model.setDrawNumberZero(true);
    for (const auto &c : cases) {
        model.setNumber(0, 0, c.value);
        model.setFormat(0, 0, c.format);
        EXPECT_EQ(model.text(0, 0), QString::fromUtf8(c.text)) << c.value;
        EXPECT_EQ(model.displayText(0, 0), QString::fromUtf8(c.text)) << c.value;
        // The format rounds only the text; the number reads back as it was set.
        EXPECT_EQ(model.number(0, 0), c.value);
    }
}

TEST(GridModel, DrawNumberZeroHidesOnlyZeroNumbers)
{
    // A number hides when it is as good as zero, not when its text looks like zero: 0.00000001 is
    // hidden, but 0.004 shows as 0.00. With drawZero set, a real 0 shows as well.
    const struct {
        bool drawZero;
        bool isNumber;
        double number;
        const char *text;
        const char *shown;
    } cases[] = {
        {false, true, 0, "", ""},
        {false, true, 0.00000001, "", ""},
        {false, true, 0.004, "", "0.00"},
        {true, true, 0, "", "0.00"},
        {false, true, -2, "", "-2.00"},
        // Totals are texts: a "0" written as text always shows.
        {false, false, 0, "0", "0"},
        {false, false, 0,
         "\xef\xbf\xa5"
         "0.00",
         "\xef\xbf\xa5"
         "0.00"},
    };
    GridModel model = gridOf(1, 1);
    for (const auto &c : cases) {
        // One cell serves all cases, so each write also has to replace the text or number left by
        // the case before.
        model.setDrawNumberZero(c.drawZero);
        if (c.isNumber)
            model.setNumber(0, 0, c.number);
        else
            model.setText(0, 0, QString::fromUtf8(c.text));
        model.setFormat(0, 0, TextFormat::numeric(2));
        EXPECT_EQ(model.displayText(0, 0), QString::fromUtf8(c.shown))
            << c.drawZero << " " << c.number << " " << c.text;
    }
}

TEST(GridModel, TotalsRowTextsStayTexts)
{
    GridModel model = gridOf(4, 10);
    model.setText(3, 1, QStringLiteral("合计："));
    model.setText(3, 7, QStringLiteral("12"));
    model.setText(3, 8, QStringLiteral("￥1234.50"));
    // A numeric format on a text cell must neither reformat the text nor turn it into a number.
    model.setFormat(3, 8, TextFormat::numeric(2));
    EXPECT_EQ(model.displayText(3, 1), QStringLiteral("合计："));
    EXPECT_EQ(model.displayText(3, 8), QStringLiteral("￥1234.50"));
    EXPECT_EQ(model.text(3, 7), "12");
    // Values read back as numbers go through the platform's text conversion.
    EXPECT_EQ(model.number(3, 7), 12);
    // The text starts with a currency sign, which the conversion does not read as part of a
    // number, so the result is 0.
    EXPECT_EQ(model.number(3, 8), 0);
    EXPECT_EQ(model.kind(3, 8), GridModel::CellKind::Text);
}

TEST(GridModel, OverwrittenTextsSurviveCompaction)
{
    // Refill after refill of texts that grow and shrink; every cell must read back its last text.
    GridModel model = gridOf(500, 3);
    for (int pass = 0; pass < 6; ++pass) {
        // Every second pass cuts the grid to 10 rows first, so the texts of 490 rows are given up
        // at once and the rows are filled again.
        if (pass % 2 == 1) {
            model.setRowCount(10);
            model.setRowCount(500);
        }
        for (int r = 0; r < 500; ++r) {
            for (int c = 0; c < 3; ++c) {
                // One to seven letters and then a number. Row 6 has 7 letters in pass 0 and (7 %
                // 7) + 1 = 1 in pass 1, so texts both grow and shrink in place.
                const QString text = QString(((r + pass) % 7) + 1, QChar(u'a' + c)) +
                                     QString::number(pass * 1000 + r);
                model.setText(r, c, text);
            }
        }
    }
    for (int r = 0; r < 500; ++r) {
        for (int c = 0; c < 3; ++c) {
            // The last pass is 5: row 0, column 0 must hold six letters a and then 5000.
            const QString expected =
                QString(((r + 5) % 7) + 1, QChar(u'a' + c)) + QString::number(5000 + r);
            // ASSERT ends the test at the first wrong cell instead of reporting up to 1500 of
            // them.
            ASSERT_EQ(model.text(r, c), expected) << r << "," << c;
        }
    }
}

TEST(GridModel, ColumnCountChangesKeepTheRemainingCells)
{
    GridModel model = gridOf(3, 4);
    model.setText(2, 1, u"b");
    model.setNumber(2, 3, 4);
    model.mergeCells(0, 2, 0, 3);
    model.setColumnCount(2);
    EXPECT_EQ(model.text(2, 1), "b");
    // Column 2 is outside the grid now, and the block that lay in the cut columns is gone.
    EXPECT_FALSE(model.isMerged(0, 2));
    model.setColumnCount(4);
    // The 4 stored in column 3 before the cut must not reappear.
    EXPECT_EQ(model.kind(2, 3), GridModel::CellKind::Empty);
    EXPECT_EQ(model.text(2, 1), "b");
}

TEST(GridModel, StylesAreSharedAndIndependentPerCell)
{
    GridModel model = gridOf(2, 2);
    model.setTextColor(0, 0, qRgb(255, 0, 0));
    model.setTextColor(0, 1, qRgb(255, 0, 0));
    // Both cells of row 0 have the same text colour at this point; the background given to one
    // must not reach the other.
    model.setBackground(0, 1, qRgb(0, 0, 255));
    model.setFont(1, 0, QFont(QStringLiteral("Serif"), 15));
    model.setAlignment(1, 1, Qt::AlignCenter);
    model.setBorders(1, 1, BorderLeft | BorderBottom);
    EXPECT_EQ(model.style(0, 0).textColor, qRgb(255, 0, 0));
    EXPECT_FALSE(model.style(0, 0).background.has_value());
    EXPECT_EQ(model.style(0, 1).background, qRgb(0, 0, 255));
    // Stops here on a null pointer, which the next line would dereference.
    ASSERT_NE(model.cellFont(1, 0), nullptr);
    EXPECT_EQ(model.cellFont(1, 0)->pointSize(), 15);
    // Null means that the cell has no font of its own.
    EXPECT_EQ(model.cellFont(0, 0), nullptr);
    EXPECT_EQ(Qt::Alignment(model.style(1, 1).alignment), Qt::AlignCenter);
    EXPECT_EQ(model.style(1, 1).borders, BorderLeft | BorderBottom);
}

// Text colours given cell after cell, more pairs of look and colour than a fill repeats, and
// again after the grid is cleared: each cell keeps its own look with its own colour.
TEST(GridModel, TextColoursKeepEachCellsLook)
{
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 128, 0), qRgb(1, 2, 3),
                            qRgb(9, 9, 9)};
    GridModel model = gridOf(4, 6);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The cells of a row share a look, each takes another colour, then another again.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 6; ++c) {
                // The row number serves as the border bits, which gives each of the 4 rows a look
                // of its own.
                model.setBorders(r, c, quint8(r));
                // This colour is only a step on the way; the next line's must win. In round 0,
                // cell (1, 2) first takes colours[3] and ends with colours[2].
                model.setTextColor(r, c, colours[(r + c + round) % 5]);
                model.setTextColor(r, c, colours[(r * c + round) % 5]);
            }
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 6; ++c) {
                EXPECT_EQ(model.style(r, c).textColor, colours[(r * c + round) % 5]) << r << c;
                EXPECT_EQ(model.style(r, c).borders, r) << r << c;
            }
        // Round 1 shifts the colours by one, so a look remembered from before the clear would give
        // a wrong colour.
        model.clear();
        model.setRowCount(4);
        model.setColumnCount(6);
    }
}

TEST(WindowsColor, RedIsTheLowestByte)
{
    // 0x123456 has a different value in each byte: 0x56 is red, 0x34 green and 0x12 blue, so any
    // swap of bytes shows.
    const struct {
        quint32 windows;
        QRgb rgb;
    } cases[] = {
        {0x0000FF, qRgb(255, 0, 0)},   // red
        {0xFF0000, qRgb(0, 0, 255)},   // blue
        {0x008080, qRgb(128, 128, 0)}, // olive
        {0xFFFFFF, qRgb(255, 255, 255)}, {0x123456, qRgb(0x56, 0x34, 0x12)},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(rgbFromWindowsColor(c.windows), c.rgb) << std::hex << c.windows;
        // qRgb sets the alpha byte to 255; the way back has to leave the highest byte 0.
        EXPECT_EQ(windowsColorFromRgb(c.rgb), c.windows) << std::hex << c.windows;
    }
}

// A column's widest shown text, measured as one unit per character, three in a font of its own.
TEST(GridModel, WidestShownTextMeasuresWhatEachCellShows)
{
    // The font is null for a cell without its own, so the factor tells which font the model
    // passed.
    const GridModel::MeasureText measure = [](const QString &text, const QFont *font) {
        return int(text.size()) * (font ? 3 : 1);
    };
    QFont bold;
    bold.setBold(true);
    // Each fill gets a fresh grid of 3 rows and 2 columns, and column 0 is measured.
    const struct {
        const char *name;
        std::function<void(GridModel &)> fill;
        int widest;
    } cases[] = {
        {"texts",
         [](GridModel &m) {
             m.setText(0, 0, u"ab");
             m.setText(1, 0, u"abcd");
             m.setText(2, 0, u"ab");
         },
         4},
        {"one number in two formats",
         [](GridModel &m) {
             // The same number shows as 1.5 and as 1.50; the longer form counts, so one measure
             // per number would not do.
             m.setNumber(0, 0, 1.5);
             m.setNumber(1, 0, 1.5);
             m.setFormat(1, 0, TextFormat::numeric(2));
         },
         4},
        {"one text in two fonts",
         [&](GridModel &m) {
             // Equal texts still need measuring per font: 3 units in the grid's font, 9 in the
             // cell's own.
             m.setText(0, 0, u"abc");
             m.setText(1, 0, u"abc");
             m.setFont(1, 0, bold);
         },
         9},
        {"a hidden zero",
         [](GridModel &m) {
             // The hidden zero takes no width, which leaves the x with 1.
             m.setNumber(0, 0, 0);
             m.setFormat(0, 0, TextFormat::numeric(2));
             m.setText(1, 0, u"x");
         },
         1},
        {"a drawn zero",
         [](GridModel &m) {
             m.setDrawNumberZero(true);
             m.setNumber(0, 0, 0);
             m.setFormat(0, 0, TextFormat::numeric(2));
             m.setText(1, 0, u"x");
         },
         4},
        {"merged blocks",
         [](GridModel &m) {
             // A block over two columns does not count for column 0. A block within the column
             // counts with its top cell, "top", and the longer text it covers is left out.
             m.setText(0, 0, u"across two columns");
             m.mergeCells(0, 0, 0, 1);
             m.setText(1, 0, u"top");
             m.setText(2, 0, u"under the top");
             m.mergeCells(1, 0, 2, 0);
         },
         3},
        {"the text of a block again in a cell of its own",
         [](GridModel &m) {
             // The first copy sits in a block over two columns and is skipped. That must not mark
             // the shared text as done, since the second cell shows its 10 characters alone.
             GridModel::RowWriter first = m.rowWriter(0);
             first.setText(0, u"across two");
             m.mergeCells(0, 0, 0, 1);
             GridModel::RowWriter second = m.rowWriter(1);
             second.setText(0, u"across two"); // shared with the row above
         },
         10},
        {"texts written over",
         [](GridModel &m) {
             // Both cells first share a text of 7 characters. After the overwrites only the new
             // ones count, with 1 and 3.
             GridModel::RowWriter first = m.rowWriter(0);
             first.setText(0, u"一段较长的文本");
             GridModel::RowWriter second = m.rowWriter(1);
             second.setText(0, u"一段较长的文本"); // shared with the row above
             m.setText(0, 0, u"短");
             m.setText(1, 0, u"短文本");
         },
         3},
        {"nothing shown", [](GridModel &) {}, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        GridModel model = gridOf(3, 2);
        c.fill(model);
        EXPECT_EQ(model.widestShownText(0, measure), c.widest);
    }
    // Column 2 is just past the last one; it gives -1, the same as a column that shows nothing.
    EXPECT_EQ(gridOf(3, 2).widestShownText(2, measure), -1);
}
