#pragma once

// Where the value labels of a chart go, so that every one can be read: none over another, none
// outside the plot.

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <vector>

namespace mireva {

struct ValueLabel {
    QPointF anchor; // the point the label tells the value of
    QSizeF size;
};

// The places of the labels, in their order: each centred over its anchor, just above it, else
// just below it, else a step further up or down in turn, at the first place that lies inside
// `area` and overlaps no label placed before. A label without such a place takes the one that
// overlaps the least. Horizontally a label stays within `area`.
std::vector<QRectF> placeValueLabels(const std::vector<ValueLabel> &labels, const QRectF &area);

} // namespace mireva
