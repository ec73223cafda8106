#pragma once

#include <QString>

namespace mireva {

// How a cell turns its number into the text it shows.
struct TextFormat {
    enum class DataType : quint8 { General, Numeric };

    DataType dataType = DataType::General;
    // Numeric only: digits after the decimal point.
    int decimals = 0;
    // Numeric only: a negative number keeps its minus sign; without it the magnitude is shown.
    bool displayMinus = true;

    // The format the lists give their amount cells: numeric, minus shown, `decimals` decimals.
    static TextFormat numeric(int decimals) { return {DataType::Numeric, decimals, true}; }

    friend bool operator==(const TextFormat &, const TextFormat &) = default;
};

// The text of a number under a format: general gives the shortest form ("31", "3.1"), numeric
// gives exactly the format's decimals.
QString formatNumber(double value, const TextFormat &format);

} // namespace mireva
