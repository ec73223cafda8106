#pragma once

// Reads one sheet of an .xlsx workbook (a zip of XML parts): its shared and inline strings, its
// numbers, and its dates, told from numbers by the cell's number format. Every size the file
// gives (part sizes, string counts, texts, cell positions) is held to WorkbookLimits before it
// is used, and the parts are read in pieces, so a hostile file cannot exhaust memory.

#include "workbook_sheet.h"

#include <QByteArray>

namespace mireva {

// The sheet of that number (1 is the first, in the workbook's order) from the workbook's bytes.
SheetReadResult readXlsxSheet(const QByteArray &bytes, int sheetNumber,
                              const WorkbookLimits &limits = {});

} // namespace mireva
