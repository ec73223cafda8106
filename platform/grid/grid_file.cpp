// GridOpenFile and GridSaveFile: the grid as the host of the document reader and writer.
#include "core/program_folder.h"
#include "document_conversions.h"
#include "grid.h"
#include "grid_document.h"
#include "griddoc/session.h"
#include "ui/dialogs.h"

#include <QFile>
#include <QScrollBar>

namespace mireva {

namespace {

// One session for every grid of the program: the header record that a save writes back is the
// one of the last document read by any grid.
griddoc::DocumentSession &session()
{
    static griddoc::DocumentSession shared;
    return shared;
}

std::string localPath(const QString &name)
{
    return QFile::encodeName(programFilePath(name)).toStdString();
}

// The grid's side of an open or a save. Drawing is switched off by the caller for the whole
// open, so the flag here is only the one the reader remembers and restores.
class GridDocumentHost : public griddoc::GridHost {
public:
    GridDocumentHost(Grid &grid, GridDocumentState &state)
        : m_grid(grid), m_state(state), m_drawing(grid.GridGetRedraw())
    {}

    griddoc::Document &document() override { return m_state.document; }
    void endCellEdit() override {}
    void clearFormulaCellLists() override {}
    bool drawingEnabled() const override { return m_drawing; }
    void setDrawingEnabled(bool enabled) override { m_drawing = enabled; }
    void setDocumentPath(const std::string &path) override
    {
        m_state.path = QFile::decodeName(QByteArray::fromStdString(path));
    }
    void setFocusNone() override { m_grid.CellSetFocus(-1, -1); }
    void updateScrollBars() override {}
    // Called once the header has been read and the body with it, whatever its result.
    void redraw() override { m_bodyRead = true; }
    void resetView(int, int) override {}
    void applyTreeColumn(const griddoc::TreeColumn &) override {}
    void showError(std::string_view text, std::string_view) override
    {
        m_errorShown = true;
        dialogs().message(&m_grid, QString::fromUtf8(text.data(), qsizetype(text.size())));
    }

    bool bodyRead() const { return m_bodyRead; }
    bool errorShown() const { return m_errorShown; }

private:
    Grid &m_grid;
    GridDocumentState &m_state;
    bool m_drawing;
    bool m_bodyRead = false;
    bool m_errorShown = false;
};

} // namespace

void Grid::DocumentStateDeleter::operator()(GridDocumentState *state) const
{
    delete state;
}

GridDocumentState &Grid::documentState()
{
    if (!m_document)
        m_document.reset(new GridDocumentState);
    return *m_document;
}

griddoc::PrintSetup &Grid::printSetup()
{
    return documentState().document.print;
}

const griddoc::PrintSetup &Grid::printSetup() const
{
    static const griddoc::PrintSetup fresh;
    return m_document ? m_document->document.print : fresh;
}

int Grid::GridOpenFile(const QString &name, const QString &password)
{
    GridDocumentState &state = documentState();
    const bool redraw = GridGetRedraw();
    GridSetRedraw(false);
    GridDocumentHost host(*this, state);
    // A read that fails midway leaves in the document what it read before; the grid shows
    // that, and stays as it was when nothing was read (a missing file, a foreign header).
    const griddoc::Document before = state.document;
    const int result = session().open(host, localPath(name), gbkFromText(password));
    if (host.bodyRead() || !(state.document == before)) {
        applyDocument(state.document, *this);
        horizontalScrollBar()->setValue(0);
        verticalScrollBar()->setValue(0);
    }
    // The reader tells only of failures raised while reading; a file that is not a document,
    // or whose body is malformed, is reported the same way.
    if (result != griddoc::kResultOk && !host.errorShown())
        host.showError(griddoc::kFormatErrorText, griddoc::kFormatErrorCaption);
    GridSetRedraw(redraw);
    return result;
}

int Grid::GridSaveFile(const QString &name, const QString &password)
{
    GridDocumentState &state = documentState();
    captureDocument(*this, state.document);
    GridDocumentHost host(*this, state);
    return session().save(host, localPath(name), gbkFromText(password));
}

} // namespace mireva
