#pragma once

// The one GBK <-> UTF-8 conversion for callers of the document model, whose texts are GBK.

#include <string>
#include <string_view>

namespace mireva::griddoc {

// GBK bytes as UTF-8; a byte sequence that is not GBK becomes U+FFFD.
std::string gbkToUtf8(std::string_view gbk);

// UTF-8 text as GBK; a character that GBK lacks (or bytes that are not UTF-8) becomes '?'.
std::string utf8ToGbk(std::string_view utf8);

// The same for GB18030, the superset of GBK that covers all of Unicode: every GBK byte sequence
// reads the same, and characters that GBK lacks keep a four-byte form instead of becoming '?'.
// For texts that must survive whole (enciphered passwords).
std::string gb18030ToUtf8(std::string_view gb18030);
std::string utf8ToGb18030(std::string_view utf8);

} // namespace mireva::griddoc
