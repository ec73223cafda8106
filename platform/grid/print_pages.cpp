#include "print_pages.h"

#include <algorithm>

namespace mireva {

namespace {

double sizeOf(const std::vector<int> &sizes, int first, int end)
{
    double total = 0;
    for (int i = first; i < end; ++i)
        total += std::max(0, sizes[std::size_t(i)]);
    return total;
}

// Fits the columns into `room` toward their needs. Where every column fits at its need, the
// columns narrower than that get it, and the columns wider than theirs are narrowed toward them
// in proportion to the room they have above them. Where not, the columns wider than their needs
// are narrowed so, as far as their needs, and a list that fits as it is lets its columns
// narrower than their needs share the room left, in proportion to what they lack.
std::vector<int> fittedWidths(const std::vector<int> &widths, const std::vector<int> &needs,
                              double room)
{
    const std::size_t count = widths.size();
    std::vector<int> need(count), whole(count), least(count);
    double total = 0, needTotal = 0, wholeTotal = 0, leastTotal = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const int width = std::max(0, widths[i]);
        // Hidden columns stay hidden.
        need[i] = width > 0 && i < needs.size() && needs[i] >= 0 ? needs[i] : width;
        whole[i] = std::max(width, need[i]);
        least[i] = std::min(width, need[i]);
        total += width;
        needTotal += need[i];
        wholeTotal += whole[i];
        leastTotal += least[i];
    }
    std::vector<int> fitted = widths;
    // The columns from `from` toward `to`, keeping `kept` of the room between.
    const auto between = [&](const std::vector<int> &from, const std::vector<int> &to,
                             double kept) {
        for (std::size_t i = 0; i < count; ++i) {
            if (widths[i] > 0)
                fitted[i] = to[i] + int((from[i] - to[i]) * kept);
        }
    };
    if (wholeTotal <= room) {
        between(whole, whole, 1);
    } else if (needTotal <= room) {
        between(whole, need, (room - needTotal) / (wholeTotal - needTotal));
    } else if (total <= room) {
        between(whole, widths, (room - total) / (wholeTotal - total));
    } else if (total > leastTotal) {
        between(widths, least, std::max(0.0, (room - leastTotal) / (total - leastTotal)));
    }
    return fitted;
}

} // namespace

std::vector<PageSpan> breakIntoSpans(const std::vector<int> &sizes, int start, double room)
{
    std::vector<PageSpan> spans;
    const int count = int(sizes.size());
    double used = 0;
    for (int i = std::max(0, start); i < count; ++i) {
        const int size = sizes[std::size_t(i)];
        if (size <= 0) {
            if (!spans.empty())
                spans.back().last = i;
            continue;
        }
        if (spans.empty() || used + size > room + 1e-9) {
            // Hidden items before a new span stay with the span before.
            spans.push_back({i, i});
            used = size;
        } else {
            spans.back().last = i;
            used += size;
        }
    }
    return spans;
}

PrintPlan planPrint(const PrintPlanInput &input)
{
    PrintPlan plan;
    const int rows = int(input.rowHeights.size());
    const int cols = int(input.columnWidths.size());
    const int fixedRows = std::clamp(input.fixedRows, 0, rows);
    const int fixedCols = std::clamp(input.fixedColumns, 0, cols);
    plan.scale = input.scale > 0 ? input.scale : 1;
    plan.columnWidths = input.fitToWidth ? fittedWidths(input.columnWidths, input.columnNeeds,
                                                        input.pageWidth / plan.scale)
                                         : input.columnWidths;
    const double totalWidth = sizeOf(plan.columnWidths, 0, cols);
    if (input.fitToWidth && totalWidth * plan.scale > input.pageWidth && totalWidth > 0)
        plan.scale = input.pageWidth / totalWidth;

    // The fixed rows and columns head every page; at least one pixel is left for the others.
    const double rowRoom =
        std::max(1.0, input.pageHeight / plan.scale - sizeOf(input.rowHeights, 0, fixedRows));
    const double colRoom =
        std::max(1.0, input.pageWidth / plan.scale - sizeOf(plan.columnWidths, 0, fixedCols));
    std::vector<PageSpan> rowSpans = breakIntoSpans(input.rowHeights, fixedRows, rowRoom);
    std::vector<PageSpan> colSpans = breakIntoSpans(plan.columnWidths, fixedCols, colRoom);
    if (rowSpans.empty())
        rowSpans.push_back({fixedRows, fixedRows - 1});
    if (colSpans.empty())
        colSpans.push_back({fixedCols, fixedCols - 1});
    for (const PageSpan &c : colSpans) {
        for (const PageSpan &r : rowSpans)
            plan.pages.push_back({r, c});
    }
    return plan;
}

} // namespace mireva
