#pragma once

// Round tick values for a value axis.

#include <vector>

namespace mireva {

// The ticks of an axis that shows every value from `minimum` to `maximum`: evenly spaced by a
// round step (1, 2, 2.5 or 5 times a power of ten), the lowest at or below `minimum`, the highest
// a tenth of the span or more above `maximum` (room for a label over a value at the maximum), at
// most 8 steps apart. The axis runs from the first tick to the last. The two values may come in
// either order.
std::vector<double> roundAxisTicks(double maximum, double minimum);

} // namespace mireva
