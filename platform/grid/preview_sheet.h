#pragma once

// Where the print preview places its pages: rows of `columns` pages of one size, `gap` pixels
// around and between them, the rows centred across a view wider than they are. Plain
// arithmetic, so a preview of tens of thousands of pages knows every page's place at once.

#include <QRect>
#include <QSize>
#include <QSizeF>
#include <utility>

namespace mireva {

struct PreviewSheet {
    int pageCount = 0;
    int columns = 1;
    QSize page; // pixels
    int gap = 10;
    int viewWidth = 0; // the rows are centred across it when narrower

    int rows() const;
    // The whole sheet, gaps included; at least the view's width.
    qint64 width() const;
    qint64 height() const;
    // Page `index` (from 0) in sheet pixels; an empty rectangle outside the pages.
    QRect pageRect(int index) const;
    int rowOf(int index) const { return columns > 0 ? index / columns : 0; }
    // Top of a row of pages, the gap above it not included.
    qint64 rowTop(int row) const;
    // The row of pages at height y: the one whose page or the gap below it holds y, clamped to
    // the rows there are; -1 without pages.
    int rowAt(qint64 y) const;
    // The first and last page of the rows that [top, bottom] reaches; first > last when none.
    std::pair<int, int> pagesBetween(qint64 top, qint64 bottom) const;
};

// The zoom that makes `columns` pages of `paper` pixels (at zoom 1) with their gaps as wide as
// the view, or that makes one row of them fit inside the view altogether.
double fitWidthZoom(const QSizeF &paper, int columns, int gap, const QSize &view);
double fitPageZoom(const QSizeF &paper, int columns, int gap, const QSize &view);

} // namespace mireva
