#pragma once

// What a grid document may hold. The reader refuses more (result -1) before allocating, and the
// writer refuses to write more, so every document written reopens.

#include <cstdint>

#include "griddoc/byte_io.h"

namespace mireva::griddoc {

inline constexpr std::uint64_t kMaxDocumentBytes = 32u << 20;
inline constexpr std::uint32_t kMaxRows = 1'000'000;
inline constexpr std::uint32_t kMaxColumns = 10'000;
inline constexpr std::uint64_t kMaxGridPositions = 10'000'000; // rows x columns
inline constexpr std::uint64_t kMaxTextBytes = 4u << 20;       // one text item or field
inline constexpr std::uint64_t kMaxImageBytes = 16u << 20;     // one image entry
inline constexpr std::uint32_t kMaxListLength = 65'536;        // any one list
inline constexpr std::uint64_t kMaxElements = 100'000; // stored cells and list elements in all

// Counts the cells and list elements that one read or write creates.
class ElementBudget {
public:
    explicit ElementBudget(bool writing = false) : writing_(writing) {}

    // Takes `count` list elements. A reader also needs `minBytes` per element among the
    // `remaining` bytes; both checks come before anything is allocated.
    void take(std::uint64_t count, std::uint64_t minBytes = 0, std::uint64_t remaining = ~0ull)
    {
        if (count > kMaxListLength)
            fail("list too long");
        if (!writing_ && count * minBytes > remaining)
            fail("list longer than the data");
        takeElements(count);
    }
    // One stored cell (cells have no per-list limit).
    void takeCell() { takeElements(1); }

private:
    void takeElements(std::uint64_t count)
    {
        if (count > kMaxElements - used_)
            fail("too many elements");
        used_ += count;
    }
    [[noreturn]] void fail(const char *what) const
    {
        if (writing_)
            throw WriteError(what);
        throw FormatError(what);
    }

    bool writing_;
    std::uint64_t used_ = 0;
};

inline void checkGridSize(std::uint64_t rows, std::uint64_t columns, bool writing)
{
    if (rows > kMaxRows || columns > kMaxColumns || rows * columns > kMaxGridPositions) {
        if (writing)
            throw WriteError("grid too large");
        throw FormatError("grid too large");
    }
}

} // namespace mireva::griddoc
