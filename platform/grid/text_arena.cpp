#include "text_arena.h"

#include <algorithm>

namespace mireva {

TextArena::Slot TextArena::store(QStringView text, Slot old)
{
    const auto length = quint32(text.size());
    if (length <= old.length) {
        std::copy_n(text.utf16(), length, m_chars.data() + old.offset);
        m_garbage += old.length - length;
        return {old.offset, length};
    }
    m_garbage += old.length;
    const auto offset = quint32(m_chars.size());
    m_chars.insert(m_chars.end(), text.utf16(), text.utf16() + length);
    return {offset, length};
}

bool TextArena::wantsCompaction() const
{
    return m_garbage > 4096 && m_garbage * 2 > m_chars.size();
}

void TextArena::beginCompaction(TextArena &fresh) const
{
    fresh.clear();
    fresh.m_chars.reserve(liveChars());
}

TextArena::Slot TextArena::keep(const TextArena &from, Slot slot)
{
    if (slot.length == 0)
        return {};
    const auto offset = quint32(m_chars.size());
    const char16_t *begin = from.m_chars.data() + slot.offset;
    m_chars.insert(m_chars.end(), begin, begin + slot.length);
    return {offset, slot.length};
}

void TextArena::clear()
{
    m_chars.clear();
    m_chars.shrink_to_fit();
    m_garbage = 0;
}

} // namespace mireva
