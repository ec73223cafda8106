/*
 * Writes and reads a whole document as a header followed by a body of tagged sections. Writing
 * emits tags and sections in one fixed order. Reading takes the header first, because its version
 * text is handed to the section readers, then walks the body by tag byte. One ElementBudget per
 * call is shared by the grid properties and the cells. A body that ends without the summary tag
 * has its grid emptied, while an exception bypasses that step and leaves in the document what was
 * read so far.
 */
#include "griddoc/container.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "griddoc/cell_section.h"
#include "griddoc/grid_properties.h"
#include "griddoc/limits.h"
#include "griddoc/print_sections.h"
#include "griddoc/record_scheme.h"

namespace mireva::griddoc {

namespace {

constexpr std::array<std::uint8_t, 5> kMagic{'D', 'I', 'D', 'A', 0};
constexpr std::uint32_t kHeaderMark = 88;

enum Tag : std::uint8_t {
    kGroup = 1,
    kProperties = 2,
    kPrintSetup = 3,
    kCells = 4,
    kSummary = 5,
};

int readBody(ByteReader &r, Document &doc, std::string_view version, ElementBudget &budget)
{
    if (r.atEnd())
        return kResultFailed;
    std::uint8_t tag = r.u8();
    // Each group empties the grid before its sections are read, so cells of an earlier group do
    // not survive. A tag other than 1 or 5 ends the walk and is returned as a signed byte: 200
    // gives -56.
    while (tag != kSummary) {
        if (tag != kGroup)
            return static_cast<std::int8_t>(tag);
        clearGrid(doc);
        if (r.u32() == 0)
            return kResultOk;
        // A part of the group that is not announced by its tag byte skips the rest of it.
        if (r.u8() == kProperties) {
            int result = readGridProperties(r, doc, version, budget);
            if (result != kResultOk)
                return result;
            // Each test consumes its byte even on a mismatch, so the byte after the mismatch is
            // taken as the next body tag.
            if (r.u8() == kPrintSetup && readPrintSetup(r, doc.print) == kResultOk &&
                r.u8() == kCells)
                readCells(r, doc, version, budget);
        }
        tag = r.u8();
    }
    return kSummary;
}

} // namespace

void writeHeader(ByteWriter &w, const DocumentHeader &header)
{
    w.bytes(kMagic.data(), kMagic.size());
    // Zero-filled and one byte longer than "04.03", so the sixth byte written is the NUL.
    std::array<char, 6> version{};
    std::memcpy(version.data(), kCurrentVersion, std::strlen(kCurrentVersion));
    w.bytes(version.data(), version.size());
    w.u32(kHeaderMark);
    w.bytes(header.held.data(), header.held.size());
}

int readHeader(ByteReader &r, DocumentHeader &header)
{
    r.bytes(header.magic.data(), header.magic.size());
    if (header.magic != kMagic)
        return kResultRefused;
    header.version = textUpToNul(r.view(6));
    if (r.u32() < kHeaderMark)
        return kResultOldHeader;
    // Filled locally first, so data that ends early leaves header.held as it was, although magic
    // and version are already replaced.
    std::array<std::uint8_t, 56> held;
    r.bytes(held.data(), held.size());
    header.held = held;
    return kResultOk;
}

std::vector<std::uint8_t> writeDocument(const Document &doc, const DocumentHeader &header)
{
    ElementBudget budget(true);
    ByteWriter w;
    writeHeader(w, header);
    w.u8(kGroup);
    // Counts the properties and print setup but not the cells; readBody only tests it for 0.
    w.u32(dword(gridPropertiesSize(doc) + printSetupSize(doc.print)));
    w.u8(kProperties);
    writeGridProperties(w, doc, budget);
    w.u8(kPrintSetup);
    writePrintSetup(w, doc.print);
    w.u8(kCells);
    writeCells(w, doc, budget);
    w.u8(kSummary);
    writeSummary(w, doc.summary);
    if (w.size() > kMaxDocumentBytes)
        throw WriteError("document too large");
    return w.take();
}

LoadResult loadDocument(ByteReader &r, Document &doc, DocumentHeader &header)
{
    if (r.remaining() > kMaxDocumentBytes)
        throw FormatError("document too large");
    LoadResult result;
    result.code = readHeader(r, header);
    if (result.code != kResultOk)
        return result;
    result.headerRead = true;
    ElementBudget budget;
    result.code = readBody(r, doc, header.version, budget);
    if (result.code != kSummary) {
        clearGrid(doc);
        return result;
    }
    result.code = readSummary(r, doc.summary);
    result.complete = true;
    return result;
}

int readDocument(std::span<const std::uint8_t> bytes, Document &doc, DocumentHeader &header)
{
    try {
        ByteReader r(bytes);
        return loadDocument(r, doc, header).code;
    } catch (const FormatError &) {
        return kResultFailed;
    } catch (const std::bad_alloc &) {
        return kResultFailed;
    }
}

} // namespace mireva::griddoc
