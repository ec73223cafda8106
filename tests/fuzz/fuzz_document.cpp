// libFuzzer target for the grid document reader. Every input must be read without a crash,
// hang or huge allocation; an input that opens must be written, and what is written must
// reopen with result 1 and write the same bytes again.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "griddoc/container.h"
#include "griddoc/session.h"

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
    if (result != kResultOk)
        return 0;

    std::vector<std::uint8_t> first = written(doc, header);
    Document again;
    DocumentHeader againHeader;
    if (readDocument(first, again, againHeader) != kResultOk)
        std::abort();
    if (written(again, againHeader) != first)
        std::abort();
    return 0;
}
