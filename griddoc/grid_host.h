#pragma once

// What the open and save paths need of the grid that shows a document. The Qt grid implements
// this interface; the document paths call it in a fixed order (session.h).
//
// The grid's content lives in document(): reads fill it in place (fields a document leaves out
// keep their values), saves write it as it stands. The host shows document() after an open
// returns, whatever the result (on a failed read, what was read before the failure stays).

#include <string>
#include <string_view>

#include "griddoc/document.h"

namespace mireva::griddoc {

class GridHost {
public:
    virtual ~GridHost() = default;

    // The grid's document model. On a save it must be up to date with the grid: control
    // definition texts and tree-column definitions made afresh (the save sets password and
    // allowDraw itself). After an open the host re-applies control texts to its cells and
    // decodes image bytes.
    virtual Document &document() = 0;

    // Ends the cell edit in progress (save only).
    virtual void endCellEdit() = 0;

    // Empties the grid's two lists of formula cells.
    virtual void clearFormulaCellLists() = 0;

    // The drawing-enabled flag: switched off for the duration of an open and restored on
    // every path.
    virtual bool drawingEnabled() const = 0;
    virtual void setDrawingEnabled(bool enabled) = 0;

    // The current document path: empty during an open, the opened path after it (unless the
    // read failed).
    virtual void setDocumentPath(const std::string &path) = 0;

    // Sets no focus cell (row -1, column -1); after a body that did not end properly.
    virtual void setFocusNone() = 0;

    // Updates the scroll bars from document().options[option::kScrollBarState], which the
    // open has just set to 0.
    virtual void updateScrollBars() = 0;

    virtual void redraw() = 0;

    // Shows the cell at `row`, `column` at the top left of the view.
    virtual void resetView(int row, int column) = 0;

    // Applies a tree column's definition to the grid; after a complete read, for each tree
    // column in list order.
    virtual void applyTreeColumn(const TreeColumn &column) = 0;

    // A message box on the grid's window with the error icon; `text` and `caption` are UTF-8.
    virtual void showError(std::string_view text, std::string_view caption) = 0;
};

} // namespace mireva::griddoc
