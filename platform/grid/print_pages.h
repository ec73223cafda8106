#pragma once

// How a grid is cut into printed pages: the rows below the fixed rows go down the pages, the
// columns beside the fixed columns across them, and the fixed rows and columns head every page.
// Sizes are grid pixels; items of size 0 (hidden rows and columns) are left out.

#include <vector>

namespace mireva {

// Items first to last, both included; hidden items inside the range take no room.
struct PageSpan {
    int first = 0;
    int last = -1;
    bool empty() const { return last < first; }
    friend bool operator==(const PageSpan &, const PageSpan &) = default;
};

// Breaks the items from `start` on into consecutive spans that fit into `room` each. An item
// larger than the room gets a span of its own; hidden items at the end of a span belong to it.
// No span when no item from `start` on is visible.
std::vector<PageSpan> breakIntoSpans(const std::vector<int> &sizes, int start, double room);

struct PrintPlanInput {
    std::vector<int> rowHeights;
    std::vector<int> columnWidths;
    int fixedRows = 1;
    int fixedColumns = 0;
    // The printable body of one page (without header and footer) in grid pixels at scale 1.
    double pageWidth = 0;
    double pageHeight = 0;
    double scale = 1;
    // Fits every visible column across one page: columns wider than their texts are narrowed
    // toward the widths in columnNeeds first (in proportion to the room they have), and only
    // when those do not fit either is the scale shrunk. Columns narrower than their texts get
    // the widths in columnNeeds where every column fits at its own, else a share of the room
    // that a list narrower than the page leaves.
    bool fitToWidth = false;
    // The narrowest width each column may take in a fit, so that its texts show whole; empty,
    // or an entry below 0, lets the column keep its width.
    std::vector<int> columnNeeds;
};

struct PrintPage {
    PageSpan rows;    // below the fixed rows; empty when the grid has no other row
    PageSpan columns; // beside the fixed columns
    friend bool operator==(const PrintPage &, const PrintPage &) = default;
};

struct PrintPlan {
    double scale = 1;
    // The column widths printed, before the scale.
    std::vector<int> columnWidths;
    // Down the rows first, then across to the next columns; at least one page.
    std::vector<PrintPage> pages;
};

PrintPlan planPrint(const PrintPlanInput &input);

} // namespace mireva
