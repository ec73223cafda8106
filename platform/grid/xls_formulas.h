#pragma once

// The results of formula cells in an .xls workbook. freexl leaves formula cells empty, so the
// values an office program stored with each formula are read here from the file's Workbook
// stream: numbers (dates by their cell format), texts, truth values and error codes.

#include "workbook_sheet.h"

#include <QByteArray>

namespace mireva {

// Adds the stored result of every formula cell of the sheet of that number (1 is the first) to
// the builder. A file that is not a BIFF8 workbook adds nothing; a damaged one fails the builder.
void addXlsFormulaResults(const QByteArray &file, int sheetNumber, SheetBuilder &builder);

} // namespace mireva
