#pragma once

// The user's ways into a list grid, as real events: a right-button release over a row opens the
// grid's pop-up menu, a click on a caption chooses its item, a double-click on a row; and what a
// print preview showed.

#include <QString>
#include <QStringList>

#include <functional>
#include <ostream>

class QMenu;
class QWidget;

namespace mireva {
class Grid;
class ScriptedDialogs;
} // namespace mireva

namespace mireva::test {

// Presses and releases the right button over a cell of the grid (row -1: below the last row);
// the pop-up menu that opened, or nullptr.
QMenu *rightClickRow(Grid &grid, int row, int col = 1);

// Clicks the visible item of an open pop-up menu that has this caption; false (and the menu
// closed) when it has none.
bool chooseMenuItem(QMenu *menu, const QString &caption);

// Both in one: the menu opened over the row, then the item chosen.
bool chooseFromRowMenu(Grid &grid, int row, const QString &caption);

// The visible captions of a menu, separators left out.
QStringList visibleItems(const QMenu *menu);

// A left double-click on a cell; handlers queued by it have run when this returns.
void doubleClickRow(Grid &grid, int row, int col = 1);

// What a print preview showed, if one opened.
struct Preview {
    bool opened = false;
    QString title;
    int pages = 0;
};

// Runs start; a print preview that it opens is looked at and closed. When no preview is
// expected, waits a moment for one that opens late.
Preview runPreview(const std::function<void()> &start, bool expectOpen);

// The texts of the first row of a workbook's first sheet, joined by ","; empty when it cannot be
// read.
QString firstRowOfWorkbook(const QString &path);

// What a gesture on a list did.
struct Outcome {
    QString window;    // class of the modal window that opened, "" for none
    QString shown;     // what it showed, as the test's describe() tells it
    QStringList asked; // texts of the messages and questions, the filter of a save dialog
    QString exported;  // first row of the workbook written (see firstRowOfWorkbook), "" for none

    bool operator==(const Outcome &) const = default;
};

void PrintTo(const Outcome &outcome, std::ostream *os);

// Runs a gesture with every question cancelled and any save dialog given exportPath (a file
// that does not exist yet): what it did. describe tells what a modal window that opened shows;
// a print preview is described by its title and pages, "Mireva进销存 打印预览 2 页".
Outcome runGesture(ScriptedDialogs &dialogs, const QString &exportPath,
                   const std::function<void()> &gesture,
                   const std::function<QString(QWidget *)> &describe);

// A print preview of the lists as runGesture tells it: its window and what it shows.
inline const QString kPreviewWindow = QStringLiteral("mireva::PrintPreview");
QString previewText(int pages);

} // namespace mireva::test
