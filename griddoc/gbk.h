#pragma once

// The one GBK <-> UTF-8 conversion for callers of the document model, whose texts are GBK.

#include <string>
#include <string_view>

namespace mireva::griddoc {

// GBK bytes as UTF-8; a byte sequence that is not GBK becomes U+FFFD.
std::string gbkToUtf8(std::string_view gbk);

// UTF-8 text as GBK; a character that GBK lacks (or bytes that are not UTF-8) becomes '?'.
std::string utf8ToGbk(std::string_view utf8);

} // namespace mireva::griddoc
