#pragma once

// Printing a grid: its pages painted as the grid shows its cells, on a printer, a PDF file or
// the print preview, with the grid's print setup (see print_options.h).

#include <QString>
#include <functional>

class QPainter;
class QPrinter;
class QRectF;
class QWidget;

namespace mireva {

class Grid;

// Told before each page is painted: its index and the number of pages; false stops the
// painting there.
using PrintProgress = std::function<bool(int page, int pageCount)>;

// Paints every page of the grid. `pageRect` is the printable area of a page in the painter's
// coordinates, `dpi` the device's resolution; `newPage` moves on to a fresh page and gives
// false when it cannot. Gives the number of pages painted.
int paintGridPages(const Grid &grid, QPainter &painter, const QRectF &pageRect, double dpi,
                   const std::function<bool()> &newPage, const PrintProgress &progress = {});

// Gives the printer the page layout of the grid's print setup.
void applyPrintSetup(const Grid &grid, QPrinter &printer);

// Prints the grid's pages on the printer (set up by applyPrintSetup); the number of pages, 0
// when the printer could not be started.
int printGrid(const Grid &grid, QPrinter &printer, const PrintProgress &progress = {});

// printGrid with a progress dialog over `parent`, shown once the painting has lasted
// `delayMs`; its "取消" stops after the page in hand, and the pages painted so far are kept.
int printGridWithProgress(const Grid &grid, QPrinter &printer, QWidget *parent, int delayMs = 1000);

// Writes the pages that the preview shows to a PDF file; the number of pages, 0 when the file
// cannot be written.
int printGridToPdf(const Grid &grid, const QString &path);

} // namespace mireva
