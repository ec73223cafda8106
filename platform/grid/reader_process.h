#pragma once

// Runs a reader of untrusted files in a child process, so that a reader that crashes, hangs or
// runs out of memory on a damaged file ends only the child: its result comes back through a
// pipe, bounded in size, within a time limit and with the child's memory limited.

#include "workbook_sheet.h"

#include <functional>

namespace mireva {

using SheetReader = std::function<SheetReadResult()>;

struct ReaderProcessLimits {
    int milliseconds = 60000;             // the whole read
    qint64 memoryBytes = qint64(2) << 30; // the child's own allocations, beyond ours
};

// The sheet the reader gave in the child, decoded under the workbook limits; unreadable, with
// the reason, when the child died, timed out or sent a damaged result.
SheetReadResult readInChildProcess(const SheetReader &reader, const WorkbookLimits &limits,
                                   const ReaderProcessLimits &process = {});

} // namespace mireva
