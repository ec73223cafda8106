#pragma once

// The records of cells: the base and ordinary cell records, the cell kinds' records, the
// default cell record and the font record.

#include <cstdint>

#include "griddoc/record_scheme.h"

namespace mireva::griddoc {

const RecordKind<Cell> &baseCellRecord();     // no parent; end tag 1999
const RecordKind<Cell> &ordinaryCellRecord(); // parent: base; end tag 2999
// The record of a kind.
// `buttonHasCellParent` is false for documents whose button record has the older form.
const RecordKind<Cell> *cellRecordFor(CellKind kind, bool buttonHasCellParent = true);

// The comparison values of a stored cell at a position (its default cell, its fixedness).
RecordContext cellContext(const Document &doc, CellPosition position);
// The comparison values of a default cell's own cell record.
RecordContext defaultCellContext(const Document &doc, const DefaultCell &dc);

// The default cell record: size, ordinary cell record, style, font, width and height.
std::uint64_t defaultCellSize(const DefaultCell &dc, const RecordContext &c);
void writeDefaultCell(ByteWriter &w, const DefaultCell &dc, const RecordContext &c);
void readDefaultCell(ByteReader &r, DefaultCell &dc, RecordContext &c, std::uint64_t *counter);

} // namespace mireva::griddoc
