// Placing the value labels of a chart: near their points, never over each other or outside the
// plot.
#include "ui/value_labels.h"

#include "qt_print.h"

#include <gtest/gtest.h>

namespace mireva {
namespace {

// With this label size, a label centred on the point (100, 100) starts at x = 100 - 15 = 85. Above
// the point it starts at y = 100 - 14 - 2 = 84, below it at 100 + 2 = 102.
const QRectF kArea(0, 0, 300, 200);
const QSizeF kSize(30, 14);

TEST(ValueLabels, EachLabelTakesTheNearestFreePlace)
{
    // Earlier labels keep their place and later ones give way. The third neighbour finds both
    // places beside its point taken and goes one label height up, from 84 to 70. At x = 295 a
    // centred label would end at 310, so it moves left to 300 - 30 = 270.
    const struct {
        const char *what;
        std::vector<QPointF> anchors;
        std::vector<QRectF> places;
    } cases[] = {
        {"alone: centred just above its point", {{100, 100}}, {{85, 84, 30, 14}}},
        {"on the same point: the second below",
         {{100, 100}, {100, 100}},
         {{85, 84, 30, 14}, {85, 102, 30, 14}}},
        {"close values: the second below its point",
         {{100, 100}, {100, 105}},
         {{85, 84, 30, 14}, {85, 107, 30, 14}}},
        {"a point at the top: below it", {{100, 5}}, {{85, 7, 30, 14}}},
        {"a point at the right edge: moved left into the plot", {{295, 100}}, {{270, 84, 30, 14}}},
        {"neighbours too close side by side: one a step up",
         {{100, 100}, {110, 100}, {120, 100}},
         {{85, 84, 30, 14}, {95, 102, 30, 14}, {105, 70, 30, 14}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ValueLabel> labels;
        for (const QPointF &anchor : c.anchors)
            labels.push_back({anchor, kSize});
        const std::vector<QRectF> places = placeValueLabels(labels, kArea);
        ASSERT_EQ(places.size(), c.places.size());
        for (std::size_t i = 0; i < places.size(); ++i)
            EXPECT_EQ(places[i], c.places[i]) << "label " << i;
    }
}

// Sixty-two labels on thirty-one points, both series close together: all readable.
TEST(ValueLabels, CrowdedLabelsStayApartInsideThePlot)
{
    // Points are 26 apart but labels 36 wide, and the series lie 4 apart with labels 14 high, so
    // the simple place above each point cannot work for all. The first label, centred on x = 5,
    // would also start at -13, outside the plot.
    std::vector<ValueLabel> labels;
    for (int series = 0; series < 2; ++series) {
        for (int p = 0; p < 31; ++p)
            labels.push_back({{5 + p * 26.0, 150 - p * 3.0 - series * 4}, QSizeF(36, 14)});
    }
    const QRectF area(0, 0, 820, 240);
    const std::vector<QRectF> places = placeValueLabels(labels, area);
    ASSERT_EQ(places.size(), labels.size());
    // Each pair is compared once. Rectangles that only share an edge do not intersect, so labels
    // may touch.
    for (std::size_t i = 0; i < places.size(); ++i) {
        EXPECT_TRUE(area.contains(places[i])) << i;
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(places[i].intersects(places[j])) << i << " over " << j;
    }
}

} // namespace
} // namespace mireva
