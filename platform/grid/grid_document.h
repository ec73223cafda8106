#pragma once

// A grid and its grid document: applying a read document to the grid, and bringing the
// document up to date with the grid before a save.

#include "griddoc/document.h"

#include <QString>

namespace mireva {

class Grid;

// What a grid keeps of its document. The model of the last document read holds what the grid
// itself has no place for (print setup, options, default cells, summary), and a save writes it
// back; cells, counts and sizes are taken from the grid afresh before each save.
struct GridDocumentState {
    griddoc::Document document;
    QString path; // of the last document opened; empty when none or the read failed
};

// Replaces the grid's layout and cells by the document's: counts, fixed rows and columns,
// widths and heights, the ordinary default cell (the grid's font, default colours and sizes),
// the looks that fixed cells take from their default cells, and every stored cell (value,
// format, text and background colour, font, alignment, borders, merges). Whether zeros are
// drawn stays as it was. The grid has no default alignment or background per cell kind, so
// ordinary cells that are not stored follow the grid's own defaults. A formula cell shows its
// stored value (its display text when it stores none); formulas are not evaluated.
void applyDocument(const griddoc::Document &doc, Grid &grid);

// Writes the grid's counts, sizes, font, default colours and cells into the document, as
// applyDocument reads them; the rest of the document stays as it is. A formula cell of the
// document stays a formula cell, with its formula, while the grid shows its stored value.
void captureDocument(const Grid &grid, griddoc::Document &doc);

} // namespace mireva
