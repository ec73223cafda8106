/*
 * Places chart labels one after another near their points, choosing for each the candidate place
 * that clashes least with the area's edge and the labels already placed. Earlier labels are never
 * moved, so the order of the input decides who gets the near places; the result keeps that order.
 */
#include "ui/value_labels.h"

#include <algorithm>
#include <limits>

namespace mireva {

namespace {

constexpr double kGap = 2;       // between a point and its label
constexpr int kFarthestStep = 6; // label heights away from the near places

double overlap(const QRectF &a, const QRectF &b)
{
    const QRectF both = a.intersected(b);
    return both.isEmpty() ? 0 : both.width() * both.height();
}

// How much of the place lies outside the area, or over labels placed before.
double clash(const QRectF &place, const QRectF &area, const std::vector<QRectF> &placed)
{
    double total = place.width() * place.height() - overlap(place, area);
    for (const QRectF &other : placed)
        total += overlap(place, other);
    return total;
}

} // namespace

std::vector<QRectF> placeValueLabels(const std::vector<ValueLabel> &labels, const QRectF &area)
{
    std::vector<QRectF> placed;
    placed.reserve(labels.size());
    for (const ValueLabel &label : labels) {
        const double w = label.size.width();
        const double h = label.size.height();
        // Centred on the point, then shifted inside the area: in an area from 0 to 100, a label 40
        // wide at x 90 starts at 60, not 70. The max() keeps the upper bound from falling below
        // the lower one, which std::clamp requires, when a label is wider than the area.
        const double left = std::clamp(label.anchor.x() - w / 2, area.left(),
                                       std::max(area.left(), area.right() - w));
        QRectF best;
        double bestClash = std::numeric_limits<double>::infinity();
        // With the point at y 50 and a height of 10, the tops tried are 38, 52, 28, 62 and so on,
        // until one is free of clashes.
        for (int step = 0; step <= kFarthestStep && bestClash > 0; ++step) {
            const double above = label.anchor.y() - kGap - h - step * h;
            const double below = label.anchor.y() + kGap + step * h;
            for (double top : {above, below}) {
                const QRectF place(left, top, w, h);
                const double c = clash(place, area, placed);
                // The strict comparison lets the nearer place win a tie, and the one above before
                // the one below.
                if (c < bestClash) {
                    bestClash = c;
                    best = place;
                }
                if (c == 0)
                    break;
            }
        }
        placed.push_back(best);
    }
    return placed;
}

} // namespace mireva
