#pragma once

// A read sheet as bytes, for a reader that runs in a child process and sends its result back
// through a pipe. The bytes come from a process that may have been damaged by the file it read,
// so decoding trusts none of them: every count is checked against what is left, and the sheet
// is built again through a SheetBuilder under the limits.

#include "workbook_sheet.h"

#include <QByteArray>
#include <QByteArrayView>

namespace mireva {

QByteArray encodeSheetResult(const SheetReadResult &result);

// The result the bytes carry; unreadable when they are not a whole, well-formed result.
SheetReadResult decodeSheetResult(QByteArrayView bytes, const WorkbookLimits &limits);

// The most bytes encodeSheetResult() can give for a sheet within the limits.
qint64 maxEncodedSheetBytes(const WorkbookLimits &limits);

} // namespace mireva
