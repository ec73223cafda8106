/*
 * Checks what a cell shows when its content is wider than its column: a number is replaced as a
 * whole by a marker, since cut digits would read as another number, while other text is returned
 * unchanged for clipping. The first test calls the fitting function directly with measured widths.
 * The others go through a shown grid, where column widths, merged cells and tooltips come into
 * play.
 */
#include "grid/cell_fit.h"
#include "grid/grid.h"

#include "qt_print.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace mireva;

TEST(FitCellText, NumbersWiderThanTheirWidthShowHashesOthersStayWhole)
{
    const QFontMetrics metrics(QApplication::font());
    const QString number = QStringLiteral("9999999999.00");
    // Widths are measured in the font in use, so the cases one pixel apart don't depend on a
    // particular font.
    const int exact = metrics.horizontalAdvance(number);
    struct Case {
        const char *name;
        QString text;
        // False doesn't settle the matter: a text made only of digits, with or without a sign,
        // decimals or ￥, still gets the hashes, while "12.00 元" does not.
        bool isNumber;
        int width;
        QString shown;
    } cases[] = {
        {"number that fits exactly", number, true, exact, number},
        {"number one pixel too wide", number, true, exact - 1, kNumberTooWide},
        {"number in a hidden column", number, true, 0, kNumberTooWide},
        {"negative number too wide", QStringLiteral("-12345.00"), true,
         metrics.horizontalAdvance(QStringLiteral("12345.00")), kNumberTooWide},
        {"text too wide is clipped, not replaced", QStringLiteral("很长的商品名称"), false, 5,
         QStringLiteral("很长的商品名称")},
        {"empty number cell", QString(), true, 0, QString()},
        // Totals rows hold their sums as texts: their digits are never cut either.
        {"sum text too wide", QStringLiteral("1000000046.00"), false, exact - 10, kNumberTooWide},
        {"money sum text too wide", QStringLiteral("￥-1000000046.00"), false, exact - 10,
         kNumberTooWide},
        {"whole sum text too wide", QStringLiteral("1000000046"), false, 10, kNumberTooWide},
        {"sum text that fits", QStringLiteral("￥12.00"), false, exact, QStringLiteral("￥12.00")},
        {"text with digits and words is clipped", QStringLiteral("12.00 元"), false, 5,
         QStringLiteral("12.00 元")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fitCellText(c.text, c.isNumber, c.width, metrics), c.shown);
    }
}

namespace {

class CellFitGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.resize(400, 200);
        grid.ColumnSetCount(3);
        grid.RowSetCount(3);
        grid.CellSetValueEx(1, 1, 9999999999.0);
        grid.CellSetTextFormat(1, 1, TextFormat::numeric(2));
        // Starts with the same digits as the number cell, but the words after them make it plain
        // text.
        grid.CellSetValue(1, 2, QStringLiteral("9999999999.00 一段很长的备注文字"));
        grid.ColumnSetWidth(1, 40);
        grid.ColumnSetWidth(2, 40);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }

    // The tooltip the grid shows for the centre of a cell.
    QString toolTipAt(int row, int col)
    {
        const QPoint pos = grid.cellRect(row, col).center();
        QHelpEvent help(QEvent::ToolTip, pos, grid.viewport()->mapToGlobal(pos));
        // sendEvent() returns only after the grid has handled the event, so the tooltip can be
        // read on the next line.
        QApplication::sendEvent(grid.viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    Grid grid;
};

} // namespace

TEST_F(CellFitGrid, NarrowNumberShowsHashesWithItsFullTextAsTooltip)
{
    EXPECT_EQ(grid.CellGetValue(1, 1), QStringLiteral("9999999999.00"));
    EXPECT_EQ(grid.CellGetShownText(1, 1), kNumberTooWide);
    EXPECT_EQ(toolTipAt(1, 1), QStringLiteral("9999999999.00"));

    // A text cell is clipped, never replaced, unless it is a number in full (a totals row).
    EXPECT_EQ(grid.CellGetShownText(1, 2), grid.CellGetValue(1, 2));
    // Stored as a text, unlike the double in cell (1, 1), yet it must be treated alike.
    grid.CellSetValue(2, 1, QStringLiteral("1000000046.00"));
    EXPECT_EQ(grid.CellGetShownText(2, 1), kNumberTooWide);
    EXPECT_EQ(toolTipAt(2, 1), QStringLiteral("1000000046.00"));

    // The shown text follows the current width, so widening the column brings the digits back
    // without setting the value again.
    grid.ColumnSetWidth(1, 300);
    EXPECT_EQ(grid.CellGetShownText(1, 1), QStringLiteral("9999999999.00"));
}

TEST_F(CellFitGrid, MergedBlockFitsInTheWidthOfAllItsColumns)
{
    grid.CellSetValue(1, 2, QString());
    grid.GridMergeCells(1, 1, 1, 2);
    const int both = QFontMetrics(grid.font()).horizontalAdvance(QStringLiteral("9999999999.00"));
    // Each column takes a little over half the text: if it measures 91 pixels, each gets 45 + 4 =
    // 49, too narrow alone but 98 together.
    grid.ColumnSetWidth(1, both / 2 + 4);
    grid.ColumnSetWidth(2, both / 2 + 4);
    EXPECT_EQ(grid.CellGetShownText(1, 1), QStringLiteral("9999999999.00"));
    // A cell covered by the merge answers with the text of the block's first cell.
    EXPECT_EQ(grid.CellGetShownText(1, 2), QStringLiteral("9999999999.00"));
    // Hiding the second column leaves the block only the first one's width, about half of what the
    // number needs.
    grid.ColumnSetWidth(2, 0);
    EXPECT_EQ(grid.CellGetShownText(1, 2), kNumberTooWide);
}
