/*
 * Places the pages of a preview in rows of equal pages with a gap around each, and finds the pages
 * that a stretch of the sheet touches. Sheet heights and row tops are qint64, because many large
 * pages can exceed an int. A column count below 1 is taken as 1 throughout.
 */
#include "preview_sheet.h"

#include <algorithm>
#include <limits>

namespace mireva {

namespace {

constexpr double kMinZoom = 0.01;

// One gap more than there are pages: two pages of 100 with a gap of 10 take 2 * 110 + 10 = 230.
qint64 rowsWidth(const PreviewSheet &s)
{
    return qint64(std::max(1, s.columns)) * (s.page.width() + s.gap) + s.gap;
}

} // namespace

int PreviewSheet::rows() const
{
    if (pageCount <= 0)
        return 0;
    const int perRow = std::max(1, columns);
    // Rounds up, so 7 pages at 3 a row make 3 rows.
    return (pageCount + perRow - 1) / perRow;
}

qint64 PreviewSheet::width() const
{
    return std::max<qint64>(rowsWidth(*this), viewWidth);
}

qint64 PreviewSheet::height() const
{
    return qint64(rows()) * (page.height() + gap) + gap;
}

qint64 PreviewSheet::rowTop(int row) const
{
    return gap + qint64(row) * (page.height() + gap);
}

QRect PreviewSheet::pageRect(int index) const
{
    if (index < 0 || index >= pageCount)
        return {};
    const int perRow = std::max(1, columns);
    const qint64 left =
        (width() - rowsWidth(*this)) / 2 + gap + qint64(index % perRow) * (page.width() + gap);
    const qint64 top = rowTop(index / perRow);
    constexpr qint64 kMax = std::numeric_limits<int>::max();
    return QRect(int(std::min(left, kMax)), int(std::min(top, kMax)), page.width(), page.height());
}

int PreviewSheet::rowAt(qint64 y) const
{
    const int count = rows();
    if (count == 0)
        return -1;
    const qint64 pitch = std::max(1, page.height() + gap);
    // The space above the first row counts as row 0, and the gap below a row as part of that row.
    const qint64 row = (y - gap) < 0 ? 0 : (y - gap) / pitch;
    return int(std::min<qint64>(row, count - 1));
}

std::pair<int, int> PreviewSheet::pagesBetween(qint64 top, qint64 bottom) const
{
    // The pair 0 and -1 is an empty span, so a loop from first to last does nothing.
    if (pageCount <= 0 || bottom < top || bottom < gap || top >= height())
        return {0, -1};
    const int perRow = std::max(1, columns);
    const int first = rowAt(top) * perRow;
    const int last = std::min(pageCount - 1, (rowAt(bottom) + 1) * perRow - 1);
    return {first, last};
}

double fitWidthZoom(const QSizeF &paper, int columns, int gap, const QSize &view)
{
    const int perRow = std::max(1, columns);
    if (paper.width() <= 0)
        return 1;
    // The gaps keep their size at any zoom, so they are taken off before dividing.
    const double room = view.width() - double(perRow + 1) * gap;
    return std::max(kMinZoom, room / (perRow * paper.width()));
}

double fitPageZoom(const QSizeF &paper, int columns, int gap, const QSize &view)
{
    if (paper.height() <= 0)
        return fitWidthZoom(paper, columns, gap, view);
    const double tall = (view.height() - 2.0 * gap) / paper.height();
    return std::max(kMinZoom, std::min(fitWidthZoom(paper, columns, gap, view), tall));
}

} // namespace mireva
