#pragma once

// The document container: the 71-byte header, then tag bytes and sections.
//
//   header | 1 | DWORD sections size | 2 | grid properties | 3 | print setup | 4 | cells |
//   5 | summary

#include <cstdint>
#include <span>
#include <vector>

#include "griddoc/byte_io.h"
#include "griddoc/document.h"

namespace mireva::griddoc {

// Result codes of the document operations. A body that does not end with tag byte 5 gives the
// last tag byte read, as a signed byte (1 for a body whose sections size is 0).
inline constexpr int kResultOk = 1;
inline constexpr int kResultFailed = -1;
inline constexpr int kResultRefused = -2;   // magic is not "DIDA" + NUL, or wrong password
inline constexpr int kResultOldHeader = -3; // header DWORD at offset 11 below 88

// The bytes of a document. The header's bytes 15 to 70 come from `header`; its version text
// is always the current one. Throws WriteError for a document beyond the limits of limits.h
// or with a cell kind that has no record.
std::vector<std::uint8_t> writeDocument(const Document &doc, const DocumentHeader &header = {});

// Reads a document over `doc` (fields a document leaves out keep their values) and `header`,
// checking it against doc.password. Gives the open's result code: 1, -1 (also for data that
// ends early or breaks a limit), -2, -3 or the last tag byte. A body that does not end with
// tag byte 5 empties the grid (clearGrid).
int readDocument(std::span<const std::uint8_t> bytes, Document &doc, DocumentHeader &header);

// The steps of readDocument, for the open path.
struct LoadResult {
    int code = kResultOk;
    bool headerRead = false; // false: -2 or -3 from the header, nothing else was read
    bool complete = false;   // the body ended with tag byte 5 and the summary was read
};
// Throws FormatError where readDocument gives -1 for a failure raised during reading.
LoadResult loadDocument(ByteReader &r, Document &doc, DocumentHeader &header);

int readHeader(ByteReader &r, DocumentHeader &header);
void writeHeader(ByteWriter &w, const DocumentHeader &header);

} // namespace mireva::griddoc
