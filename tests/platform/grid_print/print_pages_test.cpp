// Cutting a grid into pages: rows down, columns across, hidden items left out, fixed rows and
// columns on every page, fit to width.
#include "grid/print_pages.h"

#include <gtest/gtest.h>

using namespace mireva;

namespace {

std::vector<int> repeat(int count, int size)
{
    return std::vector<int>(std::size_t(count), size);
}

} // namespace

TEST(PrintPages, SpansBreakBetweenItemsAndSkipHiddenOnes)
{
    // Spans name their first and last item, both included. With room for 60, the sizes 30, 0, 30,
    // 0 fill the first span exactly, hidden item 3 still belongs to it, and item 4 opens the next.
    const struct {
        const char *what;
        std::vector<int> sizes;
        // Items before `start` are the fixed ones. They are in no span and their size is not taken
        // off here, so `room` must already be what is left beside them.
        int start;
        double room;
        std::vector<PageSpan> spans;
    } cases[] = {
        {"nothing", {}, 0, 100, {}},
        {"all on one page", {10, 20, 30}, 0, 60, {{0, 2}}},
        {"exact fit, then the next page", {30, 30, 30}, 0, 60, {{0, 1}, {2, 2}}},
        {"start skips the fixed items", {50, 30, 30, 30}, 1, 60, {{1, 2}, {3, 3}}},
        {"an item larger than the room gets its own span",
         {10, 80, 10},
         0,
         50,
         {{0, 0}, {1, 1}, {2, 2}}},
        {"hidden items take no room and stay with the span before",
         {30, 0, 30, 0, 30},
         0,
         60,
         {{0, 3}, {4, 4}}},
        {"hidden items at the start belong to no span", {0, 0, 20}, 0, 60, {{2, 2}}},
        {"only hidden items", {0, 0}, 0, 60, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(breakIntoSpans(c.sizes, c.start, c.room), c.spans);
    }
}

TEST(PrintPages, LongListsGoDownThenWideListsAcross)
{
    PrintPlanInput input;
    input.rowHeights = repeat(101, 20); // caption and 100 rows
    // The page is 250 wide, so columns 1 and 2 fit together and column 3 has to go to a second
    // band.
    input.columnWidths = {0, 100, 100, 100};
    input.fixedRows = 1;
    input.pageWidth = 250;
    // The fixed caption takes 20 of the 420 pixels on each page, which leaves 400 for 20 data
    // rows.
    input.pageHeight = 420; // caption + 20 rows
    const PrintPlan plan = planPrint(input);
    EXPECT_EQ(plan.scale, 1);
    // Five pages of rows for each of two column bands make ten. The order matters as well: all
    // rows of the first band come before the second band starts.
    ASSERT_EQ(plan.pages.size(), 10u);
    EXPECT_EQ(plan.pages[0], (PrintPage{{1, 20}, {1, 2}})) << "hidden column 0 is left out";
    EXPECT_EQ(plan.pages[4], (PrintPage{{81, 100}, {1, 2}}));
    EXPECT_EQ(plan.pages[5], (PrintPage{{1, 20}, {3, 3}})) << "then the columns beyond";
    EXPECT_EQ(plan.pages[9], (PrintPage{{81, 100}, {3, 3}}));

    input.fitToWidth = true;
    const PrintPlan fitted = planPrint(input);
    EXPECT_DOUBLE_EQ(fitted.scale, 250.0 / 300);
    ASSERT_FALSE(fitted.pages.empty());
    EXPECT_EQ(fitted.pages[0].columns, (PageSpan{1, 3})) << "every column on the page";
    // At 5/6 a page holds 504 pixels: the caption and 24 rows.
    EXPECT_EQ(fitted.pages[0].rows, (PageSpan{1, 24}));
    // 100 data rows at 24 a page need five pages, the last with four rows.
    EXPECT_EQ(fitted.pages.size(), 5u);
}

TEST(PrintPages, ScaleFixedColumnsAndEmptyLists)
{
    // At half scale a page holds 840 unscaled pixels, or 42 rows: the caption and 41 more, so 100
    // rows take three pages. A fixed column of 100 leaves 150 of the 250 pixels, room for one
    // further column, so the other three take three pages. A span whose last is below its first,
    // such as {1, 0} or {0, -1}, is empty.
    const struct {
        const char *what;
        int rows;
        std::vector<int> widths;
        int fixedRows, fixedColumns;
        double scale;
        bool fit;
        std::size_t pages;
        PrintPage first;
    } cases[] = {
        {"half scale holds twice the rows", 101, {100}, 1, 0, 0.5, false, 3, {{1, 41}, {0, 0}}},
        {"a list fitting the width keeps its scale",
         11,
         {100},
         1,
         0,
         1,
         true,
         1,
         {{1, 10}, {0, 0}}},
        {"fixed columns head every page across",
         3,
         {100, 100, 100, 100},
         1,
         1,
         1,
         false,
         3,
         {{1, 2}, {1, 1}}},
        {"caption only: one page without data rows", 1, {100}, 1, 0, 1, false, 1, {{1, 0}, {0, 0}}},
        {"no columns shown: one empty page", 5, {0, 0}, 1, 0, 1, false, 1, {{1, 4}, {0, -1}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        PrintPlanInput input;
        input.rowHeights = repeat(c.rows, 20);
        input.columnWidths = c.widths;
        input.fixedRows = c.fixedRows;
        input.fixedColumns = c.fixedColumns;
        input.pageWidth = 250;
        input.pageHeight = 420;
        input.scale = c.scale;
        input.fitToWidth = c.fit;
        const PrintPlan plan = planPrint(input);
        EXPECT_EQ(plan.pages.size(), c.pages);
        // An empty plan would make `pages[0]` below an invalid read, so the test stops here
        // instead.
        ASSERT_FALSE(plan.pages.empty());
        EXPECT_EQ(plan.pages[0], c.first);
    }
}

TEST(PrintPages, FitNarrowsWideColumnsToTheirTextsBeforeShrinkingTheScale)
{
    // When the widths exceed the page, what each column has above its need shrinks by one common
    // factor. Widths 100, 300, 200 with needs 50, 100, 200 have 250 above the needs; the page
    // leaves 50 of that, a fifth, so they print at 60, 140 and 200.
    const struct {
        const char *what;
        // A need of -1 means that none is known, and the column keeps its width. An empty list of
        // needs has the same effect on every column.
        std::vector<int> widths, needs;
        double pageWidth;
        // Widths are whole pixels, rounded down. In the last case 100 pixels are left for columns
        // lacking 100 and 50, which get 66 and 33 more and print at 116 and 83.
        std::vector<int> printed;
        // The scale drops below 1 when the narrowed columns are still too wide: 300 and 400 make
        // 700 on a page of 400, hence 400 / 700.
        double scale;
    } cases[] = {
        {"a list narrower than the page keeps its widths",
         {100, 200},
         {50, 60},
         400,
         {100, 200},
         1},
        {"the room above the texts shrinks in proportion",
         {100, 300, 200},
         {50, 100, 200},
         400,
         {60, 140, 200},
         1},
        {"hidden columns stay hidden", {0, 300, 300}, {-1, 100, 100}, 400, {0, 200, 200}, 1},
        {"columns without a need keep their widths", {300, 300}, {-1, 100}, 400, {300, 100}, 1},
        {"texts wider than the page: the scale shrinks",
         {400, 400},
         {300, 500},
         400,
         {300, 400},
         400.0 / 700},
        {"without needs only the scale shrinks", {400, 400}, {}, 400, {400, 400}, 0.5},
        {"a column narrower than its texts is widened where the page has room",
         {100, 50, 0},
         {60, 120, 80},
         400,
         {100, 120, 0},
         1},
        {"a column narrower than its texts gets them from the room of the others",
         {300, 50},
         {100, 120},
         300,
         {180, 120},
         1},
        {"while not every column fits at its need: a share of the room left, in proportion to "
         "what they lack",
         {100, 50, 50},
         {100, 150, 100},
         300,
         {100, 116, 83},
         1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        PrintPlanInput input;
        input.rowHeights = {20, 20, 20};
        input.columnWidths = c.widths;
        input.columnNeeds = c.needs;
        input.pageWidth = c.pageWidth;
        // The page is far taller than the three rows, so more than one page could come from the
        // columns alone.
        input.pageHeight = 1000;
        input.fitToWidth = true;
        const PrintPlan plan = planPrint(input);
        EXPECT_EQ(plan.columnWidths, c.printed);
        EXPECT_DOUBLE_EQ(plan.scale, c.scale);
        EXPECT_EQ(plan.pages.size(), 1u) << "every column on the one page";

        // The needs are still in the input here, but without fitting they must not change any
        // width, in either direction.
        input.fitToWidth = false;
        EXPECT_EQ(planPrint(input).columnWidths, c.widths) << "no fit: the widths as they are";
    }
}
