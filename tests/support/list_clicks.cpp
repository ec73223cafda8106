/*
 * Drives a Grid with synthetic mouse events and gathers what opened in response as plain values
 * that a test can compare. The menu helpers chain: a right click yields the open QMenu, and a
 * click at the centre of the matching action chooses it. A modal window can hold up the call that
 * opens it until it is closed, so runPreview and runGesture register a callback first and only
 * then start the gesture. The callback fills a local result by reference, which is returned once
 * the gesture is over.
 */
#include "list_clicks.h"

#include "grid/grid.h"
#include "grid/print_preview.h"
#include "grid/workbook_reader.h"
#include "modal_watch.h"
#include "ui/modal_driver.h"
#include "ui/scripted_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QTest>

namespace mireva::test {

QMenu *rightClickRow(Grid &grid, int row, int col)
{
    QWidget *viewport = grid.viewport();
    // A negative row has no cell, so the point is taken 5 pixels from the left and 3 above the
    // bottom: (5, 97) in a viewport 100 high. That lies below the last row only while the rows
    // leave the bottom of the viewport free.
    const QPoint at =
        row >= 0 ? grid.cellRect(row, col).center() : QPoint(5, viewport->height() - 3);
    QTest::mousePress(viewport, Qt::RightButton, {}, at);
    QTest::mouseRelease(viewport, Qt::RightButton, {}, at);
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

bool chooseMenuItem(QMenu *menu, const QString &caption)
{
    if (!menu)
        return false;
    for (QAction *action : menu->actions()) {
        if (action->isVisible() && !action->isSeparator() && action->text() == caption) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            return true;
        }
    }
    // Left open, this menu could be the active pop-up that a later rightClickRow finds.
    menu->close();
    return false;
}

bool chooseFromRowMenu(Grid &grid, int row, const QString &caption)
{
    return chooseMenuItem(rightClickRow(grid, row), caption);
}

QStringList visibleItems(const QMenu *menu)
{
    QStringList captions;
    if (!menu)
        return captions;
    for (const QAction *action : menu->actions()) {
        if (action->isVisible() && !action->isSeparator())
            captions << action->text();
    }
    return captions;
}

void doubleClickRow(Grid &grid, int row, int col)
{
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(row, col).center());
    QCoreApplication::processEvents();
}

Preview runPreview(const std::function<void()> &start, bool expectOpen)
{
    Preview seen;
    actOnNextModal(
        [&seen](QWidget *window) {
            seen.opened = true;
            seen.title = window->windowTitle();
            // Another kind of window still counts as opened, with pages left at 0.
            if (auto *preview = qobject_cast<PrintPreview *>(window))
                seen.pages = preview->pageCount();
            window->close();
        },
        expectOpen ? 20000 : 200);
    start();
    // The 250 ms outlast the 200 ms given to actOnNextModal, so the callback is not left pending
    // with its reference to the local result.
    if (!expectOpen)
        QTest::qWait(250); // the watch for a window ends
    return seen;
}

QString firstRowOfWorkbook(const QString &path)
{
    const SheetReadResult read = readWorkbookSheet(path, 1);
    QStringList texts(read.sheet.columnCount);
    for (const SheetCell &cell : read.sheet.cells) {
        // Columns without a cell in row 0 keep an empty text, so positions hold: "a" in column 0
        // and 3 in column 2 of three columns give "a,,3".
        if (cell.row == 0)
            texts[cell.column] = cell.kind == SheetCell::Kind::Text ? read.sheet.text(cell)
                                                                    : QString::number(cell.number);
    }
    return texts.join(QLatin1Char(','));
}

void PrintTo(const Outcome &o, std::ostream *os)
{
    *os << "{window " << o.window.toStdString() << ", shown " << o.shown.toStdString()
        << ", asked [" << o.asked.join(" | ").toStdString() << "], exported "
        << o.exported.toStdString() << "}";
}

namespace {

// Shared by previewText and runGesture, so the expected and the observed wording stay the same.
QString pagesText(int pages)
{
    return QStringLiteral("%1 页").arg(pages);
}

} // namespace

QString previewText(int pages)
{
    return QStringLiteral("Mireva进销存 打印预览 ") + pagesText(pages);
}

Outcome runGesture(ScriptedDialogs &dialogs, const QString &exportPath,
                   const std::function<void()> &gesture,
                   const std::function<QString(QWidget *)> &describe)
{
    dialogs.clear();
    // The answers must be in place before the gesture starts, because dialogs ask for them while
    // it runs.
    dialogs.answer(false);
    dialogs.answerFile(exportPath);
    Outcome seen;
    withModal(gesture, [&](QWidget *window) {
        seen.window = QString::fromLatin1(window->metaObject()->className());
        if (auto *preview = qobject_cast<PrintPreview *>(window))
            seen.shown = window->windowTitle() + QLatin1Char(' ') + pagesText(preview->pageCount());
        else
            seen.shown = describe(window);
    });
    seen.asked = dialogs.texts();
    // The file's existence is the only sign of an export, so a file left at exportPath beforehand
    // would be reported as this gesture's.
    if (QFile::exists(exportPath))
        seen.exported = firstRowOfWorkbook(exportPath);
    return seen;
}

} // namespace mireva::test
