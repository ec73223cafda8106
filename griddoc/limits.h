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

// Bounds the lists that one read creates by the bytes that remain: every element costs at
// least its smallest encoding, so nothing is allocated for elements the data cannot hold, and
// no document within kMaxDocumentBytes is refused for its number of elements. A writer is
// bounded by kMaxDocumentBytes alone.
class ElementBudget {
public:
    explicit ElementBudget(bool writing = false) : writing_(writing) {}

    // Takes `count` list elements of at least `minBytes` each among the `remaining` bytes,
    // before anything is allocated for them.
    void take(std::uint64_t count, std::uint64_t minBytes = 0, std::uint64_t remaining = ~0ull)
    {
        if (!writing_ && count * minBytes > remaining)
            throw FormatError("list longer than the data");
    }
    // One stored cell, which the reader creates only once its entry was read.
    void takeCell() {}

private:
    bool writing_;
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
