#pragma once

#include <QStringView>
#include <vector>

namespace mireva {

// The cell texts of one grid, stored back to back in one buffer so that a fill of many cells
// makes no allocation per cell. A text is addressed by its offset and length.
class TextArena {
public:
    struct Slot {
        quint32 offset = 0;
        quint32 length = 0;
    };

    // Stores text, reusing `old` when it is long enough; `old` is given up either way.
    Slot store(QStringView text, Slot old);
    void release(Slot slot) { m_garbage += slot.length; }
    QStringView view(Slot slot) const
    {
        return QStringView(m_chars.data() + slot.offset, qsizetype(slot.length));
    }

    // True when so much of the buffer is given up that a rebuild pays off.
    bool wantsCompaction() const;
    // Rebuilding: start a new buffer, move every live slot over with `keep`, then swap in.
    void beginCompaction(TextArena &fresh) const;
    Slot keep(const TextArena &from, Slot slot);
    void clear();

    std::size_t liveChars() const { return m_chars.size() - m_garbage; }

private:
    std::vector<char16_t> m_chars;
    std::size_t m_garbage = 0;
};

} // namespace mireva
