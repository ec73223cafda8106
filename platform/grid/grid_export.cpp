// Workbook export of the grid.
#include "grid.h"
#include "workbook_export.h"

namespace mireva {

bool Grid::GridSaveExcelFileForOle(const QString &path, const QString &password,
                                   const WorkbookProgress &progress)
{
    // With a password nothing is written and the call fails.
    if (!password.isEmpty())
        return false;
    // Bit 0 of the flags alone sets the looks: 3 does, 2 does not.
    return writeWorkbook(m_model, path, WorkbookLooks{(m_saveExcelFlags & 1) != 0}, nullptr,
                         progress);
}

} // namespace mireva
