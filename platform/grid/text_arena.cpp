/*
 * Keeps the texts of cells as small slots: a short text made of the sixteen inline symbols is
 * packed into the slot itself, others are copied into character blocks the slot points to.
 * Replaced texts leave garbage that is only counted, until wantsCompaction() finds it worthwhile
 * to copy the live texts into a fresh arena with beginCompaction() and keep(). TextDictionary
 * finds the slot of an equal stored text by its hash, and gives up when texts seldom repeat.
 */
#include "text_arena.h"

#include <algorithm>
#include <utility>

namespace mireva {

quint32 TextArena::allocate(quint32 length)
{
    // The current block stays current, so its remaining room still serves later texts.
    if (length > kBlockChars) { // a block of its own
        m_blocks.push_back(std::make_unique<char16_t[]>(length));
        m_used += length;
        return quint32(m_blocks.size() - 1) << kBlockShift;
    }
    if (kBlockChars - m_fill < length) {
        // The unused end counts as used as well as garbage, since wantsCompaction() compares the
        // two.
        m_garbage += kBlockChars - m_fill; // the end of the full block stays unused
        m_used += kBlockChars - m_fill;
        m_blocks.push_back(std::make_unique<char16_t[]>(kBlockChars));
        m_current = m_blocks.size() - 1;
        m_fill = 0;
    }
    const quint32 offset = quint32(m_current) << kBlockShift | m_fill;
    m_fill += length;
    m_used += length;
    return offset;
}

namespace {

constexpr auto &kInlineSymbols = TextArena::kInlineSymbols;

// The symbol of each character below 128 that an inline text may hold, else -1.
constexpr std::array<qint8, 128> kSymbolOf = [] {
    std::array<qint8, 128> table{};
    // -1 marks the characters without a symbol, because 0 is itself a symbol.
    table.fill(-1);
    for (int i = 0; i < 16; ++i)
        table[std::size_t(kInlineSymbols[i])] = qint8(i);
    return table;
}();

} // namespace

TextArena::Slot TextArena::inlineSlot(QStringView text)
{
    if (text.isEmpty() || text.size() > kInlineChars)
        return {};
    quint64 bits = 0;
    const char16_t *chars = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = chars[i];
        const int symbol = c < 128 ? kSymbolOf[c] : -1;
        if (symbol < 0)
            return {};
        // Four bits for each character, the first lowest: "42" gives 4 | 2 << 4 = 0x24. The low 32
        // bits go into the slot's first field, the rest share the second with the mark and the
        // size.
        bits |= quint64(symbol) << (4 * i);
    }
    return Slot{quint32(bits), Slot::kInline | quint32(text.size()) << Slot::kInlineSizeShift |
                                   quint32(bits >> 32)};
}

TextArena::Slot TextArena::inlineSlotOfInteger(qint64 value)
{
    // The digits from the last: symbols 0 to 9 are the digits themselves.
    int digits[20];
    int n = 0;
    // Negated as unsigned, because the lowest qint64 has no positive counterpart. Its 19 digits
    // fit the array.
    quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    do {
        digits[n++] = int(magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    const int size = n + (value < 0 ? 1 : 0);
    if (size > kInlineChars)
        return {};
    quint64 bits = 0;
    int i = 0;
    // The sign goes first, then the digits from the front: -42 becomes the symbols of '-', 4 and
    // 2, the same slot inlineSlot() gives for that text.
    if (value < 0)
        bits = quint64(kSymbolOf[u'-']) << (4 * i++);
    while (n > 0)
        bits |= quint64(digits[--n]) << (4 * i++);
    return Slot{quint32(bits),
                Slot::kInline | quint32(size) << Slot::kInlineSizeShift | quint32(bits >> 32)};
}

// For an inline slot the view points into `chars`, which must live as long as the view is used.
QStringView TextArena::view(Slot slot, InlineChars &chars) const
{
    if (!slot.isInline())
        return storedView(slot);
    const quint64 bits = inlineSymbols(slot);
    const quint32 size = slot.size();
    for (quint32 i = 0; i < size; ++i)
        chars[i] = kInlineSymbols[(bits >> (4 * i)) & 15u];
    return QStringView(chars.data(), qsizetype(size));
}

TextArena::Slot TextArena::store(QStringView text, Slot old)
{
    // Neither kind owns room in the blocks that could be written over, so the text is stored as if
    // there were no old one.
    if (old.isShared() || old.isInline()) {
        release(old);
        old = Slot{};
    }
    if (const Slot held = inlineSlot(text); held.isInline()) {
        m_garbage += old.length;
        return held;
    }
    // Lengths keep two bits for the marks; no grid text comes near.
    const auto length = quint32(std::min<qsizetype>(text.size(), Slot::kInline - 1));
    if (length == 0) {
        m_garbage += old.length;
        return {};
    }
    // Written over the old text in place. The slot keeps only the new length, so the rest is
    // garbage at once: 7 characters over 10 add 3.
    if (length <= old.length) {
        std::copy_n(text.utf16(), length, at(old.offset));
        m_garbage += old.length - length;
        return {old.offset, length};
    }
    m_garbage += old.length;
    const quint32 offset = allocate(length);
    std::copy_n(text.utf16(), length, at(offset));
    return {offset, length};
}

bool TextArena::wantsCompaction() const
{
    const std::size_t givenUp = m_garbage + m_sharedGivenUp;
    // More than half must be given up, and more than 4096 characters: 5000 of 9000 used is enough,
    // 5000 of 10000 is not.
    return givenUp > 4096 && givenUp * 2 > m_used;
}

void TextArena::beginCompaction(TextArena &fresh) const
{
    fresh.clear();
}

// Called on the fresh arena. Inline slots carry their text and stay valid as they are; others get
// a new offset, so the caller must replace its slot with the one returned.
TextArena::Slot TextArena::keep(const TextArena &from, Slot slot)
{
    if (slot.isInline())
        return slot;
    const quint32 length = slot.size();
    if (length == 0)
        return {};
    const quint32 offset = allocate(length);
    std::copy_n(from.at(slot.offset), length, at(offset));
    return {offset, length};
}

namespace {

// Texts looked up before a column's hit rate is judged, and the rate below which it stops.
constexpr std::size_t kTrialProbes = 4096;
// 4096 / 100 is 40 in whole numbers, so a column with 39 hits or fewer at its 4096th lookup stops.
constexpr std::size_t kMinHitsPerTrial = kTrialProbes / 100;
constexpr std::size_t kMaxEntries = std::size_t(1) << 22;

} // namespace

TextArena::Slot TextDictionary::find(QStringView text, quint32 hash, const TextArena &arena)
{
    if (!m_active)
        return {};
    if (++m_probes == kTrialProbes && m_hits < kMinHitsPerTrial) {
        // clear() switches the dictionary on again, so it must come before m_active is set to
        // false.
        clear();
        m_active = false;
        return {};
    }
    if (m_entries.empty())
        return {};
    const std::size_t mask = m_entries.size() - 1;
    // Probes onward from the hash until an empty entry, one whose slot has size 0. The search ends
    // because add() keeps at least half of the table empty.
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Entry &e = m_entries[i];
        if (e.slot.size() == 0)
            return {};
        if (e.hash == hash && e.slot.size() == quint32(text.size()) &&
            arena.storedView(e.slot) == text) {
            ++m_hits;
            return e.slot;
        }
    }
}

void TextDictionary::add(quint32 hash, TextArena::Slot slot)
{
    if (!m_active || slot.size() == 0 || m_used >= kMaxEntries)
        return;
    // Grows before the table is more than half full: with 64 entries, the 33rd text doubles it to
    // 128.
    if ((m_used + 1) * 2 > m_entries.size())
        grow();
    const std::size_t mask = m_entries.size() - 1;
    std::size_t i = hash & mask;
    while (m_entries[i].slot.size() != 0)
        i = (i + 1) & mask;
    m_entries[i] = Entry{slot, hash};
    ++m_used;
}

void TextDictionary::grow()
{
    // The size starts at 64 and doubles, so it stays a power of two and size - 1 works as the
    // mask.
    const std::size_t size = std::max<std::size_t>(64, m_entries.size() * 2);
    std::vector<Entry> old = std::exchange(m_entries, std::vector<Entry>(size));
    const std::size_t mask = m_entries.size() - 1;
    for (const Entry &e : old) {
        if (e.slot.size() == 0)
            continue;
        // The mask has changed, so each entry is placed anew from its stored hash, without reading
        // its text.
        std::size_t i = e.hash & mask;
        while (m_entries[i].slot.size() != 0)
            i = (i + 1) & mask;
        m_entries[i] = e;
    }
}

void TextDictionary::clear()
{
    m_entries.clear();
    m_entries.shrink_to_fit();
    m_used = 0;
    m_probes = 0;
    m_hits = 0;
    m_active = true;
}

void TextArena::clear()
{
    m_blocks.clear();
    m_blocks.shrink_to_fit();
    m_current = 0;
    // A full fill with no block makes the next allocate() open one, and as no room is left over,
    // nothing is counted as garbage.
    m_fill = kBlockChars;
    m_used = 0;
    m_garbage = 0;
    m_sharedGivenUp = 0;
}

} // namespace mireva
