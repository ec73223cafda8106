#pragma once

// Reads one sheet of an .xls workbook (the older binary format) with freexl: numbers, texts and
// its dates as date texts, within the same limits as the .xlsx reader.

#include "workbook_sheet.h"

#include <QString>

namespace mireva {

// The sheet of that number (1 is the first) of the .xls file at path. Encrypted files are
// unreadable.
SheetReadResult readXlsSheet(const QString &path, int sheetNumber,
                             const WorkbookLimits &limits = {});

} // namespace mireva
