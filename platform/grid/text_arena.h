#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <memory>
#include <vector>

namespace mireva {

// The cell texts of one grid, stored back to back in blocks of kBlockChars characters, so that a
// fill of many cells makes no allocation per cell and a growing arena never moves its texts. A
// text is addressed by its block and offset (one number) and its length; a text longer than a
// block gets a block of its own. A short text of digits and date or number signs (an ID, a date,
// a code, a price) is held by its slot itself and takes no room in the arena.
//
// Cells may share one stored text (a fill gives a cell the slot of an equal text). A shared
// slot is marked: it is never written over in place, and giving it up frees nothing until the
// arena is rebuilt.
class TextArena {
public:
    static constexpr int kInlineChars = 14;
    // The characters an inline text holds, by their four-bit symbols.
    static constexpr char16_t kInlineSymbols[16] = {u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7',
                                                    u'8', u'9', u'-', u':', u'.', u' ', u'/', u'+'};

    struct Slot {
        static constexpr quint32 kShared = 0x80000000u;
        static constexpr quint32 kInline = 0x40000000u;
        static constexpr int kInlineSizeShift = 26;
        // Stored: block << kBlockShift | offset in the block. Inline: characters 0 to 7, four
        // bits each.
        quint32 offset = 0;
        // Stored: characters, with kShared when cells share the text. Inline: kInline, the size
        // from bit 26 and characters 8 to 13 in bits 0 to 23.
        quint32 length = 0;

        bool isInline() const { return (length & kInline) != 0; }
        bool isShared() const { return (length & kShared) != 0; }
        quint32 size() const
        {
            return isInline() ? (length >> kInlineSizeShift) & 15u : length & ~(kShared | kInline);
        }
        Slot shared() const { return isInline() ? *this : Slot{offset, length | kShared}; }
        // The same stored text, shared or not.
        bool sameText(Slot other) const
        {
            return offset == other.offset && (length & ~kShared) == (other.length & ~kShared);
        }
    };
    using InlineChars = std::array<char16_t, kInlineChars>;

    // The slot that holds the text itself, when the text is short and made of digits and the
    // signs "-:. /+"; else an empty slot.
    static Slot inlineSlot(QStringView text);
    // The slot that holds the decimal digits of `value` (with its minus), as inlineSlot() gives
    // it for that text; an empty slot when they are too many.
    static Slot inlineSlotOfInteger(qint64 value);

    // Stores text, reusing `old` when it is long enough and not shared; `old` is given up
    // either way.
    Slot store(QStringView text, Slot old);
    void release(Slot slot)
    {
        if (slot.isShared())
            m_sharedGivenUp += slot.size();
        else if (!slot.isInline())
            m_garbage += slot.length;
    }
    // The symbols of an inline slot's characters, four bits each from the lowest, in the order
    // of kInlineSymbols.
    static quint64 inlineSymbols(Slot slot)
    {
        return quint64(slot.length & 0xFFFFFFu) << 32 | slot.offset;
    }
    // The text of a slot; an inline one is read into `chars`.
    QStringView view(Slot slot, InlineChars &chars) const;
    // The text of a slot that is not inline.
    QStringView storedView(Slot slot) const
    {
        if (slot.size() == 0)
            return QStringView(u"", 0);
        return QStringView(at(slot.offset), qsizetype(slot.size()));
    }

    // True when so much of the arena is given up that a rebuild pays off. Shared texts given up
    // count as well, so that refills of a few rows never let the arena grow without end.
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
    // Characters of shared slots given up by a cell: garbage once no other cell holds them.
    std::size_t m_sharedGivenUp = 0;
};

// A cell's text as the grid gives it out: a view of the arena, valid until the grid changes, or
// a copy of the few characters its slot held.
class CellText {
public:
    CellText() = default;
    CellText(const TextArena &arena, TextArena::Slot slot)
    {
        const QStringView text = arena.view(slot, m_chars);
        m_stored = slot.isInline() ? nullptr : text.utf16();
        m_size = text.size();
    }
    QStringView view() const
    {
        return m_stored ? QStringView(m_stored, m_size) : QStringView(m_chars.data(), m_size);
    }
    bool isEmpty() const { return m_size == 0; }
    QString toString() const { return view().toString(); }

private:
    const char16_t *m_stored = nullptr;
    qsizetype m_size = 0;
    TextArena::InlineChars m_chars{};
};

// The texts a fill has written into one column, so that a text met again is stored once: a
// list repeats its customers, units, dates and products row after row. A column whose texts do
// not repeat (numbers, IDs) stops keeping them after its first few thousand texts. The slots it
// keeps are shared ones; it is emptied when the arena is rebuilt.
class TextDictionary {
public:
    // The slot of an equal text kept before, or an empty slot.
    TextArena::Slot find(QStringView text, quint32 hash, const TextArena &arena);
    // Keeps a shared slot of a text that find() did not find.
    void add(quint32 hash, TextArena::Slot slot);
    bool isActive() const { return m_active; }
    void clear();

private:
    struct Entry {
        TextArena::Slot slot; // an empty slot marks a free entry
        quint32 hash = 0;
    };
    void grow();

    std::vector<Entry> m_entries;
    std::size_t m_used = 0;
    std::size_t m_probes = 0;
    std::size_t m_hits = 0;
    bool m_active = true;
};

} // namespace mireva
