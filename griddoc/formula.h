#pragma once

// Formula cells keep their formula as a list of parsed tokens. The document stores and
// restores the tokens unchanged; what they mean belongs to the grid's formula engine.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mireva::griddoc {

// An operand: a cell reference, a range, a number, a text or a word value.
struct FormulaOperand {
    std::uint16_t kind = 0; // 1 reference, 2 range, 3 number, 4 text, 5 word value
    // A reference uses row, column and flags 0 and 1; a range all of them.
    std::int32_t row = -1;
    std::int32_t column = -1;
    std::int32_t lastRow = -1;
    std::int32_t lastColumn = -1;
    std::array<std::uint8_t, 4> flags{};
    double number = 0;
    std::string text;
    std::uint16_t word = 0;
    // Written, but a read keeps the values of a new operand.
    std::int8_t byteAttribute = -1;
    std::uint16_t wordAttribute = 0;
    std::string textAttribute;
    bool operator==(const FormulaOperand &) const = default;
};

// The payload of token kinds 1 and 5 (word and text), 2 (word and two bytes) and 4 (word and
// byte, the byte in `first`).
struct FormulaPayload {
    std::uint16_t word = 0;
    std::int8_t first = 0;
    std::int8_t second = 0;
    std::int8_t third = -1;
    std::uint16_t secondWord = 0;
    std::string text;
    bool operator==(const FormulaPayload &) const = default;
};

// A new payload of a token kind (1, 2, 4 or 5).
FormulaPayload newFormulaPayload(std::uint16_t tokenKind);

struct FormulaToken {
    std::uint16_t kind = 0; // 0 empty, 1 to 5: the payload forms above, 3 an operand
    std::uint16_t attribute = 0;
    std::optional<FormulaPayload> payload; // kinds 1, 2, 4, 5
    std::optional<FormulaOperand> operand; // kind 3
    bool operator==(const FormulaToken &) const = default;
};

} // namespace mireva::griddoc
