// GridOpenFile and GridSaveFile: the grid as the host of the document reader and writer.
#include "core/program_folder.h"
#include "document_conversions.h"
#include "grid.h"
#include "grid_document.h"
#include "griddoc/limits.h"
#include "griddoc/session.h"
#include "ui/dialogs.h"

#include <QFile>
#include <QScrollBar>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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

// The bytes of a document file; empty when it is missing, unreadable, too large or not a regular
// file. A named pipe or a device is opened without waiting and never read.
std::vector<std::uint8_t> readDocumentFile(const std::string &path)
{
    std::vector<std::uint8_t> bytes;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return bytes;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
        std::uint64_t(info.st_size) <= griddoc::kMaxDocumentBytes) {
        bytes.resize(std::size_t(info.st_size));
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += std::size_t(n);
        }
        bytes.resize(done); // a file that shrank while read ends early, as a short file does
    }
    ::close(fd);
    return bytes;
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
    void showError(std::string_view text, std::string_view caption) override
    {
        m_errorShown = true;
        dialogs().errorMessage(&m_grid, QString::fromUtf8(text.data(), qsizetype(text.size())),
                               QString::fromUtf8(caption.data(), qsizetype(caption.size())));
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

// Whether the document's dimensions are within what the reader accepts. A read refused midway
// may have stored counts it then refused; such a document is never applied.
bool withinLimits(const griddoc::Document &doc)
{
    return doc.rows <= griddoc::kMaxRows && doc.columns <= griddoc::kMaxColumns &&
           std::uint64_t(doc.rows) * doc.columns <= griddoc::kMaxGridPositions;
}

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
    // The file is read here, so that what is not a regular file is refused without blocking:
    // no bytes fail the read as a missing file does.
    const std::string path = localPath(name);
    const std::vector<std::uint8_t> bytes = readDocumentFile(path);
    const int result = session().openBytes(host, bytes, path, gbkFromText(password));
    if (!withinLimits(state.document)) {
        state.document = before;
    } else if (host.bodyRead() || !(state.document == before)) {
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
