// libFuzzer target for the grid document reader and writer. Every input is read as a
// document, without a crash, hang or huge allocation; an input that opens must be written, and
// what is written must reopen with result 1 and write the same bytes again.
//
// That is what a read promises: it sets every field the document holds and leaves the others
// as the grid held them, and the cells it rebuilds hold, for every item left out, the value
// the writer leaves out (a button its position). So what was written from a grid, read over
// that grid, gives it back. A grid that an input opened into is read over; the same input also
// builds a document model in the form a read into a new grid gives, which is read into a new
// grid.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "griddoc/container.h"
#include "griddoc/session.h"
#include "random_document.h"

namespace {

using namespace mireva::griddoc;

// A host that checks that drawing comes back on every open path.
class CheckingHost : public GridHost {
public:
    Document &document() override { return doc; }
    void endCellEdit() override {}
    void clearFormulaCellLists() override {}
    bool drawingEnabled() const override { return drawing; }
    void setDrawingEnabled(bool enabled) override { drawing = enabled; }
    void setDocumentPath(const std::string &) override {}
    void setFocusNone() override {}
    void updateScrollBars() override {}
    void redraw() override {}
    void resetView(int, int) override {}
    void applyTreeColumn(const TreeColumn &) override {}
    void showError(std::string_view, std::string_view) override {}

    Document doc;
    bool drawing = true;
};

std::vector<std::uint8_t> written(const Document &doc, const DocumentHeader &header)
{
    try {
        return writeDocument(doc, header);
    } catch (const WriteError &) {
        std::abort(); // a document that was read must be writable
    }
}

// What `first` holds, read over `grid`, must open and write `first` again.
void checkReopens(const std::vector<std::uint8_t> &first, Document grid)
{
    DocumentHeader header;
    if (readDocument(first, grid, header) != kResultOk)
        std::abort();
    if (written(grid, header) != first)
        std::abort();
}

void checkModel(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    Document model = fuzz::randomDocument(input);
    std::vector<std::uint8_t> first;
    try {
        first = writeDocument(model);
    } catch (const WriteError &) {
        return;
    }
    Document fresh;
    fresh.password = model.password;
    checkReopens(first, fresh);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::span<const std::uint8_t> bytes(data, size);

    CheckingHost host;
    DocumentSession session;
    int opened = session.openBytes(host, bytes, "fuzz", "");
    if (!host.drawing)
        std::abort();

    Document doc;
    DocumentHeader header;
    int result = readDocument(bytes, doc, header);
    if (result != opened)
        std::abort();
    if (result == kResultOk)
        checkReopens(written(doc, header), doc);

    checkModel(data, size);
    return 0;
}
