#pragma once

// The 60-byte font record that cells, default cells and page texts embed.

#include <array>
#include <cstdint>
#include <string_view>

namespace mireva::griddoc {

// The members of a Windows LOGFONT; the face name is the whole 32-byte array as held.
struct Font {
    std::uint8_t charSet = 1;
    std::uint8_t clipPrecision = 0;
    std::int32_t escapement = 0;
    std::array<char, 32> faceName{};
    std::int32_t height = 0;
    std::uint8_t italic = 0;
    std::int32_t orientation = 0;
    std::uint8_t outPrecision = 0;
    std::uint8_t pitchAndFamily = 0;
    std::uint8_t quality = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t underline = 0;
    std::int32_t weight = 0;
    std::int32_t width = 0;

    // Same font: every member equal, face names byte for byte.
    bool operator==(const Font &) const = default;
};

// Sets the face name (GBK bytes, at most 31 are kept; the rest of the array is NUL).
void setFaceName(Font &font, std::string_view name);
// The face name up to its first NUL.
std::string_view faceName(const Font &font);

// The font of a new default cell: "Arial", height -12, weight 400.
Font defaultFont();

} // namespace mireva::griddoc
