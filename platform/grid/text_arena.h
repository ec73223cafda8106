#pragma once

#include <QStringView>

#include <memory>
#include <vector>

namespace mireva {

// The cell texts of one grid, stored back to back in blocks of kBlockChars characters, so that a
// fill of many cells makes no allocation per cell and a growing arena never moves its texts. A
// text is addressed by its block and offset (one number) and its length; a text longer than a
// block gets a block of its own.
//
// Cells may share one stored text (a fill gives a cell the slot of the equal text above it). A
// shared slot is marked: it is never written over in place, and giving it up frees nothing
// until the arena is rebuilt.
class TextArena {
public:
    struct Slot {
        static constexpr quint32 kShared = 0x80000000u;
        quint32 offset = 0; // block << kBlockShift | offset in the block
        quint32 length = 0; // characters, with kShared when cells share the text

        quint32 size() const { return length & ~kShared; }
        bool isShared() const { return (length & kShared) != 0; }
        Slot shared() const { return {offset, length | kShared}; }
        // The same stored text, shared or not.
        bool sameText(Slot other) const { return offset == other.offset && size() == other.size(); }
    };

    // Stores text, reusing `old` when it is long enough and not shared; `old` is given up
    // either way.
    Slot store(QStringView text, Slot old);
    void release(Slot slot)
    {
        if (!slot.isShared())
            m_garbage += slot.length;
    }
    QStringView view(Slot slot) const
    {
        if (slot.size() == 0)
            return QStringView(u"", 0);
        return QStringView(at(slot.offset), qsizetype(slot.size()));
    }

    // True when so much of the arena is given up that a rebuild pays off.
    bool wantsCompaction() const;
    // Rebuilding: start a new arena, move every live slot over with `keep`, then swap in.
    void beginCompaction(TextArena &fresh) const;
    // The copy is not shared.
    Slot keep(const TextArena &from, Slot slot);
    void clear();

    std::size_t liveChars() const { return m_used - m_garbage; }

private:
    static constexpr int kBlockShift = 16;
    static constexpr quint32 kBlockChars = 1u << kBlockShift;
    static constexpr quint32 kOffsetMask = kBlockChars - 1;

    char16_t *at(quint32 offset) const
    {
        return m_blocks[offset >> kBlockShift].get() + (offset & kOffsetMask);
    }
    // Room for `length` characters: the slot's offset, with `length` counted as used.
    quint32 allocate(quint32 length);

    std::vector<std::unique_ptr<char16_t[]>> m_blocks;
    std::size_t m_current = 0;    // the block being filled, when m_fill < kBlockChars
    quint32 m_fill = kBlockChars; // characters used in it
    std::size_t m_used = 0;       // characters taken, including the ends of full blocks
    std::size_t m_garbage = 0;    // characters given up
};

} // namespace mireva
