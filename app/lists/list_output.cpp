#include "lists/list_output.h"

#include "grid/grid.h"
#include "ui/dialogs.h"

#include <QApplication>

namespace mireva {

namespace {

// A list holds data when it has more rows than its caption and totals rows.
bool holdsData(const Grid &grid)
{
    return grid.RowGetCount() > 2;
}

} // namespace

void printList(Grid &grid, bool rowCheck)
{
    if (rowCheck && !holdsData(grid))
        return;
    grid.PRTSetPrintVirtualLine(true);
    grid.PRTSetPreviewWndTitle(QStringLiteral("Mireva进销存 打印预览"));
    grid.PRTPopupPreview();
}

void exportList(QWidget *parent, Grid &grid)
{
    if (!holdsData(grid))
        return;
    const QString path =
        dialogs().saveFile(parent, QStringLiteral("导出Excel"), QStringLiteral("*.xlsx|*.xlsx"),
                           QStringLiteral("xlsx"), QString());
    if (path.isEmpty())
        return;
    grid.GridSetSaveExcelFlags(1);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool written = grid.GridSaveExcelFileForOle(path, QString());
    QApplication::restoreOverrideCursor();
    if (!written)
        dialogs().message(parent, QStringLiteral("导出失败，无法写入文件：%1").arg(path));
}

} // namespace mireva
