/*
 * Chooses a text colour that shows on its background. contrastRatio turns two colours into
 * relative luminances and compares them. backgroundOf walks out through a widget's containers to
 * the first one with a designed back colour. readableForeColor tests the designed fore colour
 * against that background and kLeastContrast.
 */
#include "view/TextContrast.h"

#include "print/FontMapping.h"

#include <algorithm>
#include <cmath>

namespace brevant {

double contrastRatio(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& colour) {
        const auto linear = [](float channel) {
            return channel <= 0.04045F ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
               0.0722 * linear(colour.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // Black on white gives (1 + 0.05) / (0 + 0.05) = 21, and equal colours give 1. The 0.05 keeps
    // black's zero luminance from dividing by zero.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor backgroundOf(const Widget& record, const QPalette& palette)
{
    for (const Widget* under = &record; under; under = under->container()) {
        if (under->backColor() != kDefaultColor && under->backColor() != kHighlightedTextColor)
            return toQColor(under->backColor());
    }
    return palette.color(QPalette::Window);
}

Rgb readableForeColor(const Widget& record, const QPalette& palette)
{
    const Rgb fore = record.foreColor();
    // These two stand for palette roles, not fixed colours, so there is nothing to measure and
    // they pass through unchanged.
    if (fore == kDefaultColor || fore == kHighlightedTextColor)
        return fore;
    return contrastRatio(toQColor(fore), backgroundOf(record, palette)) < kLeastContrast ? kDefaultColor
                                                                                         : fore;
}

} // namespace brevant
