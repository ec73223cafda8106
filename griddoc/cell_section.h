#pragma once

// The cell section: an entry (type code, row, column, record) for every cell worth storing,
// in row-major order, then DWORD 1024.

#include <string_view>

#include "griddoc/byte_io.h"
#include "griddoc/document.h"
#include "griddoc/limits.h"

namespace mireva::griddoc {

// Writes every stored cell inside the grid whose record declares more than 0 or whose kind
// is not ordinary.
void writeCells(ByteWriter &w, const Document &doc, ElementBudget &budget);

// Replaces the stored cells by those of the section; gives 1. Entries out of order or outside
// the grid, unknown type codes and formula cells are format errors.
int readCells(ByteReader &r, Document &doc, std::string_view version, ElementBudget &budget);

} // namespace mireva::griddoc
