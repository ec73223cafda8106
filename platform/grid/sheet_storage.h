#pragma once

// The storage of a read sheet, kept small for sheets of a quarter of a million rows and more:
// the cells in fixed chunks (no copy, and no room left unused beyond one chunk, as they grow)
// and the texts back to back in blocks of characters, with one small entry each.

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

namespace mireva {

struct SheetCell {
    enum class Kind : quint8 { Text, Number };

    int row = 0;       // 0 is the sheet's row 1
    qint16 column = 0; // 0 is column A
    Kind kind = Kind::Text;
    union {
        quint32 text;      // of a text cell: its index in Sheet::texts
        double number = 0; // of a number cell
    };
};
static_assert(sizeof(SheetCell) == 16, "a sheet cell should stay at 16 bytes");

// Items in fixed chunks, so that a growing list neither copies its items nor leaves more than
// one chunk unused.
template <typename T, std::size_t ChunkItems> class ChunkedList {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T *;
        using reference = const T &;

        const_iterator() = default;
        const_iterator(const ChunkedList *list, std::size_t at) : m_list(list), m_at(at) {}
        reference operator*() const { return (*m_list)[m_at]; }
        pointer operator->() const { return &(*m_list)[m_at]; }
        const_iterator &operator++()
        {
            ++m_at;
            return *this;
        }
        const_iterator operator++(int)
        {
            const const_iterator before = *this;
            ++m_at;
            return before;
        }
        bool operator==(const const_iterator &other) const { return m_at == other.m_at; }

    private:
        const ChunkedList *m_list = nullptr;
        std::size_t m_at = 0;
    };

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const T &operator[](std::size_t i) const { return m_chunks[i / ChunkItems][i % ChunkItems]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, m_size}; }
    void push_back(const T &item)
    {
        if (m_size == m_room)
            grow();
        m_chunks.back()[m_size % ChunkItems] = item;
        ++m_size;
    }

    // Hands each item to `take` in order, giving up each chunk once its items are handed, so
    // that what they become can take the room they leave; the list is empty after.
    template <typename Take> void drain(Take take)
    {
        for (std::size_t c = 0; c < m_chunks.size(); ++c) {
            const std::size_t from = c * ChunkItems;
            const std::size_t to = std::min(m_size, from + ChunkItems);
            for (std::size_t i = from; i < to; ++i)
                take(m_chunks[c][i - from]);
            m_chunks[c].reset();
        }
        m_chunks.clear();
        m_size = 0;
        m_room = 0;
    }

private:
    // A small list keeps one chunk, doubled as it fills; a full-sized chunk stays where it is.
    void grow()
    {
        if (m_room >= ChunkItems) {
            m_chunks.push_back(std::make_unique_for_overwrite<T[]>(ChunkItems));
            m_room += ChunkItems;
            return;
        }
        const std::size_t room = std::min(ChunkItems, std::max<std::size_t>(16, 2 * m_room));
        auto chunk = std::make_unique_for_overwrite<T[]>(room);
        if (m_size > 0)
            std::copy_n(m_chunks.back().get(), m_size, chunk.get());
        m_chunks.clear();
        m_chunks.push_back(std::move(chunk));
        m_room = room;
    }

    std::vector<std::unique_ptr<T[]>> m_chunks;
    std::size_t m_size = 0;
    std::size_t m_room = 0;
};

// The cells of a sheet, in reading order.
using SheetCells = ChunkedList<SheetCell, 4096>;

// The texts of the cells, each held once however many cells show it.
class SheetTexts {
public:
    // The longest text held.
    static constexpr int kMaxLength = 65535;

    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    QStringView at(std::size_t index) const
    {
        const Entry e = m_entries[index];
        if (e.length == 0)
            return QStringView(u"", 0);
        return QStringView(m_blocks[e.block].get() + e.offset, qsizetype(e.length));
    }
    // Keeps a copy of a text of at most kMaxLength characters; its index is size() before.
    void add(QStringView text);

private:
    static constexpr quint32 kBlockChars = 1u << 16;
    struct Entry {
        quint32 block = 0;
        quint16 offset = 0;
        quint16 length = 0;
    };

    ChunkedList<Entry, 8192> m_entries;
    std::vector<std::unique_ptr<char16_t[]>> m_blocks;
    quint32 m_room = 0; // characters of the last block: doubled from block to block
    quint32 m_fill = 0; // characters used in it
};

} // namespace mireva
