/*
 * Finds the width of a text by adding stored character advances instead of laying the text out.
 * PlainAdvances::of() tests once for each font key whether this works for the characters of
 * kChars. width() adds those and passes the whole text to otherWidth() at the first other
 * character, where each pair of neighbours must fit too. What is looked up on the way is kept in
 * the shared object of the font, without a lock, which is why one thread must do all the
 * measuring.
 */
#include "plain_advances.h"

#include <QFontMetricsF>
#include <QHash>

#include <cmath>
#include <memory>

namespace mireva {

namespace {

// Characters whose texts are summed when the font sets their neighbours side by side: printable
// ASCII, a few Latin-1 signs, Chinese characters and punctuation, full-width forms. No control
// character, combining mark, surrogate or joining script.
bool summed(char16_t c)
{
    return (c >= 0x20 && c <= 0x7E) || c == 0xA5 || c == 0xB7 || c == 0xD7 ||
           (c >= 0x2010 && c <= 0x2026) || (c >= 0x3000 && c <= 0x303F) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xFF01 && c <= 0xFF5E) || c == 0xFFE5;
}

} // namespace

// Whole 1/64 pixels let sums and layouts be compared exactly. An advance of 7.25 pixels is 464,
// and pixels() rounds it back to 7.
qint64 PlainAdvances::fixedWidth(QStringView text) const
{
    return std::llround(m_metrics.horizontalAdvance(text.toString()) * 64);
}

int PlainAdvances::symbolOf(char16_t c)
{
    // Filled at compile time, with -1 for a character that is not in kChars. Each of kChars must
    // be below 128 to have a place here.
    static constexpr std::array<qint8, 128> kSymbols = [] {
        std::array<qint8, 128> symbols{};
        symbols.fill(-1);
        for (int i = 0; i < kCount; ++i)
            symbols[std::size_t(kChars[i])] = qint8(i);
        return symbols;
    }();
    return c < 128 ? kSymbols[c] : -1;
}

const PlainAdvances *PlainAdvances::of(const QFont &font)
{
    static QHash<QString, std::shared_ptr<const PlainAdvances>> known;
    const QString key = font.key();
    // A null entry counts as found, so a font that failed the test is not tested again.
    if (auto it = known.constFind(key); it != known.cend())
        return it->get();

    std::shared_ptr<PlainAdvances> advances(new PlainAdvances(font));
    for (int i = 0; i < kCount; ++i) {
        advances->m_fixed[std::size_t(i)] =
            qint32(advances->fixedWidth(QStringView(&kChars[i], 1)));
        // The first ten of kChars are the digits.
        if (i < 10)
            advances->m_widestDigit =
                std::max(advances->m_widestDigit, advances->m_fixed[std::size_t(i)]);
    }
    // Every pair, and texts as the lists show them, must come out as the sum of their characters.
    bool plain = true;
    for (int i = 0; i < kCount && plain; ++i) {
        for (int j = 0; j < kCount && plain; ++j) {
            const QString pair = QString(QChar(kChars[i])) + QChar(kChars[j]);
            plain = advances->fixedWidth(pair) ==
                    qint64(advances->m_fixed[std::size_t(i)]) + advances->m_fixed[std::size_t(j)];
        }
    }
    for (const QString &sample :
         {QStringLiteral("2012-10-15 08:30:59"), QStringLiteral("-1234567.89"),
          QStringLiteral("0.00"), QStringLiteral("1/2 +3:4")}) {
        if (!plain)
            break;
        // symbolOf's result is used unchecked as an index, so a sample may hold only characters of
        // kChars.
        qint64 sum = 0;
        for (QChar c : sample)
            sum += advances->m_fixed[std::size_t(advances->symbolOf(c.unicode()))];
        plain = advances->fixedWidth(sample) == sum;
    }
    if (!plain)
        advances.reset();
    known.insert(key, advances);
    return advances.get();
}

int PlainAdvances::width(QStringView text) const
{
    qint64 sum = 0;
    for (QChar c : text) {
        const int symbol = symbolOf(c.unicode());
        if (symbol < 0)
            return otherWidth(text);
        sum += m_fixed[std::size_t(symbol)];
    }
    return pixels(sum);
}

qint32 PlainAdvances::otherAdvance(char16_t c) const
{
    const int symbol = symbolOf(c);
    if (symbol >= 0)
        return m_fixed[std::size_t(symbol)];
    // The high byte picks a page of 256 advances, made when first needed, and the low byte the
    // entry: U+4E2D is entry 0x2D of page 0x4E.
    auto &page = m_others[c >> 8];
    if (!page) {
        page = std::make_unique<std::array<qint32, 256>>();
        page->fill(kNotLookedUp);
    }
    qint32 &advance = (*page)[c & 0xFF];
    // The -1 of a character that is not summed is stored as well, so kNotLookedUp has to be a
    // different value.
    if (advance == kNotLookedUp)
        advance = summed(c) ? qint32(fixedWidth(QStringView(&c, 1))) : -1;
    return advance;
}

bool PlainAdvances::sideBySide(char16_t a, qint32 aAdvance, char16_t b, qint32 bAdvance) const
{
    // Pairs of kChars are known to be.
    if (symbolOf(a) >= 0 && symbolOf(b) >= 0)
        return true;
    // The order counts: "AV" and "VA" are two keys, since each may be kerned in its own way.
    const quint32 key = quint32(a) << 16 | b;
    auto it = m_pairs.constFind(key);
    if (it == m_pairs.cend()) {
        const char16_t pair[] = {a, b};
        it = m_pairs.insert(key, fixedWidth(QStringView(pair, 2)) == qint64(aAdvance) + bAdvance);
    }
    return *it;
}

int PlainAdvances::otherWidth(QStringView text) const
{
    if (!m_othersSummed)
        return -1;
    qint64 sum = 0;
    char16_t before = 0;
    qint32 beforeAdvance = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const qint32 advance = otherAdvance(c);
        if (advance < 0 || (i > 0 && !sideBySide(before, beforeAdvance, c, advance)))
            return -1;
        sum += advance;
        before = c;
        beforeAdvance = advance;
    }
    if (m_checked < kChecked) {
        ++m_checked;
        if (fixedWidth(text) != sum) {
            m_othersSummed = false;
            return -1;
        }
    }
    return pixels(sum);
}

int PlainAdvances::widestNumber(int digits, bool minus, bool point) const
{
    // Relies on the order of kChars, with the minus at 10 and the point at 12. With a widest digit
    // of 448 and a minus of 256, five digits and a minus come to 2496, or 39 pixels.
    return pixels(qint64(digits) * m_widestDigit + (minus ? m_fixed[10] : 0) +
                  (point ? m_fixed[12] : 0));
}

} // namespace mireva
