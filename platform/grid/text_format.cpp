/*
 * Turns a cell's number into its shown text; a Numeric format without displayMinus loses the sign
 * before rounding.
 */
#include "text_format.h"

#include "core/numbers.h"

#include <cmath>

namespace mireva {

QString formatNumber(double value, const TextFormat &format)
{
    if (format.dataType == TextFormat::DataType::General)
        return numberToText(value);
    return numberToText(format.displayMinus ? value : std::fabs(value), format.decimals);
}

} // namespace mireva
