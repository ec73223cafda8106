#include "lists/list_output.h"

#include "grid/grid.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>

namespace mireva {

namespace {

// A list holds data when it has more rows than its caption and totals rows.
bool holdsData(const Grid &grid)
{
    return grid.RowGetCount() > 2;
}

} // namespace

QString workbookFileName(const QString &chosen)
{
    if (QFileInfo(chosen).suffix().compare(u"xls", Qt::CaseInsensitive) == 0)
        return chosen.chopped(3) + QStringLiteral("xlsx");
    return chosen;
}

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
    const QPointer<Grid> alive(&grid);
    const QString chosen =
        dialogs().saveFile(parent, QStringLiteral("导出Excel"), QStringLiteral("*.xlsx|*.xlsx"),
                           QStringLiteral("xlsx"), QString());
    if (chosen.isEmpty())
        return;
    // The dialog asked about replacing the name it was given, not the one written.
    const QString path = workbookFileName(chosen);
    if (path != chosen && QFileInfo::exists(path) &&
        !dialogs().okCancel(parent, QStringLiteral("文件已存在：%1\n是否替换？").arg(path)))
        return;
    if (!alive) // the window went away during a dialog
        return;
    grid.GridSetSaveExcelFlags(1);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool written = grid.GridSaveExcelFileForOle(path, QString());
    QApplication::restoreOverrideCursor();
    if (!written)
        dialogs().message(parent, QStringLiteral("导出失败，无法写入文件：%1").arg(path));
}

} // namespace mireva
