#pragma once

#include <QString>

#include <vector>

namespace brevant {

// Scores against their possible points, one bar each. Every bar's track is as long as its
// possible points on a scale that all bars share, and is filled as far as its score; the
// figures stand beside it ("26 of 90"). Drawn the same on screen and on paper.
struct BarChart {
    struct Bar {
        QString label;
        int value = 0;
        int maximum = 0;

        friend bool operator==(const Bar&, const Bar&) = default;
    };
    std::vector<Bar> bars;

    // The largest maximum: the length of the scale.
    int scale() const;

    friend bool operator==(const BarChart&, const BarChart&) = default;
};

// The figures a bar shows beside it.
QString barFigures(const BarChart::Bar& bar);

} // namespace brevant
