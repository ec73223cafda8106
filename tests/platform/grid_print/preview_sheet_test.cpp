// Where the print preview places its pages: rows of one, two or many pages, centred, found
// again from a height; the zooms that fit the width or the whole page.
#include "grid/preview_sheet.h"

#include <gtest/gtest.h>

using namespace mireva;

namespace {

// Pages of 100 by 140 with gaps of 10 make the numbers easy to follow: a row is 150 high and a
// column 110 wide, plus one more gap at the end. A view width of 0 leaves the sheet at its own
// width.
PreviewSheet sheet(int pages, int columns, int viewWidth = 0)
{
    PreviewSheet s;
    s.pageCount = pages;
    s.columns = columns;
    s.page = QSize(100, 140);
    s.gap = 10;
    s.viewWidth = viewWidth;
    return s;
}

} // namespace

TEST(PreviewSheet, PagesGoInRowsCentredAcrossTheView)
{
    // Five pages in twos take three rows, so the height is 3 * 150 + 10 = 460. Page 9 of the
    // overview is in row 2, column 1: four columns need 450 of the 500 pixels, which shifts them
    // by 25, so x is 25 + 10 + 110 = 145 and y is 10 + 2 * 150 = 310.
    const struct {
        const char *what;
        PreviewSheet sheet;
        int index;
        QRect rect;
        qint64 width, height;
    } cases[] = {
        {"first page, gap around", sheet(5, 1), 0, {10, 10, 100, 140}, 120, 760},
        {"one a row", sheet(5, 1), 4, {10, 610, 100, 140}, 120, 760},
        {"centred in a wider view", sheet(5, 1, 220), 1, {60, 160, 100, 140}, 220, 760},
        {"facing pages: second on the right", sheet(5, 2), 1, {120, 10, 100, 140}, 230, 460},
        {"facing pages: third starts a row", sheet(5, 2), 2, {10, 160, 100, 140}, 230, 460},
        {"overview of four a row", sheet(10, 4, 500), 9, {145, 310, 100, 140}, 500, 460},
        {"past the last page", sheet(5, 2), 5, {}, 230, 460},
        {"before the first", sheet(5, 2), -1, {}, 230, 460},
        {"no pages", sheet(0, 1, 300), 0, {}, 300, 10},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.sheet.pageRect(c.index), c.rect);
        EXPECT_EQ(c.sheet.width(), c.width);
        EXPECT_EQ(c.sheet.height(), c.height);
    }
}

TEST(PreviewSheet, HeightsFindTheirRowsAndPages)
{
    const PreviewSheet facing = sheet(7, 2); // rows at 10, 160, 310, 460; 4 rows
    // A range without pages is given as first 0 and last -1. `rowAt` stays within the rows there
    // are: 0 above the first page, 3 below the sheet.
    const struct {
        const char *what;
        qint64 top, bottom;
        int row; // at top
        int first, last;
    } cases[] = {
        {"the gap above the first row", 0, 5, 0, 0, -1},
        {"inside the first row", 20, 100, 0, 0, 1},
        {"the gap below a row belongs to it", 150, 155, 0, 0, 1},
        {"over three rows", 100, 400, 0, 0, 5},
        {"the last row holds one page", 470, 600, 3, 6, 6},
        {"below the sheet", 700, 800, 3, 0, -1},
        {"upside down", 300, 200, 1, 0, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(facing.rowAt(c.top), c.row);
        EXPECT_EQ(facing.pagesBetween(c.top, c.bottom), std::make_pair(c.first, c.last));
    }
    // With no pages there is no row to settle on, so the answer is -1 and not 0.
    EXPECT_EQ(sheet(0, 1).rowAt(50), -1);

    // Tens of thousands of pages high, past what fits in 32 bits at a large zoom.
    PreviewSheet tall = sheet(40000, 1);
    tall.page = QSize(8000, 11000);
    EXPECT_EQ(tall.height(), 40000LL * 11010 + 10);
    // A height just inside the last row must lead back to that row, so `rowTop` and `rowAt` have
    // to agree even at the far end.
    EXPECT_EQ(tall.rowAt(tall.rowTop(39999) + 5), 39999);
    EXPECT_EQ(tall.pagesBetween(tall.rowTop(20000), tall.rowTop(20000) + 100),
              std::make_pair(20000, 20000));
}

TEST(PreviewSheet, ZoomsFitTheWidthOrTheWholePage)
{
    const QSizeF a4(794, 1123); // pixels at zoom 1
    // One page has two gaps beside it, two pages have three, hence 1000 - 20 and 1000 - 30.
    // Fitting the whole page takes the smaller of the width and height zooms: 980 / 794 is about
    // 1.23 and 580 / 1123 about 0.52, so the height decides. A view of 10 pixels would give a
    // negative zoom, and 0.01 is the floor.
    const struct {
        const char *what;
        int columns;
        QSize view;
        double width, page;
    } cases[] = {
        {"one page, a wide view: the height decides",
         1,
         {1000, 600},
         (1000 - 20) / 794.0,
         (600 - 20) / 1123.0},
        {"one page, a narrow view: the width decides",
         1,
         {400, 1200},
         (400 - 20) / 794.0,
         (400 - 20) / 794.0},
        {"two pages share the width",
         2,
         {1000, 2000},
         (1000 - 30) / (2 * 794.0),
         (1000 - 30) / (2 * 794.0)},
        {"a view smaller than the gaps keeps a tiny page", 1, {10, 10}, 0.01, 0.01},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(fitWidthZoom(a4, c.columns, 10, c.view), c.width);
        EXPECT_DOUBLE_EQ(fitPageZoom(a4, c.columns, 10, c.view), c.page);
    }
}
