#include "ui/axis_ticks.h"

#include <cmath>
#include <utility>

namespace mireva {

namespace {

constexpr int kMostSteps = 8;
// The top lies at least this share of the values' span above the maximum.
constexpr double kHeadroom = 0.1;
constexpr double kRoundFactors[] = {1, 2, 2.5, 5};

} // namespace

std::vector<double> roundAxisTicks(double maximum, double minimum)
{
    if (!std::isfinite(maximum))
        maximum = 0;
    if (!std::isfinite(minimum))
        minimum = maximum;
    if (minimum > maximum)
        std::swap(minimum, maximum);
    double span = maximum - minimum;
    if (span <= 0)
        span = std::max(std::abs(maximum), 1.0);
    // Steps from a power of ten below the smallest that could do, upwards.
    double power = std::pow(10.0, std::floor(std::log10(span / kMostSteps)));
    for (;; power *= 10) {
        for (double factor : kRoundFactors) {
            const double step = factor * power;
            // A tiny allowance, so that a value on a tick counts as on it.
            const double low = std::floor(minimum / step + 1e-9);
            const double high = std::ceil((maximum + span * kHeadroom) / step - 1e-9);
            if (high - low > kMostSteps)
                continue;
            std::vector<double> ticks;
            for (double k = low; k <= high; ++k)
                ticks.push_back(k * step);
            return ticks;
        }
    }
}

} // namespace mireva
