#pragma once

#include "widgets/Widget.h"

#include <QColor>
#include <QPalette>

namespace brevant {

// Text needs at least this contrast with its background to be read (the ratio of relative
// luminances, 1 to 21; 3 is the least that large or bold text may have).
inline constexpr double kLeastContrast = 3.0;

// The contrast of two colours: the ratio of their relative luminances, from 1 (the same) to
// 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);

// The colour a widget's text stands on: its own back colour, or that of the nearest frame
// around it that has one, or the palette's window colour.
QColor backgroundOf(const Widget& record, const QPalette& palette);

// The text colour a widget shows: its designed fore colour, or the palette's own (kDefaultColor)
// when the designed one would hardly show on its background, as brown captions on a dark or
// high-contrast palette would.
Rgb readableForeColor(const Widget& record, const QPalette& palette);

} // namespace brevant
