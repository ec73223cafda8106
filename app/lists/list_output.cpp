/*
 * Sends a list grid to the print preview or to an .xlsx file. exportList() checks the rows, asks
 * for a file name, settles the real path and then runs the grid's export, which reports back to an
 * ExportProgress. That object's return value tells the export whether to go on, and its
 * cancelled() afterwards separates a cancelled export from a failed one.
 */
#include "lists/list_output.h"

#include "grid/grid.h"
#include "grid/workbook_export.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QProgressDialog>

#include <memory>

namespace mireva {

namespace {

// A list holds data when it has more rows than its caption and totals rows.
bool holdsData(const Grid &grid)
{
    return grid.RowGetCount() > 2;
}

// The progress of an export, as writeWorkbook() reports it: a window with a cancel button once
// the export has run for `delayMs`.
class ExportProgress {
public:
    // The clock starts here, so time spent in the save dialog does not count towards the delay.
    ExportProgress(QWidget *parent, int delayMs) : m_parent(parent), m_delayMs(delayMs)
    {
        m_clock.start();
    }

    bool operator()(int done, int total)
    {
        // Until the delay has passed there is no window and no event processing here, so a short
        // export offers no cancel.
        if (!m_dialog) {
            if (m_clock.elapsed() < m_delayMs)
                return true;
            m_dialog = std::make_unique<QProgressDialog>(QString(), QStringLiteral("取消"), 0,
                                                         total, m_parent);
            m_dialog->setWindowTitle(QStringLiteral("导出Excel"));
            m_dialog->setWindowModality(Qt::ApplicationModal);
            m_dialog->setMinimumDuration(0);
            m_dialog->setAutoReset(false);
            m_dialog->setAutoClose(false);
            m_dialog->show();
        }
        if (done < total) {
            m_dialog->setLabelText(
                QStringLiteral("正在导出：第 %1 行，共 %2 行").arg(done + 1).arg(total));
            m_dialog->setValue(done);
        } else if (m_dialog->maximum() != 0) {
            // The library compresses the file and tells nothing of its progress.
            m_dialog->setLabelText(QStringLiteral("正在保存文件…"));
            // An empty range shows a busy bar without an end; it also makes the maximum 0, so this
            // branch runs once.
            m_dialog->setRange(0, 0);
        }
        // Lets the dialog repaint and a press on its cancel button arrive before the flag is read.
        QApplication::processEvents();
        return !m_dialog->wasCanceled();
    }

    bool cancelled() const { return m_dialog && m_dialog->wasCanceled(); }

private:
    QWidget *m_parent;
    int m_delayMs;
    QElapsedTimer m_clock;
    std::unique_ptr<QProgressDialog> m_dialog;
};

} // namespace

QString workbookFileName(const QString &chosen)
{
    // Cutting three letters keeps the dot: "a.XLS" becomes "a.xlsx".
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

void exportList(QWidget *parent, Grid &grid, int progressDelayMs)
{
    if (!holdsData(grid))
        return;
    // Checked before the save dialog, so nobody picks a name for an export that cannot happen; the
    // count includes the caption and totals rows.
    if (grid.RowGetCount() > kWorkbookMaxRows) {
        dialogs().errorMessage(parent,
                               QStringLiteral("列表有%1行，超过了Excel工作表最多的%2行，无法导出！")
                                   .arg(grid.RowGetCount())
                                   .arg(kWorkbookMaxRows),
                               QStringLiteral("导出Excel"));
        return;
    }
    // Dialogs run an event loop in which the grid can be destroyed; this pointer then turns null.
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
    ExportProgress progress(parent, progressDelayMs);
    // The lambda holds a reference, because cancelled() must later ask the same object that showed
    // the dialog.
    const bool written = grid.GridSaveExcelFileForOle(
        path, QString(), [&progress](int done, int total) { return progress(done, total); });
    // Restored before the error message, which would otherwise open under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!written && !progress.cancelled())
        dialogs().errorMessage(parent, QStringLiteral("导出失败，无法写入文件：%1").arg(path),
                               QStringLiteral("导出Excel"));
}

} // namespace mireva
