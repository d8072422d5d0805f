#pragma once

#include "widgets/BarChart.h"

#include <QColor>
#include <QRectF>

#include <vector>

class QFont;
class QFontMetricsF;
class QPainter;

namespace brevant {

// Where the parts of one bar of a chart go.
struct BarGeometry {
    QRectF label;   // the label, wrapped, to the left of the track
    QRectF track;   // as long as the bar's maximum on the chart's scale
    QRectF fill;    // as long as its value, from the track's start
    QRectF figures; // "26 of 90", just past the track's end
};

// The parts of every bar of chart laid out in area for text of metrics: one row per bar, the
// labels in a column on the left, the tracks from a common start on one scale, room for the
// figures kept on the right.
std::vector<BarGeometry> layoutBarChart(const QRectF& area, const BarChart& chart,
                                        const QFontMetricsF& metrics);

// Paints chart into area with font, on a white ground: the one drawing of a chart that the
// screen and the paper share. area is in the painter's coordinates.
void paintBarChart(QPainter& painter, const QRectF& area, const BarChart& chart, const QFont& font);

// The colours of a bar, for the eye and for a check of what was painted.
QColor barTrackColor();
QColor barFillColor();

} // namespace brevant
