#pragma once

// Opening and saving grid documents on a host grid.
//
// A session keeps the document header record: the version text of the last read and the
// bytes at offsets 15 to 70 of the last successful header read, which the next save writes.
// One session may serve every grid of the program; a new session starts with a fresh header.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "griddoc/container.h"
#include "griddoc/grid_host.h"

namespace mireva::griddoc {

// The message and caption shown after a read that failed (UTF-8).
inline constexpr std::string_view kFormatErrorText = "文件格式不正确";
inline constexpr std::string_view kFormatErrorCaption = "tip";

class DocumentSession {
public:
    const DocumentHeader &header() const { return header_; }

    // Reads the file at `path` into host.document(), checked against `password` (GBK bytes;
    // empty for none). Gives 1, -1 (unreadable file or malformed data, after the message
    // box), -2 (not a document, or wrong password), -3, or the last tag byte of a body that
    // did not end properly (the grid is emptied then).
    int open(GridHost &host, const std::string &path, std::string_view password);
    // The same for bytes already in memory; `path` becomes the document path.
    int openBytes(GridHost &host, std::span<const std::uint8_t> bytes, const std::string &path,
                  std::string_view password);

    // Writes host.document() to `path` with `password` (which becomes the grid's password).
    // The bytes go to a temporary file that then replaces `path`, so a failed save leaves no
    // partial document and any earlier file intact. Gives 1, or -1 when the file cannot be
    // written or the document is beyond the reader's limits.
    int save(GridHost &host, const std::string &path, std::string_view password);

private:
    // Reads `bytes`, or the file at `path` when there are none.
    int load(GridHost &host, const std::span<const std::uint8_t> *bytes, const std::string &path,
             std::string_view password);

    DocumentHeader header_;
};

} // namespace mireva::griddoc
