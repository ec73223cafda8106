#include "text_arena.h"

#include <algorithm>

namespace mireva {

quint32 TextArena::allocate(quint32 length)
{
    if (length > kBlockChars) { // a block of its own
        m_blocks.push_back(std::make_unique<char16_t[]>(length));
        m_used += length;
        return quint32(m_blocks.size() - 1) << kBlockShift;
    }
    if (kBlockChars - m_fill < length) {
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

TextArena::Slot TextArena::store(QStringView text, Slot old)
{
    if (old.isShared())
        old = Slot{};
    const auto length = quint32(text.size());
    if (length == 0) {
        m_garbage += old.length;
        return {};
    }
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
    return m_garbage > 4096 && m_garbage * 2 > m_used;
}

void TextArena::beginCompaction(TextArena &fresh) const
{
    fresh.clear();
}

TextArena::Slot TextArena::keep(const TextArena &from, Slot slot)
{
    const quint32 length = slot.size();
    if (length == 0)
        return {};
    const quint32 offset = allocate(length);
    std::copy_n(from.at(slot.offset), length, at(offset));
    return {offset, length};
}

void TextArena::clear()
{
    m_blocks.clear();
    m_blocks.shrink_to_fit();
    m_current = 0;
    m_fill = kBlockChars;
    m_used = 0;
    m_garbage = 0;
}

} // namespace mireva
