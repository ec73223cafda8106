#pragma once

// Reads a sheet of a workbook file, whichever of the two formats it is in: .xlsx (a zip) or
// .xls (a compound document), told by the file's first bytes rather than its name.

#include "workbook_sheet.h"

#include <QString>

namespace mireva {

SheetReadResult readWorkbookSheet(const QString &path, int sheetNumber,
                                  const WorkbookLimits &limits = {});

// The message that tells the user why a workbook was refused.
QString workbookErrorMessage(WorkbookError error);

} // namespace mireva
