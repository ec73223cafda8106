#pragma once

// Printing a grid: its pages painted as the grid shows its cells, on a printer, a PDF file or
// the print preview, with the grid's print setup (see print_options.h).

#include "print_options.h"
#include "print_pages.h"

#include <QSizeF>
#include <QString>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

class QPainter;
class QPointF;
class QPrinter;
class QRectF;
class QWidget;

namespace mireva {

class Grid;

// Told before each page is painted: its index and the number of pages; false stops the
// painting there.
using PrintProgress = std::function<bool(int page, int pageCount)>;

// What the texts of a grid's shown columns need (Grid::columnTextWidths), for a fit to the page
// width: measured the first time pages need it and kept, so that the pages of another paper and
// the print after a preview do not measure again. Valid while the grid does not change.
class ColumnNeeds {
public:
    explicit ColumnNeeds(const Grid &grid) : m_grid(grid) {}
    const std::vector<int> &widths();

private:
    const Grid &m_grid;
    std::optional<std::vector<int>> m_widths;
};

// The pages of a grid for one printable area: `pageSize` in device units of `dpi`. Made from
// the row heights and column widths alone (see print_pages.h), so it is cheap however long the
// grid is; only a list fitted to the page width has its columns' texts measured, once (by
// `needs` when given). Each page is painted on its own, its texts cut to the printed widths.
class GridPages {
public:
    GridPages(const Grid &grid, const QSizeF &pageSize, double dpi, ColumnNeeds *needs = nullptr);

    int count() const { return int(m_plan.pages.size()); }
    // Paints page `index` (from 0), its printable area's top-left corner at `origin` in device
    // units.
    void paint(QPainter &painter, const QPointF &origin, int index) const;

private:
    const Grid &m_grid;
    PrintOptions m_options;
    double m_toDevice = 1;
    // The printable area, header and footer bands and the cells' room, in grid pixels.
    QSizeF m_page;
    double m_headerBand = 0;
    double m_footerBand = 0;
    double m_cellsHeight = 0;
    PrintPlan m_plan;
};

// Every page, for paintGridPages.
inline constexpr PageSpan kAllPages{0, std::numeric_limits<int>::max()};

// Paints the pages `range` (from 0) of the grid, as far as there are. `pageRect` is the
// printable area of a page in the painter's coordinates, `dpi` the device's resolution;
// `newPage` moves on to a fresh page and gives false when it cannot; `progress` is told the
// pages of the range; `needs`, when given, keeps what the columns need. Gives the number of
// pages painted.
int paintGridPages(const Grid &grid, QPainter &painter, const QRectF &pageRect, double dpi,
                   const std::function<bool()> &newPage, const PrintProgress &progress = {},
                   PageSpan range = kAllPages, ColumnNeeds *needs = nullptr);

// Gives the printer the page layout of the grid's print setup.
void applyPrintSetup(const Grid &grid, QPrinter &printer);

// Prints the grid's pages on the printer (set up by applyPrintSetup), those of its page range
// when it has one; the number of pages, 0 when the printer could not be started.
int printGrid(const Grid &grid, QPrinter &printer, const PrintProgress &progress = {},
              ColumnNeeds *needs = nullptr);

// printGrid with a progress dialog over `parent`, shown once the painting has lasted
// `delayMs`; its "取消" stops after the page in hand, and the pages painted so far are kept.
inline constexpr int kPrintProgressDelayMs = 1000;
int printGridWithProgress(const Grid &grid, QPrinter &printer, QWidget *parent,
                          int delayMs = kPrintProgressDelayMs, ColumnNeeds *needs = nullptr);

// Writes the pages that the preview shows to a PDF file; the number of pages, 0 when the file
// cannot be written.
int printGridToPdf(const Grid &grid, const QString &path);

} // namespace mireva
