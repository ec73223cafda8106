/*
 * Computes the main window's layout as plain numbers, without touching a widget.
 * LayoutMainWindow() raises the window to its minimum size, places the frame's panels and lets
 * layoutTabPages() fill in the grids and their columns. MoveSplitter() shifts the panels in a copy
 * of the input and runs the same pass.
 */
#include "frame/main_layout.h"

#include "core/numbers.h"

#include <algorithm>

namespace mireva {

// Column 1 takes what the truncated shares leave, and its own proportion is never read: total 101
// with six shares of 0.1 gives 10 each and 41 for column 1.
std::array<int, 7> proportionalColumnWidths(int total, const std::array<float, 7> &proportions)
{
    const float w = static_cast<float>(total);
    std::array<int, 7> widths{};
    int others = 0;
    for (int col : {0, 2, 3, 4, 5, 6}) {
        widths[col] = static_cast<int>(w * proportions[col]); // single precision, as stored
        others += widths[col];
    }
    widths[1] = static_cast<int>(w - static_cast<float>(others));
    return widths;
}

void layoutTabPages(const MainLayoutInput &in, int tabWidth, int tabHeight, MainLayout &out)
{
    const int gridWidth = tabWidth - 8;
    out.salesGrid = QRect(in.salesGrid.left(), in.salesGrid.top(), gridWidth,
                          tabHeight - in.salesGrid.top() - 5);
    // At height 495 with the stock grid at 40, the lot list is 123 high and the stock grid 327, so
    // the lot list starts at 367 and ends 5 pixels above the page's bottom.
    const int lotHeight = tabHeight / 4;
    const int stockHeight = tabHeight - in.stockGrid.top() - lotHeight - 5;
    out.stockGrid = QRect(in.stockGrid.left(), in.stockGrid.top(), gridWidth, stockHeight);
    out.lotGrid = QRect(in.lotGrid.left(), in.stockGrid.top() + stockHeight, gridWidth, lotHeight);

    out.stockColumns = proportionalColumnWidths(gridWidth - 16, in.stockProportions);
    out.lotColumns = proportionalColumnWidths(gridWidth - 16, in.lotProportions);

    // Maximized, the HTML view takes the lowest 90 pixels of the lot list's area.
    out.htmlView = in.htmlView;
    out.htmlViewVisible = in.maximized;
    if (in.maximized) {
        // Uses the lot list's full height, so this must come before the list is shortened.
        out.htmlView = QRect(out.lotGrid.left(), out.lotGrid.top() + out.lotGrid.height() - 90 + 2,
                             out.lotGrid.width(), in.htmlView.height());
        out.lotGrid.setHeight(out.lotGrid.height() - 90);
    }
}

MainLayout LayoutMainWindow(const MainLayoutInput &in)
{
    MainLayout out;
    out.window = QSize(std::max(in.window.width(), kMainMinWidth),
                       std::max(in.window.height(), kMainMinHeight));
    // From here on the raised size counts, not the one passed in.
    const int width = out.window.width();
    const int height = out.window.height();

    const int panelHeight = height - 60;
    out.navigation = in.navigation;
    out.navigation.setHeight(panelHeight);
    out.splitter = in.splitter;
    out.splitter.setHeight(panelHeight);

    const int tabWidth = width - in.tabControl.left() - 11;
    out.tabControl =
        QRect(in.tabControl.left(), in.tabControl.top(), tabWidth, panelHeight + in.tabStrip);

    layoutTabPages(in, tabWidth, panelHeight, out);

    out.tipPanel = in.tipPanel;
    if (in.currentTipNumber == 2)
        out.tipPanel.moveTop(height - 150);

    return out;
}

MainLayout MoveSplitter(const MainLayoutInput &in, int position)
{
    // A drag to 350 stops at 300, which puts the tab control at 306.
    position = std::clamp(position, 100, 300);
    const int limit = in.window.width() - 20;
    if (numberGreater(position, limit))
        position = limit;

    MainLayoutInput moved = in;
    moved.splitter.moveLeft(position);
    moved.navigation.setWidth(position - in.navigation.left() - 4);
    moved.tabControl.moveLeft(position + 6);
    moved.tabControl.setWidth(in.window.width() - 4 - position);
    return LayoutMainWindow(moved);
}

} // namespace mireva
