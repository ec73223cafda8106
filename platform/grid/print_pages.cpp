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

// Narrows the columns wider than their needs toward them, in proportion to the room they have
// above them, until the total fits into `room` or every column is at its need. Columns of a list
// that fits are widened toward their needs instead, in proportion to what they lack, as far as
// the room goes.
std::vector<int> fittedWidths(const std::vector<int> &widths, const std::vector<int> &needs,
                              double room)
{
    std::vector<int> fitted = widths;
    std::vector<int> least(widths.size());
    std::vector<int> lacking(widths.size());
    double total = 0;
    double leastTotal = 0;
    double lackingTotal = 0;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        const int width = std::max(0, widths[i]);
        const int need = i < needs.size() && needs[i] >= 0 ? needs[i] : width;
        least[i] = std::min(width, need);
        lacking[i] = width > 0 ? std::max(0, need - width) : 0;
        total += width;
        leastTotal += least[i];
        lackingTotal += lacking[i];
    }
    if (total <= room) {
        if (lackingTotal <= 0)
            return fitted;
        const double given = std::min(1.0, (room - total) / lackingTotal);
        for (std::size_t i = 0; i < widths.size(); ++i)
            fitted[i] += int(lacking[i] * given);
        return fitted;
    }
    if (total <= leastTotal)
        return fitted;
    const double kept = std::clamp((room - leastTotal) / (total - leastTotal), 0.0, 1.0);
    for (std::size_t i = 0; i < widths.size(); ++i) {
        if (widths[i] > 0)
            fitted[i] = least[i] + int((widths[i] - least[i]) * kept);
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
