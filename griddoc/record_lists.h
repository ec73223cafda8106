#pragma once

// Lists of records, in the two forms that documents use.

#include <array>
#include <vector>

#include "griddoc/record_scheme.h"

namespace mireva::griddoc {

// Joins item tables.
template <class R, std::size_t... N>
constexpr auto joinItems(const std::array<Item<R>, N> &...parts)
{
    std::array<Item<R>, (N + ...)> all{};
    std::size_t at = 0;
    ((std::copy(parts.begin(), parts.end(), all.begin() + at), at += N), ...);
    return all;
}

// Reaches a member of a member.
template <auto Outer, auto Inner> struct AtIn {
    auto &operator()(auto &r) const { return (r.*Outer).*Inner; }
};

// Takes `count` elements of at least `minBytes` each from the reader's budget.
inline void takeElements(RecordContext &c, std::uint64_t count, std::uint64_t minBytes,
                         std::uint64_t remaining)
{
    if (c.budget)
        c.budget->take(count, minBytes, remaining);
    else if (count * minBytes > remaining)
        throw FormatError("list longer than the data");
}

// ---- records one after the other; the count stands elsewhere ----

// Every element is written, an empty one as its size 0 and end tag, so that a reader that
// reads as many records as the count says reads them all back.
template <class R>
void writeRecords(ByteWriter &w, const RecordKind<R> &kind, const std::vector<R> &list,
                  const RecordContext &c)
{
    for (const auto &element : list)
        writeRecord(w, kind, element, c);
}

template <class R>
void readRecords(ByteReader &in, const RecordKind<R> &kind, std::vector<R> &list,
                 std::uint32_t count, RecordContext &c)
{
    list.clear();
    takeElements(c, count, 8, in.remaining());
    list.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        R element;
        readPlain(in, kind, element, c);
        list.push_back(std::move(element));
    }
}

// ---- size-prefixed lists: DWORD count, then per element DWORD size and the record when the
// size is not 0 ----

template <class R>
std::uint64_t elementsSize(const RecordKind<R> &kind, const std::vector<R> &list,
                           const RecordContext &c)
{
    std::uint64_t total = 0;
    for (const auto &element : list)
        total += 4 + declaredSize(kind, element, c);
    return total;
}

template <class R>
std::uint64_t listSize(const RecordKind<R> &kind, const std::vector<R> &list,
                       const RecordContext &c)
{
    return list.empty() ? 0 : 4 + elementsSize(kind, list, c);
}

template <class R>
void writeElements(ByteWriter &w, const RecordKind<R> &kind, const std::vector<R> &list,
                   const RecordContext &c)
{
    for (const auto &element : list) {
        std::uint64_t size = declaredSize(kind, element, c);
        w.u32(dword(size));
        if (size != 0)
            writeRecord(w, kind, element, c);
    }
}

template <class R>
void readElements(ByteReader &in, const RecordKind<R> &kind, std::vector<R> &list,
                  std::uint32_t count, RecordContext &c)
{
    list.clear();
    takeElements(c, count, 4, in.remaining());
    list.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        R element;
        if (in.u32() != 0)
            readPlain(in, kind, element, c);
        list.push_back(std::move(element));
    }
}

template <class R>
void writeList(ByteWriter &w, const RecordKind<R> &kind, const std::vector<R> &list,
               const RecordContext &c)
{
    w.u32(dword(list.size()));
    writeElements(w, kind, list, c);
}

template <class R>
void readList(ByteReader &in, const RecordKind<R> &kind, std::vector<R> &list, RecordContext &c)
{
    std::uint32_t count = in.u32();
    readElements(in, kind, list, count, c);
}

} // namespace mireva::griddoc
