#pragma once

#include "widgets/HeatMap.h"

#include <QColor>
#include <QRectF>

class QFont;
class QPainter;

namespace brevant {

// The colour of a share of possible points, 0 to 1, on a scale that people with any common
// form of colour blindness read in order too: from dark violet (none) through blue and green to
// yellow (full marks), lighter at every step.
QColor heatColor(double share);
// The colour of the figure printed on a cell of colour: white on the dark end, black on the light.
QColor heatTextColor(const QColor& colour);

// Paints map into area with font, on a white ground: the row labels in a column on the left,
// the column labels above, each cell in its colour with its figure. The one drawing of a heat
// map that the screen and the paper share; area is in the painter's coordinates.
void paintHeatMap(QPainter& painter, const QRectF& area, const HeatMap& map, const QFont& font);

} // namespace brevant
