#pragma once

// Documents for tests, fuzz seeds and benchmarks.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "griddoc/document.h"

namespace mireva::griddoc::samples {

// A document in which every section, list and record kind holds something. It is in the
// form a read gives (set flags, registered merges, no fields that a read drops), so reading
// what it writes gives it back exactly.
Document richDocument();

// A formula cell of every token kind and payload form on top of `cell`, in the form a read
// gives.
Cell formulaCell(Cell cell);

// A grid of rows x columns with one stored cell per position: texts, numbers, colours.
Document cellGrid(std::uint32_t rows, std::uint32_t columns);

// Named documents for fuzz seeds.
std::vector<std::pair<std::string, Document>> seedDocuments();

} // namespace mireva::griddoc::samples
