/*
 * Copies each text into the last character block, opening a new block when the rest is too small,
 * and records where it lies.
 */
#include "sheet_storage.h"

#include <algorithm>

namespace mireva {

void SheetTexts::add(QStringView text)
{
    const quint32 length = quint32(std::min<qsizetype>(text.size(), kMaxLength));
    Entry entry;
    entry.length = quint16(length);
    if (length > 0) {
        if (m_fill + length > m_room) {
            // Blocks double from 256 characters up to kBlockChars, unless the text needs more: a
            // first text of 1000 gets a block of 1000, and the next block has at least 2000.
            m_room = std::max(length, std::min(kBlockChars, std::max(256u, 2 * m_room)));
            m_blocks.push_back(std::make_unique_for_overwrite<char16_t[]>(m_room));
            m_fill = 0;
        }
        entry.block = quint32(m_blocks.size() - 1);
        entry.offset = quint16(m_fill);
        std::copy_n(text.utf16(), length, m_blocks.back().get() + m_fill);
        m_fill += length;
    }
    m_entries.push_back(entry);
}

} // namespace mireva
