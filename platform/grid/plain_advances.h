#pragma once

#include <QFont>
#include <QStringView>

#include <array>

namespace mireva {

// The advances of the characters that numbers, dates and IDs are written with ("0"-"9", "-",
// ":", ".", " ", "/", "+"), in 1/64 pixel, for a font that sets any text of them exactly as wide
// as its characters side by side (no kerning or ligature among them). A column of many distinct
// numbers and dates is then sized by adding advances instead of laying out each text.
class PlainAdvances {
public:
    // The advances of `font`, or null when its texts of these characters are not plain sums;
    // worked out once per font and kept (user-interface thread only).
    static const PlainAdvances *of(const QFont &font);

    // Width in pixels, as QFontMetrics::horizontalAdvance() gives it; -1 when the text holds
    // another character.
    int width(QStringView text) const;
    // A width that no text of `chars` characters, all digits but for an optional minus and a
    // decimal point, exceeds.
    int widestNumber(int digits, bool minus, bool point) const;

private:
    static constexpr char16_t kChars[] = u"0123456789-:. /+";
    static constexpr int kCount = 16;
    int symbolOf(char16_t c) const;
    static int pixels(qint64 fixed) { return int((fixed + 32) >> 6); }

    std::array<qint32, kCount> m_fixed{};
    qint32 m_widestDigit = 0;
};

} // namespace mireva
