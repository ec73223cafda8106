/*
 * Drives a shown grid through its own calls and through simulated keys and clicks, then checks
 * focus, selection, signals, painting and column widths. Most tests start with build(), which
 * fills the grid, hides column 0, merges a block and waits until the window is exposed, because
 * clicks and paints need a visible widget. Focus is compared as a point with the column in x and
 * the row in y, while the grid's calls take the row first. Signal spies are created after the
 * setup whose signals should not count. The last test computes widths a second way, by laying out
 * every text, and expects the automatic sizing to agree exactly.
 */
#include "grid/grid.h"
#include "grid/plain_advances.h"

#include "qt_print.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QFontMetrics>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <variant>
#include <vector>

using namespace mireva;

namespace {

// Runs the event loop until the posted repaints have been drawn.
void settle()
{
    // Handling one event can post another, such as a layout change that asks for a repaint, so a
    // single pass may not be enough.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// A shown list of `rows` rows and 5 columns: caption row 0, column 0 hidden like an ID column,
// and column 1 of rows 2 to 4 merged like one sale over three lots.
class GridWidget : public ::testing::Test {
protected:
    // Needs at least five rows for the merged block to fit; tests that use the block ask for more
    // or for just that many.
    void build(int rows)
    {
        grid.resize(500, 300);
        grid.ColumnSetCount(5);
        grid.RowSetCount(rows);
        for (int c = 0; c < 5; ++c)
            grid.CellSetValue(0, c, QStringLiteral("列%1").arg(c));
        // Each text names its row and column, so a test can tell which row has moved: "4-2" is
        // still row 4, column 2 after a deletion.
        for (int r = 1; r < rows; ++r) {
            for (int c = 0; c < 5; ++c)
                grid.CellSetValue(r, c, QStringLiteral("%1-%2").arg(r).arg(c));
        }
        grid.ColumnSetWidth(0, 0);
        // The second merge overlaps the first in row 3, and the two join into one block over rows
        // 2 to 4 whose top-left cell is row 2, column 1.
        grid.GridMergeCells(2, 1, 3, 1);
        grid.GridMergeCells(3, 1, 4, 1);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        settle();
    }

    // Index 0 gives the row and 1 the column; they are swapped here to make x the column. No focus
    // gives (-1, -1).
    QPoint focus() const { return {grid.CellGetFocusJ(1), grid.CellGetFocusJ(0)}; }

    Grid grid;
};

} // namespace

TEST_F(GridWidget, FocusIsMinusOneUntilSetAndLeavesWithItsRow)
{
    build(6);
    EXPECT_EQ(grid.CellGetFocusJ(0), -1);
    EXPECT_EQ(grid.CellGetFocusJ(1), -1);
    QSignalSpy spy(&grid, &Grid::GridFocusChanged);
    grid.CellSetFocus(5, 3);
    EXPECT_EQ(focus(), QPoint(3, 5));
    // An index other than 0 and 1 has no meaning and gives -1 even while a cell has the focus.
    EXPECT_EQ(grid.CellGetFocusJ(2), -1);
    EXPECT_EQ(spy.count(), 0); // code moves report nothing
    // Five rows leave 0 to 4, so the focused row 5 is gone and the focus with it.
    grid.RowSetCount(5);
    EXPECT_EQ(focus(), QPoint(-1, -1));
    // Column 7 is outside the five columns; the call is ignored and the focus stays unset.
    grid.CellSetFocus(1, 7);
    EXPECT_EQ(focus(), QPoint(-1, -1));
}

// Each case sets a start cell, sends one key and compares the new focus. Hidden columns are
// skipped and covered cells lead to their block's top-left cell, so Home from row 3, column 2
// passes over column 0, meets the block in column 1 and ends in row 2.
TEST_F(GridWidget, KeysMoveTheFocusAndTellTheWindow)
{
    build(8);
    const struct {
        QPoint start; // x = column, y = row
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QPoint expected;
    } cases[] = {
        {{1, 1}, Qt::Key_Down, {}, {1, 2}},
        {{1, 2}, Qt::Key_Down, {}, {1, 5}}, // leaves the merged block by its bottom
        {{1, 5}, Qt::Key_Up, {}, {1, 2}},   // enters the block at its top-left cell
        {{2, 3}, Qt::Key_Left, {}, {1, 2}},
        {{1, 1}, Qt::Key_Up, {}, {1, 0}},
        {{1, 1}, Qt::Key_Left, {}, {1, 1}}, // column 0 is hidden
        {{4, 1}, Qt::Key_Right, {}, {4, 1}},
        {{4, 7}, Qt::Key_Down, {}, {4, 7}},
        {{2, 3}, Qt::Key_End, Qt::ControlModifier, {4, 7}},
        {{2, 3}, Qt::Key_Home, {}, {1, 2}}, // column 1 of row 3 is covered by the block
    };
    for (const auto &c : cases) {
        // The start is set before the spy exists, so the spy counts only what the key causes.
        grid.CellSetFocus(c.start.y(), c.start.x());
        QSignalSpy spy(&grid, &Grid::GridFocusChanged);
        QTest::keyClick(&grid, c.key, c.modifiers);
        EXPECT_EQ(focus(), c.expected) << c.start.y() << "," << c.start.x() << " key " << c.key;
        // A key that cannot move the focus, such as Right in the last column, must not report a
        // change.
        if (c.expected == c.start) {
            EXPECT_EQ(spy.count(), 0);
        } else {
            ASSERT_EQ(spy.count(), 1);
            EXPECT_EQ(spy.at(0).at(0).toInt(), c.expected.y());
            EXPECT_EQ(spy.at(0).at(1).toInt(), c.expected.x());
            // Moving by key selects the whole row, which is why column 4 is tested whatever column
            // has the focus.
            EXPECT_TRUE(grid.CellIsSelected(c.expected.y(), 4));
        }
    }
}

TEST_F(GridWidget, AKeyWithoutFocusFocusesTheFirstDataRow)
{
    build(5);
    QSignalSpy spy(&grid, &Grid::GridFocusChanged);
    // The first key only places the focus: it lands in row 1, below the caption, and in column 1,
    // the first visible one. Down does not go on to row 2.
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(focus(), QPoint(1, 1));
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(GridWidget, ClicksMoveTheFocusAndReportTheCell)
{
    build(8);
    QSignalSpy focusSpy(&grid, &Grid::GridFocusChanged);
    QSignalSpy leftSpy(&grid, &Grid::GridLClickUp);
    QSignalSpy rightSpy(&grid, &Grid::GridRClickUp);
    QSignalSpy doubleSpy(&grid, &Grid::GridDblClick);

    // cellRect is in viewport coordinates, so the clicks are sent to the viewport and not to the
    // grid.
    const QPoint at = grid.cellRect(6, 2).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(focus(), QPoint(2, 6));
    ASSERT_EQ(focusSpy.count(), 1);
    ASSERT_EQ(leftSpy.count(), 1);
    EXPECT_EQ(leftSpy.at(0).at(0).toInt(), 6);
    EXPECT_EQ(leftSpy.at(0).at(1).toInt(), 2);

    // The right button moves the focus first, so the menu's handler sees the clicked row.
    const QPoint right = grid.cellRect(5, 3).center();
    QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, right);
    EXPECT_EQ(focus(), QPoint(3, 5));
    ASSERT_EQ(rightSpy.count(), 1);
    EXPECT_EQ(rightSpy.at(0).at(0).toInt(), 5);
    // The third argument is the position on the screen, as a popup menu needs it.
    EXPECT_EQ(rightSpy.at(0).at(2).toPoint(), grid.viewport()->mapToGlobal(right));

    // A click on a covered cell of a block focuses the block's top-left cell.
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(4, 1).center());
    EXPECT_EQ(focus(), QPoint(1, 2));
    ASSERT_EQ(doubleSpy.count(), 1);
    EXPECT_EQ(doubleSpy.at(0).at(0).toInt(), 2);

    // Below the last row: nothing under the mouse, the focus stays.
    const int before = int(focusSpy.count());
    // The click is still reported, with row -1, so handlers have to expect a row that does not
    // exist.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(100, 280));
    EXPECT_EQ(focus(), QPoint(1, 2));
    EXPECT_EQ(focusSpy.count(), before);
    EXPECT_EQ(leftSpy.last().at(0).toInt(), -1);
}

TEST_F(GridWidget, TheCaptionRowStaysOnTop)
{
    build(1000);
    // Focusing the last row must scroll it fully into view, while the caption row keeps its place
    // at the top.
    grid.CellSetFocus(999, 4);
    settle();
    const QRect last = grid.cellRect(999, 4);
    EXPECT_TRUE(grid.viewport()->rect().contains(last)) << last.top() << " " << last.bottom();
    EXPECT_EQ(grid.cellRect(0, 1).top(), 0);
    EXPECT_EQ(grid.cellAt(QPoint(grid.cellRect(0, 1).center())), QPoint(1, 0));
    // Three pixels below the caption the scrolled rows begin. The grid is 300 pixels high, so with
    // row 999 in view the row found there must be one of the last.
    const QPoint belowCaption(grid.cellRect(0, 1).center().x(), grid.cellRect(0, 1).bottom() + 3);
    EXPECT_GT(grid.cellAt(belowCaption).y(), 900);
}

namespace {

// Counts paint events without taking them: returning false lets the widget go on to draw itself.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

TEST_F(GridWidget, AFillRepaintsOnceAndNotWhileDrawingIsOff)
{
    build(3);
    PaintCounter counter;
    // The filter goes on the viewport because a scroll area draws its contents there.
    grid.viewport()->installEventFilter(&counter);

    grid.RowSetCount(1);
    // The loop makes four changes in each of 2001 rows, 8004 in all. They may lead to two paints
    // at most, so changes have to be gathered into a posted repaint and not drawn one by one.
    grid.RowSetCount(2002);
    for (int r = 1; r < 2002; ++r) {
        grid.CellSetValue(r, 1, QStringLiteral("x"));
        grid.CellSetValueEx(r, 2, r * 1.5);
        grid.CellSetTextFormat(r, 2, TextFormat::numeric(2));
        grid.CellSetTextColor(r, 3, 0x0000FF);
    }
    settle();
    EXPECT_GE(counter.paints, 1);
    EXPECT_LE(counter.paints, 2);

    counter.paints = 0;
    grid.GridSetRedraw(false);
    grid.RowSetCount(1);
    grid.RowSetCount(500);
    grid.CellSetValue(5, 1, QStringLiteral("y"));
    settle();
    EXPECT_EQ(counter.paints, 0);
    // Switching drawing on again must bring the repaint that was held back, or the view would keep
    // showing the old rows.
    grid.GridSetRedraw(true);
    settle();
    EXPECT_GE(counter.paints, 1);
}

TEST_F(GridWidget, RowDeleteKeepsTheFocusIndexAndSelection)
{
    build(6);
    grid.CellSetFocus(3, 2);
    // Old row 4 moves up into index 3, and the focus keeps its index, now on the text "4-2".
    grid.RowDelete(3);
    EXPECT_EQ(focus(), QPoint(2, 3));
    EXPECT_EQ(grid.CellGetValue(3, 2), "4-2");
    // A row above the focus goes, so the focus follows its row from index 3 to 2.
    grid.RowDelete(1);
    EXPECT_EQ(focus(), QPoint(2, 2));
    grid.CellSetFocus(3, 2);
    // Four rows are left here, 0 to 3. With row 3 gone the focus falls back to the new last row,
    // 2.
    grid.RowDelete(3); // the last row
    EXPECT_EQ(focus(), QPoint(2, 2));
    EXPECT_EQ(grid.RowGetCount(), 3);

    grid.GridClearSelection();
    grid.RowSelect(2);
    // The selection moves with its row: row 2 becomes row 1 and stays selected, and nothing is
    // left selected at the old index.
    grid.RowDelete(1);
    EXPECT_TRUE(grid.CellIsSelected(1, 0));
    EXPECT_FALSE(grid.CellIsSelected(2, 0));
}

TEST_F(GridWidget, RowSelectAddsRowsUntilCleared)
{
    build(6);
    grid.RowSelect(1);
    // The second call adds to the selection; row 2 between the two must stay unselected.
    grid.RowSelect(3);
    for (int c = 0; c < 5; ++c) {
        EXPECT_TRUE(grid.CellIsSelected(1, c));
        EXPECT_TRUE(grid.CellIsSelected(3, c));
        EXPECT_FALSE(grid.CellIsSelected(2, c));
    }
    grid.GridClearSelection();
    EXPECT_FALSE(grid.CellIsSelected(1, 0));
    // Row 9 does not exist in a grid of six rows, so nothing may become selected.
    grid.RowSelect(9);
    EXPECT_FALSE(grid.CellIsSelected(9, 0));
}

TEST_F(GridWidget, AutoSizeFitsTheTextsAndKeepsHiddenColumnsHidden)
{
    build(4);
    // The spaces around the caption count towards the width, so this column must come out wider
    // than column 3 with the same word unpadded.
    grid.CellSetValue(0, 2, QStringLiteral("         事项        "));
    grid.CellSetValue(0, 3, QStringLiteral("事项"));
    grid.CellSetValue(2, 4, QStringLiteral("a much longer text than the others"));
    grid.GridAutoSizeCols();
    EXPECT_EQ(grid.ColumnGetWidth(0), 0);
    EXPECT_GT(grid.ColumnGetWidth(2), grid.ColumnGetWidth(3));
    // Compared with a shortened form of the text, so the check does not depend on the exact
    // margin.
    EXPECT_GT(grid.ColumnGetWidth(4),
              grid.fontMetrics().horizontalAdvance(QStringLiteral("a much longer text than the")));
}

TEST_F(GridWidget, ColoursAreWindowsValuesConvertedForDrawing)
{
    build(6);
    // Colours hold red in the lowest byte, as Windows does: 0xFF0000 is blue and 0x0000FF is red.
    // Setting by name also shows that the property is declared, since an unknown name would leave
    // the getter unchanged.
    grid.setProperty("GridDefSelBgColor", 0xFF0000u);
    EXPECT_EQ(grid.GridDefSelBgColor(), 0xFF0000u);
    grid.CellSetBgColor(1, 2, 0x0000FF);
    grid.RowSelect(5);
    settle();
    const QImage image = grid.viewport()->grab().toImage();
    // One pixel in from the corner shows the cell's background. Row 1 has its own colour, row 5
    // the selection colour, and row 4 neither, so it is white.
    EXPECT_EQ(image.pixelColor(grid.cellRect(1, 2).topLeft() + QPoint(1, 1)), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(grid.cellRect(5, 2).topLeft() + QPoint(1, 1)), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(grid.cellRect(4, 2).topLeft() + QPoint(1, 1)),
              QColor(255, 255, 255));
}

// Columns of numbers and dates are sized by adding up their characters' advances and by
// skipping numbers that cannot be wider than the widest so far: the widths must be exactly the
// ones of laying out every text.
TEST_F(GridWidget, AutoSizeGivesTheWidthsOfLayingOutEveryText)
{
    // Null would mean that the font's widths cannot be added up. The test would then compare
    // laying out with itself and prove nothing, so it stops.
    const PlainAdvances *plain = PlainAdvances::of(grid.font());
    ASSERT_NE(plain, nullptr) << "the summing path is not exercised";
    // A negative width means that the text cannot be summed; this name mixes Chinese characters, a
    // space and full-width brackets.
    ASSERT_GE(plain->width(u"康师傅 卷纸（大）"_qs), 0) << "names are not summed";
    QFont bold = grid.font();
    bold.setBold(true);
    QFont large = grid.font();
    large.setPointSize(large.pointSize() + 5);
    const TextFormat hideMinus{TextFormat::DataType::Numeric, 2, false};
    // A number or a text with its format; a null font stands for the grid's own.
    struct Cell {
        std::variant<double, QString> value;
        TextFormat format{};
        const QFont *font = nullptr;
    };
    const auto amount = [](double v) { return Cell{v, TextFormat::numeric(2)}; };
    // Small columns where skipping by value could go wrong. With two decimals 9.996 is shown as
    // 10.00, one character longer than 1.50, and a smaller number in a larger font can be wider
    // than a bigger one.
    const struct {
        const char *name;
        std::vector<Cell> cells;
    } cases[] = {
        {"a rounding that carries into one more digit", {amount(1.5), amount(9.996), amount(2.25)}},
        {"a carry after a minus", {amount(-1.5), amount(9.996), amount(-99.4), amount(99.995)}},
        {"a minus that is hidden", {Cell{-123.45, hideMinus}, amount(123.45), amount(-99.99)}},
        {"general numbers", {Cell{0.000125}, Cell{-42.0}, Cell{1e16}, Cell{3.25}, Cell{7.0}}},
        {"zeros", {amount(0), Cell{0.0}, amount(-0.0000001)}},
        {"dates and IDs",
         {Cell{u"2012-10-15"_qs}, Cell{u"2012-10-15 08:30:59"_qs}, Cell{u"1234"_qs}}},
        {"other fonts",
         {Cell{1234.5, TextFormat::numeric(1), &bold}, Cell{99999.0, {}, &large},
          amount(123456.78)}},
        {"texts and numbers", {Cell{u"合计："_qs}, amount(-58604.0), Cell{u"mixed 12.5"_qs}}},
        {"texts stored apart",
         {Cell{u"商品12号"_qs}, Cell{u"商品12号"_qs, {}, &bold},
          Cell{u"2012-10-15 08:30:59.125"_qs}, Cell{u"商品12号"_qs}, Cell{u""_qs}}},
        {"general numbers of many digits",
         {Cell{0.1 + 0.2}, Cell{9.9999999999999982}, Cell{1.000030517578125}, Cell{-1234.56789}}},
    };
    // Both settings are needed because a column of zeros shows nothing when zeros are not drawn.
    for (bool drawZero : {false, true}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            grid.GridSetDrawNumZero(drawZero);
            grid.ColumnSetCount(2);
            grid.RowSetCount(int(c.cells.size()));
            for (int r = 0; r < int(c.cells.size()); ++r) {
                const Cell &cell = c.cells[std::size_t(r)];
                if (const double *v = std::get_if<double>(&cell.value))
                    grid.CellSetValueEx(r, 1, *v);
                else
                    grid.CellSetValue(r, 1, std::get<QString>(cell.value));
                grid.CellSetTextFormat(r, 1, cell.format);
                if (cell.font)
                    grid.model().setFont(r, 1, *cell.font);
            }
            // The reference width: the model passes in each shown text with the cell's own font,
            // or null for the grid's. A negative result means that no text is shown.
            const int laidOut =
                grid.model().widestShownText(1, [&](const QString &text, const QFont *own) {
                    return QFontMetrics(own ? *own : grid.font()).horizontalAdvance(text);
                });
            // A column that shows nothing keeps its width.
            const int before = grid.ColumnGetWidth(1);
            grid.GridAutoSizeCols();
            // Automatic sizing adds 6 pixels to the widest text, so a text 40 pixels wide gives a
            // column of 46.
            EXPECT_EQ(grid.ColumnGetWidth(1), laidOut < 0 ? before : laidOut + 6)
                << "draw zero " << drawZero;
            // Removes the cells with their fonts, so that the next case does not inherit them.
            grid.RowSetCount(0);
        }
    }

    // Many distinct amounts, general numbers and dates, as a large list holds them; names of
    // products and codes, each stored on its own, long dates with times, and a bold column.
    std::mt19937 random(7);
    const int rows = 3000;
    grid.ColumnSetCount(8);
    grid.RowSetCount(rows);
    // Kerned pairs among them ("AV", "To").
    const QStringList words = {u"康师傅"_qs, u"卷纸"_qs,   u"10卷"_qs,     u"WWW"_qs,   u"iii"_qs,
                               u"550ml"_qs,  u"（大）"_qs, u"×24"_qs,      u"AVA"_qs,   u"Tofu"_qs,
                               u"“好”"_qs,   u"A5,"_qs,    u"3层130抽"_qs, u"Lt.Yy"_qs, u"—"_qs};
    for (int r = 0; r < rows; ++r) {
        // The exponent is drawn evenly from -3 to 7, which spreads the values from 0.001 to 10
        // million and gives short and long numbers alike.
        const double magnitude = std::pow(10.0, std::uniform_real_distribution<>(-3, 7)(random));
        const double v = (random() % 3 == 0 ? -1 : 1) * magnitude;
        grid.CellSetValueEx(r, 1, v);
        grid.CellSetTextFormat(r, 1, TextFormat::numeric(int(random() % 4)));
        // Rounded to three decimals but shown in the general format, so the number of digits after
        // the point varies.
        grid.CellSetValueEx(r, 2, std::round(v * 1000) / 1000);
        grid.CellSetValue(r, 3,
                          QDate(2000, 1, 1).addDays(int(random() % 9000)).toString(Qt::ISODate));
        QString name;
        for (int w = 0, n = 1 + int(random() % 4); w < n; ++w)
            name += (w > 0 ? u" "_qs : QString()) + words[int(random() % words.size())];
        grid.CellSetValue(r, 4, name);
        grid.CellSetValue(r, 5, QStringLiteral("SP%1").arg(random() % 100000));
        grid.CellSetValue(r, 6,
                          QDateTime(QDate(2000, 1, 1).addDays(int(random() % 9000)),
                                    QTime(0, 0).addSecs(int(random() % 86400)))
                              .toString(u"yyyy-MM-dd HH:mm:ss"_qs));
        grid.CellSetValueEx(r, 7, r * 0.37 + 3);
        // About half the cells are bold, so a smaller bold number may be wider than a larger plain
        // one and the two fonts have to be measured apart.
        if (random() % 2)
            grid.model().setFont(r, 7, bold);
    }
    grid.GridAutoSizeCols();
    for (int col = 1; col < 8; ++col) {
        const int laidOut =
            grid.model().widestShownText(col, [&](const QString &text, const QFont *own) {
                return QFontMetrics(own ? *own : grid.font()).horizontalAdvance(text);
            });
        // Each of these columns shows text, so the result is never negative here and the margin
        // can be added directly.
        EXPECT_EQ(grid.ColumnGetWidth(col), laidOut + 6) << "column " << col;
    }
}
