#pragma once

#include "text_arena.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QStringView>

#include <array>
#include <climits>
#include <memory>

namespace mireva {

// The advances of the characters that numbers, dates and IDs are written with ("0"-"9", "-",
// ":", ".", " ", "/", "+"), in 1/64 pixel, for a font that sets any text of them exactly as wide
// as its characters side by side (no kerning or ligature among them). A column of many distinct
// numbers and dates is then sized by adding advances instead of laying out each text.
//
// Texts of other characters of the lists (Chinese characters and punctuation, Latin letters and
// signs) are summed too, from advances looked up the first time a character is met, as long as
// each pair of neighbours is set side by side (looked up the first time the pair is met); a
// kerned pair leaves its text to the font engine. The first texts summed so are checked against
// their layout, and any difference leaves every such text of the font to the engine.
class PlainAdvances {
public:
    // The advances of `font`, or null when its texts of these characters are not plain sums;
    // worked out once per font and kept (user-interface thread only).
    static const PlainAdvances *of(const QFont &font);

    // Width in pixels, as QFontMetrics::horizontalAdvance() gives it; -1 when it is not the sum
    // of the text's advances, or not told as one (other characters, a kerned pair). Looks up
    // the characters and pairs met first (user-interface thread only).
    int width(QStringView text) const;
    // width() of the text of an inline cell slot (see TextArena::inlineSymbols()).
    int inlineWidth(quint64 symbols, int count) const
    {
        qint64 sum = 0;
        for (int i = 0; i < count; ++i, symbols >>= 4)
            sum += m_fixed[std::size_t(symbols & 15u)];
        return pixels(sum);
    }
    // A width that no text of `chars` characters, all digits but for an optional minus and a
    // decimal point, exceeds.
    int widestNumber(int digits, bool minus, bool point) const;

private:
    explicit PlainAdvances(const QFont &font) : m_metrics(font) {}
    static constexpr auto &kChars = TextArena::kInlineSymbols;
    static constexpr int kCount = 16;
    // Texts of other characters checked against their layout before they are trusted.
    static constexpr int kChecked = 32;
    static int symbolOf(char16_t c);
    static int pixels(qint64 fixed) { return int((fixed + 32) >> 6); }
    qint64 fixedWidth(QStringView text) const;
    // Of a text holding other characters.
    int otherWidth(QStringView text) const;
    // The advance of a character other than kChars; -1 when it is not summed.
    qint32 otherAdvance(char16_t c) const;
    bool sideBySide(char16_t a, qint32 aAdvance, char16_t b, qint32 bAdvance) const;

    QFontMetricsF m_metrics;
    std::array<qint32, kCount> m_fixed{};
    qint32 m_widestDigit = 0;
    // Looked up as met.
    static constexpr qint32 kNotLookedUp = INT32_MIN;
    mutable std::array<std::unique_ptr<std::array<qint32, 256>>, 256> m_others;
    mutable QHash<quint32, bool> m_pairs;
    mutable int m_checked = 0;
    mutable bool m_othersSummed = true;
};

} // namespace mireva
