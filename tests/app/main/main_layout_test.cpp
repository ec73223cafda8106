/*
 * Checks the window geometry as plain arithmetic on rectangles, with no widget created. Each
 * layout test takes the input built by formInput, changes the few fields it is about, and compares
 * the returned MainLayout with numbers worked out from the window size. The navigation, splitter
 * and tab control are placed in the window, while the lists are placed within a tab page, so their
 * positions start again near zero. The column tests share the two share tables below.
 */
#include "frame/main_layout.h"
#include "print_geometry.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace mireva;

namespace {

// The numerators add up to 552, not 547, so the shares sum to slightly more than 1. Column 1 has
// to absorb the excess; it is the one column whose width is not its own share.
constexpr std::array<float, 7> kStockShares = {95.0f / 547, 221.0f / 547, 41.0f / 547, 45.0f / 547,
                                               51.0f / 547, 51.0f / 547,  48.0f / 547};
constexpr std::array<float, 7> kLotShares = {77.0f / 547, 154.0f / 547, 71.0f / 547, 60.0f / 547,
                                             60.0f / 547, 70.0f / 547,  60.0f / 547};

// The form's geometry as the window starts.
MainLayoutInput formInput(QSize window)
{
    // tabStrip, maximized and currentTipNumber keep their defaults here; a test that needs them
    // sets them on its own copy.
    MainLayoutInput in;
    in.window = window;
    in.navigation = QRect(4, 4, 130, 444);
    in.splitter = QRect(136, 4, 3, 448);
    in.tabControl = QRect(142, 4, 610, 444);
    in.stockGrid = QRect(4, 32, 558, 268);
    in.lotGrid = QRect(4, 302, 558, 128);
    in.salesGrid = QRect(4, 60, 644, 330);
    in.tipPanel = QRect(192, 120, 323, 86);
    in.htmlView = QRect(8, 332, 200, 90);
    in.stockProportions = kStockShares;
    in.lotProportions = kLotShares;
    return in;
}

TEST(LayoutMainWindow, EnforcesTheMinimumSize)
{
    struct Case {
        QSize asked, expected;
    };
    // Width and height are raised independently: 765 x 600 becomes 766 x 600, with the height
    // untouched.
    for (const Case &c : {Case{{500, 300}, {766, 522}}, Case{{765, 600}, {766, 600}},
                          Case{{900, 521}, {900, 522}}, Case{{766, 522}, {766, 522}}}) {
        SCOPED_TRACE(testing::PrintToString(c.asked));
        const MainLayout out = LayoutMainWindow(formInput(c.asked));
        EXPECT_EQ(out.window, c.expected);
        // The panels follow the enforced size, and every size stays positive.
        EXPECT_EQ(out.navigation.height(), c.expected.height() - 60);
        EXPECT_EQ(out.tabControl.width(), c.expected.width() - 142 - 11);
        for (const QRect &r : {out.stockGrid, out.lotGrid, out.salesGrid})
            EXPECT_GT(r.width() * r.height(), 0) << testing::PrintToString(r);
        for (int w : out.stockColumns)
            EXPECT_GE(w, 0);
    }
}

TEST(LayoutMainWindow, PlacesPanelsForTheWindowSize)
{
    const MainLayout out = LayoutMainWindow(formInput({921, 555}));
    EXPECT_EQ(out.navigation, QRect(4, 4, 130, 495));
    EXPECT_EQ(out.splitter, QRect(136, 4, 3, 495));
    EXPECT_EQ(out.tabControl, QRect(142, 4, 768, 495));
    // The pages are 555 - 60 = 495 high and a quarter, 123.75, is cut to 123. That leaves 335 for
    // the product list, so the lot list starts at 32 + 335 = 367 and ends at 490, 5 above the page
    // bottom.
    EXPECT_EQ(out.stockGrid, QRect(4, 32, 760, 495 - 32 - 123 - 5));
    EXPECT_EQ(out.lotGrid, QRect(4, 32 + 335, 760, 123));
    EXPECT_EQ(out.salesGrid, QRect(4, 60, 760, 495 - 60 - 5));
    EXPECT_EQ(out.tipPanel, QRect(192, 120, 323, 86));
}

TEST(LayoutMainWindow, TabStripIsAddedBelowPagesOfThePanelHeight)
{
    MainLayoutInput in = formInput({921, 555});
    in.tabStrip = 24;
    const MainLayout out = LayoutMainWindow(in);
    EXPECT_EQ(out.tabControl, QRect(142, 4, 768, 495 + 24));
    // QRect::bottom() is top + height - 1, hence the + 1. The strip must not move the lists, which
    // are still measured against 495.
    EXPECT_EQ(out.lotGrid.bottom() + 1, 495 - 5);
}

TEST(LayoutTabPages, LotListTakesAQuarterUnderTheProductList)
{
    // Pages 440 high: the lot list is 110 high and starts where the product list ends.
    MainLayout out;
    layoutTabPages(formInput({921, 555}), 600, 440, out);
    EXPECT_EQ(out.lotGrid.height(), 110);
    EXPECT_EQ(out.stockGrid, QRect(4, 32, 592, 440 - 32 - 110 - 5));
    // Adding the height gives the first free row of pixels; QRect::bottom() would be one less.
    EXPECT_EQ(out.lotGrid.top(), out.stockGrid.top() + out.stockGrid.height());
    EXPECT_EQ(out.lotGrid.top() + out.lotGrid.height(), 440 - 5);
    EXPECT_EQ(out.salesGrid, QRect(4, 60, 592, 440 - 60 - 5));
    EXPECT_FALSE(out.htmlViewVisible);
}

TEST(LayoutMainWindow, MaximizedShowsTheHtmlViewUnderAShorterLotList)
{
    MainLayoutInput in = formInput({1280, 800});
    const MainLayout restored = LayoutMainWindow(in);
    in.maximized = true;
    const MainLayout maximized = LayoutMainWindow(in);

    const QRect lotArea = restored.lotGrid; // a quarter of the pages, 5 above their bottom
    EXPECT_EQ(lotArea.height(), (800 - 60) / 4);
    EXPECT_EQ(lotArea.top() + lotArea.height(), 800 - 60 - 5);
    EXPECT_FALSE(restored.htmlViewVisible);
    EXPECT_EQ(restored.htmlView, in.htmlView);

    EXPECT_TRUE(maximized.htmlViewVisible);
    // With pages 740 high the quarter is 185 and starts at 550. The HTML view starts at 550 + 185
    // - 90 + 2 = 647, and the lot list shrinks to 95 and ends at 645, leaving a gap of 2.
    EXPECT_EQ(maximized.htmlView, QRect(lotArea.left(), lotArea.top() + lotArea.height() - 90 + 2,
                                        lotArea.width(), 90));
    EXPECT_EQ(maximized.lotGrid,
              QRect(lotArea.left(), lotArea.top(), lotArea.width(), lotArea.height() - 90));
    EXPECT_EQ(maximized.stockGrid, restored.stockGrid);

    // Restoring from the maximized geometry gives the quarter back.
    MainLayoutInput back = in;
    back.maximized = false;
    // The shortened list goes back in as input. Its height must be worked out again from the
    // window, or the list would stay 95 high and shrink by 90 more with each maximizing.
    back.lotGrid = maximized.lotGrid;
    back.htmlView = maximized.htmlView;
    EXPECT_EQ(LayoutMainWindow(back).lotGrid, lotArea);
    EXPECT_FALSE(LayoutMainWindow(back).htmlViewVisible);
}

TEST(LayoutMainWindow, ColumnWidthsAddUpToTheGridWidthLessSixteen)
{
    for (int width : {766, 800, 921, 1000, 1111, 1280, 1920, 3333}) {
        SCOPED_TRACE(width);
        const MainLayout out = LayoutMainWindow(formInput({width, 600}));
        // Both lists are equally wide, so one width serves for both. At a window width of 921 it
        // is 760 - 16 = 744, and the first stock column gets 744 x 95/547 = 129.2, cut to 129.
        const int w = out.stockGrid.width() - 16;
        for (const auto &[widths, shares] :
             {std::pair{out.stockColumns, kStockShares}, std::pair{out.lotColumns, kLotShares}}) {
            EXPECT_EQ(std::accumulate(widths.begin(), widths.end(), 0), w);
            // Every column but the name gets its share with the fraction dropped.
            for (int col : {0, 2, 3, 4, 5, 6})
                EXPECT_EQ(widths[col], static_cast<int>(static_cast<float>(w) * shares[col]));
            EXPECT_GT(widths[1], 0);
        }
    }
}

TEST(LayoutMainWindow, ColumnsAtTheFormWidthMatchTheirDesignedPixels)
{
    // The shares are pixels of a 547-pixel design: at that width each column gets its pixels back
    // (in single precision 547 x 95/547 is 95, not 94.99...).
    const std::array<int, 7> widths = proportionalColumnWidths(547, kStockShares);
    EXPECT_EQ(widths[0], 95);
    EXPECT_EQ(widths[2], 41);
    EXPECT_EQ(widths[6], 48);
    EXPECT_EQ(widths[1], 547 - 95 - 41 - 45 - 51 - 51 - 48); // 216, not its designed 221
}

TEST(LayoutMainWindow, SecondTipFollowsTheWindowBottom)
{
    for (int tip : {0, 1, 2, 3, 4}) {
        MainLayoutInput in = formInput({921, 700});
        in.currentTipNumber = tip;
        const QRect panel = LayoutMainWindow(in).tipPanel;
        EXPECT_EQ(panel.left(), 192);
        // Only tip 2 depends on the window height: 700 - 150 = 550. The other numbers keep the top
        // given in the input.
        EXPECT_EQ(panel.top(), tip == 2 ? 700 - 150 : 120) << "tip " << tip;
        EXPECT_EQ(panel.size(), QSize(323, 86));
    }
}

TEST(MoveSplitter, ClampsThePositionAndMovesTheTabControl)
{
    struct Case {
        int proposed, expected;
    };
    // The limits 100 and 300 are themselves allowed, so the cases sit on both sides of each one.
    for (const Case &c : {Case{50, 100}, Case{99, 100}, Case{100, 100}, Case{180, 180},
                          Case{300, 300}, Case{301, 300}, Case{400, 300}, Case{-5, 100}}) {
        SCOPED_TRACE(c.proposed);
        const MainLayout out = MoveSplitter(formInput({921, 555}), c.proposed);
        EXPECT_EQ(out.splitter, QRect(c.expected, 4, 3, 495));
        EXPECT_EQ(out.navigation, QRect(4, 4, c.expected - 4 - 4, 495));
        EXPECT_EQ(out.tabControl.left(), c.expected + 6);
        // Everything to the right follows the clamped position, not the proposed one. For 180 the
        // tab control starts at 186 and is 921 - 186 - 11 = 724 wide, and the product list is 716.
        EXPECT_EQ(out.tabControl.width(), 921 - (c.expected + 6) - 11);
        EXPECT_EQ(out.stockGrid.width(), out.tabControl.width() - 8);
    }
}

} // namespace
