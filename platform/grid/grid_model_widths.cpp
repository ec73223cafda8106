#include "grid_model.h"
#include "number_chars.h"
#include "plain_advances.h"

#include "core/numbers.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <utility>
#include <vector>

namespace mireva {

namespace {

// A cell's value and look: equal keys show the same text in the same font.
struct ShownKey {
    quint64 value = 0;
    quint16 attr = 0;
    bool operator==(const ShownKey &) const = default;
};

size_t qHash(const ShownKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.value, key.attr);
}

// A text of the arena in one font: equal characters are as wide wherever they are stored.
struct StoredText {
    QStringView text;
    quint16 font = 0;
    bool operator==(const StoredText &other) const
    {
        return font == other.font && text == other.text;
    }
};

// A text cell's width, kept by its key.
struct KnownWidth {
    ShownKey key;
    int width = -1;
    static std::size_t indexOf(const ShownKey &key)
    {
        const quint64 mixed = (key.value ^ (key.value >> 32) ^ key.attr) * 0x9E3779B97F4A7C15ull;
        return std::size_t(mixed >> 55);
    }
};

size_t qHash(const StoredText &key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.font);
}

int decimalDigits(quint64 n)
{
    int digits = 1;
    for (quint64 power = 10; digits < 20 && n >= power; power *= 10)
        ++digits;
    return digits;
}

// A width that the text of `value` under `format` does not exceed (what formatNumber() writes:
// an optional minus, the whole digits, then the point and the decimals); INT_MAX when that
// cannot be told without writing the text.
int widestTextOfNumber(double value, const TextFormat &format, const PlainAdvances &plain)
{
    const double magnitude = std::fabs(value);
    if (!std::isfinite(value) || magnitude >= 1e15)
        return INT_MAX;
    const bool numeric = format.dataType == TextFormat::DataType::Numeric;
    const bool minus = value < 0 && (!numeric || format.displayMinus);
    const auto whole = quint64(magnitude);
    if (!numeric) {
        if (double(whole) != magnitude)
            return INT_MAX;
        return plain.widestNumber(decimalDigits(whole), minus, false);
    }
    // Rounding to the decimals may carry into one more whole digit.
    const int decimals = std::clamp(format.decimals, 0, 15);
    return plain.widestNumber(decimalDigits(whole + 1) + decimals, minus, decimals > 0);
}

// A magnitude below which no number's text under a numeric `format` is wider than `widest`, as
// widestTextOfNumber() tells it, with a minus or not; 0 for other formats.
double magnitudeNotWider(const TextFormat &format, const PlainAdvances &plain, int widest)
{
    if (format.dataType != TextFormat::DataType::Numeric)
        return 0;
    const int decimals = std::clamp(format.decimals, 0, 15);
    // Whole digits of the magnitude plus one: below 10^digits - 1 there are at most `digits`.
    int digits = 0;
    while (digits < 15 && plain.widestNumber(digits + 1 + decimals, true, decimals > 0) <= widest)
        ++digits;
    return digits == 0 ? 0 : std::pow(10.0, digits) - 1;
}

} // namespace

int GridModel::widestShownText(int col, const MeasureText &measure) const
{
    if (col < 0 || col >= m_cols)
        return -1;
    std::vector<bool> which(std::size_t(m_cols), false);
    which[std::size_t(col)] = true;
    return widestShownTexts(which, measure,
                            [](const QFont *) { return nullptr; })[std::size_t(col)];
}

std::vector<int> GridModel::widestShownTexts(const std::vector<bool> &columns,
                                             const MeasureText &measure,
                                             const PlainAdvancesOf &plainOf) const
{
    // The font and plain advances of each font index met.
    struct FontOf {
        quint16 index;
        const QFont *font;
        const PlainAdvances *plain;
    };
    // What each column has found so far.
    struct Column {
        // The values laid out: the first few in a list, since a list's column mostly repeats a
        // few of them, the others in a set; stored texts by their characters, wherever stored.
        std::array<ShownKey, 16> recent;
        std::size_t recentCount = 0;
        QSet<ShownKey> measured;
        QHash<StoredText, int> measuredTexts;
        // The widths of the texts met last, by their cells' keys: a list's column mostly
        // repeats its texts, stored once for the cells that share them.
        std::array<KnownWidth, 512> known;
        // The cell looked at last, mostly the one above: a cell equal to it is not wider.
        ShownKey above;
        bool any = false;
        int widest = -1;
        // The last looks met, their fonts and formats: a list's column mostly alternates
        // between a few (colours).
        struct Look {
            quint16 look;
            FontOf font;
            const TextFormat *format;
            // For a number format in plain advances: numbers of a smaller magnitude are not
            // wider than `boundWidest` (see magnitudeNotWider()).
            int boundWidest = -2;
            double notWiderBelow = 0;
        };
        std::array<Look, 4> looks;
        std::size_t lookCount = 0, nextLook = 0;

        bool laidOut(const ShownKey &key) const
        {
            const auto end = recent.begin() + std::ptrdiff_t(recentCount);
            return std::find(recent.begin(), end, key) != end || measured.contains(key);
        }
        void remember(const ShownKey &key)
        {
            if (recentCount < recent.size())
                recent[recentCount++] = key;
            else
                measured.insert(key);
        }
    };
    std::vector<int> sized;
    for (int c = 0; c < m_cols; ++c)
        if (std::size_t(c) < columns.size() && columns[std::size_t(c)])
            sized.push_back(c);
    std::vector<Column> state(sized.size());
    std::vector<FontOf> fonts;
    TextArena::InlineChars chars;
    NumberChars numberChars;
    for (int r = 0; r < m_rows; ++r) {
        const RowRef cells = rowRef(r);
        for (std::size_t i = 0; i < sized.size(); ++i) {
            const int col = sized[i];
            Column &column = state[i];
            const quint16 a = cells.attrs[col];
            const CellKind kind = kindOf(a);
            if (kind == CellKind::Empty)
                continue;
            const Value &v = cells.values[col];
            const bool numberKind = kind == CellKind::Number;
            // A stored text is the same whether or not cells share it.
            const ShownKey key{numberKind ? std::bit_cast<quint64>(v.number)
                                          : quint64(v.text.offset) << 32 |
                                                (v.text.length & ~TextArena::Slot::kShared),
                               a};
            if (column.any && key == column.above)
                continue;
            column.any = true;
            column.above = key;
            // A text whose width is known, in its look, and not wider.
            if (!numberKind) {
                const KnownWidth &known = column.known[KnownWidth::indexOf(key)];
                if (known.key == key && known.width >= 0 && known.width <= column.widest)
                    continue;
            }
            const quint16 look = lookOf(a);
            const auto lookEnd = column.looks.begin() + std::ptrdiff_t(column.lookCount);
            auto seenLook =
                std::find_if(column.looks.begin(), lookEnd,
                             [&](const Column::Look &known) { return known.look == look; });
            if (seenLook == lookEnd) {
                const quint16 fontIndex = m_styles.style(m_styles.lookStyle(look)).font;
                auto f = std::find_if(fonts.begin(), fonts.end(), [&](const FontOf &known) {
                    return known.index == fontIndex;
                });
                if (f == fonts.end()) {
                    const QFont *font = m_styles.font(fontIndex);
                    fonts.push_back({fontIndex, font, plainOf(font)});
                    f = fonts.end() - 1;
                }
                seenLook = column.looks.begin() + std::ptrdiff_t(column.nextLook);
                *seenLook = {look, *f, &m_styles.format(m_styles.lookFormat(look))};
                column.nextLook = (column.nextLook + 1) % column.looks.size();
                column.lookCount = std::min(column.lookCount + 1, column.looks.size());
            }
            const QFont *font = seenLook->font.font;
            const PlainAdvances *plain = seenLook->font.plain;
            // The width when it is told without laying the text out, else -1.
            int width = -1;
            QStringView text;
            if (numberKind && plain) {
                // A hidden zero shows nothing.
                if (!m_drawZero && numbersEqual(v.number, 0))
                    continue;
                const TextFormat &format = *seenLook->format;
                if (seenLook->boundWidest != column.widest) {
                    seenLook->boundWidest = column.widest;
                    seenLook->notWiderBelow = magnitudeNotWider(format, *plain, column.widest);
                }
                if (std::fabs(v.number) < seenLook->notWiderBelow ||
                    widestTextOfNumber(v.number, format, *plain) <= column.widest)
                    continue;
                if (format.dataType == TextFormat::DataType::General) {
                    const QStringView general = generalNumberChars(v.number, numberChars);
                    if (!general.isEmpty()) {
                        width = plain->width(general);
                        if (width <= column.widest)
                            continue;
                    }
                }
            } else if (numberKind) {
                // A value laid out before cannot widen the column again.
                if (column.laidOut(key))
                    continue;
            } else {
                // The width of a text met before, else the sum of its advances, else the width
                // of equal characters laid out before.
                KnownWidth &known = column.known[KnownWidth::indexOf(key)];
                if (known.key == key && known.width >= 0) {
                    width = known.width;
                } else if (plain && v.text.isInline()) {
                    width =
                        plain->inlineWidth(TextArena::inlineSymbols(v.text), int(v.text.size()));
                    known = {key, width};
                } else {
                    text = m_texts.view(v.text, chars);
                    if (text.isEmpty())
                        continue;
                    if (plain)
                        width = plain->width(text);
                    if (width < 0 && !v.text.isInline()) {
                        const auto laidOut =
                            column.measuredTexts.constFind({text, seenLook->font.index});
                        if (laidOut != column.measuredTexts.cend())
                            width = *laidOut;
                    } else if (width < 0 && column.laidOut(key)) {
                        continue;
                    }
                    if (width >= 0)
                        known = {key, width};
                }
                if (width >= 0 && width <= column.widest)
                    continue;
            }
            // A cell left out does not stand for the cells equal to it.
            const QRect block = mergedBlock(r, col);
            if (block.width() > 1 || block.top() != r) {
                column.any = false;
                continue;
            }
            if (!numberKind && width < 0) {
                width = measure(text.toString(), font);
                if (v.text.isInline())
                    column.remember(key);
                else
                    column.measuredTexts.insert({text, seenLook->font.index}, width);
            } else if (width < 0) {
                const QString shown = displayText(r, col);
                if (plain)
                    width = shown.isEmpty() ? -1 : plain->width(shown);
                if (width < 0 && !shown.isEmpty())
                    width = measure(shown, font);
                if (!plain)
                    column.remember(key);
            }
            column.widest = std::max(column.widest, width);
        }
    }
    std::vector<int> widest(std::size_t(m_cols), -1);
    for (std::size_t i = 0; i < sized.size(); ++i)
        widest[std::size_t(sized[i])] = state[i].widest;
    return widest;
}

} // namespace mireva
