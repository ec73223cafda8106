#pragma once

// Writing the cells of a grid as an .xlsx workbook (libxlsxwriter), one worksheet, one row per
// grid row. Columns of width 0 are left out and the others move up to close the gap; texts are
// written as texts and numbers as numbers; a cell that shows nothing (a zero number while zeros
// are not drawn) stays empty; merged blocks are merged over their shown columns. The worksheet
// is written row by row (libxlsxwriter's constant memory mode), so a list of any length costs
// little memory.

#include <QString>

#include <functional>

struct lxw_worksheet;

namespace mireva {

class GridModel;

// The most rows a worksheet holds; one grid row is one worksheet row.
inline constexpr int kWorkbookMaxRows = 1048576;

struct WorkbookLooks {
    // Bold fixed rows and cells of a bold font, the number formats (two decimals where the cell
    // shows two), text colours, horizontal alignment and column widths close to the grid's.
    bool enabled = true;
};

// Told how many of the grid's rows are written (done of total), now and then while the cells
// are written, then with done equal to total at once and every few hundredths of a second while
// the library compresses the file; false cancels the export.
using WorkbookProgress = std::function<bool(int done, int total)>;

// Writes the workbook into a temporary file in the target's folder and renames it over the
// target when complete, so a failed or cancelled write leaves an older file as it was and no part
// of a new one. False when the file cannot be written or progress cancelled it; *reason (when
// given) then says why. With progress, the compression runs on a worker thread while the calling
// thread keeps calling progress; a cancel then returns at once and the worker removes what it
// wrote.
bool writeWorkbook(const GridModel &model, const QString &path, WorkbookLooks looks,
                   QString *reason = nullptr, const WorkbookProgress &progress = {});

// Adds a merged range to a worksheet written row by row (libxlsxwriter's constant memory mode)
// without writing a cell: worksheet_merge_range() writes the range's cells itself, which that
// mode does not allow once a later row has begun. The range is freed with the worksheet.
void addRowByRowMerge(lxw_worksheet *sheet, int firstRow, int lastRow, int firstCol, int lastCol);

// Excel's column width in characters of a column `pixels` wide.
double workbookColumnWidth(int pixels);

} // namespace mireva
