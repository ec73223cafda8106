#pragma once

// Writing the cells of a grid as an .xlsx workbook (libxlsxwriter), one worksheet, one row per
// grid row. Columns of width 0 are left out and the others move up to close the gap; texts are
// written as texts and numbers as numbers; a cell that shows nothing (a zero number while zeros
// are not drawn) stays empty; merged blocks are merged over their shown columns. The worksheet
// is written row by row (libxlsxwriter's constant memory mode), so a list of any length costs
// little memory.

#include <QString>

namespace mireva {

class GridModel;

struct WorkbookLooks {
    // Bold fixed rows and cells of a bold font, the number formats (two decimals where the cell
    // shows two), text colours, horizontal alignment and column widths close to the grid's.
    bool enabled = true;
};

// Writes the workbook into a temporary file in the target's folder and renames it over the
// target when complete, so a failed write leaves an older file as it was and no part of a new
// one. False when the file cannot be written; *reason (when given) then says why.
bool writeWorkbook(const GridModel &model, const QString &path, WorkbookLooks looks,
                   QString *reason = nullptr);

// Excel's column width in characters of a column `pixels` wide.
double workbookColumnWidth(int pixels);

} // namespace mireva
