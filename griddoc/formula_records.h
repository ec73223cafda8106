#pragma once

// The records of formula cells: the formula cell record, its token records, the three payload
// records and the operand record.

#include "griddoc/record_scheme.h"

namespace mireva::griddoc {

const RecordKind<Cell> &formulaCellRecord();              // parent: ordinary cell; end tag 10299
const RecordKind<FormulaToken> &formulaTokenRecord();     // end tag 10099
const RecordKind<FormulaOperand> &formulaOperandRecord(); // end tag 10139
// The payload record of a token kind (1, 2, 4 or 5); nullptr for other kinds.
const RecordKind<FormulaPayload> *formulaPayloadRecord(std::uint16_t tokenKind);

} // namespace mireva::griddoc
