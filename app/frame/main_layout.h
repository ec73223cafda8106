#pragma once

#include <QRect>
#include <QSize>

#include <array>

namespace mireva {

// What the main window's layout rules read. Rectangles of the window's own children are in the
// window's coordinates; the grids and the HTML view are in the coordinates of their tab page.
struct MainLayoutInput {
    QSize window;
    bool maximized = false;
    int currentTipNumber = 0;
    QRect navigation; // 卷帘菜单
    QRect splitter;   // 分隔条1
    QRect tabControl; // 高级选择夹1
    // Height the tab control adds below its pages for its tab strip.
    int tabStrip = 0;
    QRect stockGrid; // 表格_库存
    QRect lotGrid;   // 表格_库存明细
    QRect salesGrid; // 表格_销售明细
    QRect tipPanel;  // 图片框_提示
    QRect htmlView;  // 超文本浏览框1
    std::array<float, 7> stockProportions{};
    std::array<float, 7> lotProportions{};
};

// Where everything goes.
struct MainLayout {
    QSize window;
    QRect navigation;
    QRect splitter;
    QRect tabControl; // its pages are navigation.height() high, the tab strip comes below
    QRect stockGrid;
    QRect lotGrid;
    QRect salesGrid;
    QRect tipPanel;
    QRect htmlView;
    bool htmlViewVisible = false;
    std::array<int, 7> stockColumns{};
    std::array<int, 7> lotColumns{};
};

// The minimum size of the main window.
inline constexpr int kMainMinWidth = 766;
inline constexpr int kMainMinHeight = 522;

// Column widths for a total width: every column but column 1 gets its share (fraction dropped),
// column 1 gets the rest, so the widths add up to the total.
std::array<int, 7> proportionalColumnWidths(int total, const std::array<float, 7> &proportions);

// The part of the layout inside the tab control's pages (grids, columns, HTML view) for pages of
// the given width and height.
void layoutTabPages(const MainLayoutInput &input, int tabWidth, int tabHeight, MainLayout &out);

// The layout after a resize.
MainLayout LayoutMainWindow(const MainLayoutInput &input);

// The layout after the splitter was dragged to a proposed left position.
MainLayout MoveSplitter(const MainLayoutInput &input, int position);

} // namespace mireva
