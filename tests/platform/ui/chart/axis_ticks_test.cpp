// Round ticks of a value axis, as a table of maxima (and minima) to ticks.
#include "ui/axis_ticks.h"

#include <gtest/gtest.h>

namespace mireva {
namespace {

// The top keeps a tenth of the span free above the maximum, for a label over a point there.
TEST(AxisTicks, RoundStepsFromBelowTheMinimumToAboveTheMaximum)
{
    const struct {
        double maximum, minimum;
        std::vector<double> ticks;
    } cases[] = {
        {100, 0, {0, 20, 40, 60, 80, 100, 120}},
        {113, 0, {0, 20, 40, 60, 80, 100, 120, 140}},
        {250, 0, {0, 50, 100, 150, 200, 250, 300}},
        {1578, 0, {0, 250, 500, 750, 1000, 1250, 1500, 1750}},
        {1579, -50, {-250, 0, 250, 500, 750, 1000, 1250, 1500, 1750}},
        {100, -12, {-20, 0, 20, 40, 60, 80, 100, 120}},
        {100, -20, {-20, 0, 20, 40, 60, 80, 100, 120}},
        {99999, 0, {0, 20000, 40000, 60000, 80000, 100000, 120000}},
        {1000000, 0, {0, 200000, 400000, 600000, 800000, 1000000, 1200000}},
        {-5, -30, {-30, -25, -20, -15, -10, -5, 0}},
        {0, 0, {0, 0.1}},
        {100, 150, {100, 110, 120, 130, 140, 150, 160}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "maximum " << c.maximum << ", minimum " << c.minimum);
        const std::vector<double> ticks = roundAxisTicks(c.maximum, c.minimum);
        ASSERT_EQ(ticks.size(), c.ticks.size());
        for (std::size_t i = 0; i < ticks.size(); ++i)
            EXPECT_NEAR(ticks[i], c.ticks[i], 1e-9);
    }
}

} // namespace
} // namespace mireva
