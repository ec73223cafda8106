#pragma once

// The document password's stored form.

#include <cstdint>
#include <string>
#include <string_view>

namespace mireva::griddoc {

// The 16-bit verifier of a text (bytes taken as signed 8-bit values).
std::uint16_t passwordVerifier(std::string_view text);

// The digest text stored for a password: the decimal verifier of each of its first twelve
// bytes, then that of the remaining bytes as one text; empty for an empty password.
std::string passwordDigest(std::string_view password);

// The password field holds 64 bytes; a longer digest is compared by its first 64.
inline constexpr std::size_t kPasswordFieldBytes = 64;

} // namespace mireva::griddoc
