// libFuzzer target for the grid document reader and writer. Every input is read as a
// document, without a crash, hang or huge allocation; an input that opens must be written, and
// what is written must reopen with result 1 and write the same bytes again. The same input
// also builds a document model, which must pass the same test from its first write on.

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

// What `first` holds must reopen with `password` and write `first` again.
void checkReopens(const std::vector<std::uint8_t> &first, const std::string &password)
{
    Document again;
    again.password = password;
    DocumentHeader header;
    if (readDocument(first, again, header) != kResultOk)
        std::abort();
    if (written(again, header) != first)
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
    checkReopens(first, model.password);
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
        checkReopens(written(doc, header), "");

    checkModel(data, size);
    return 0;
}
