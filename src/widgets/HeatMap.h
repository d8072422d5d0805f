#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace brevant {

// Points against their possible points in a grid, a row per site and a column per question:
// each cell coloured by its share and showing it in percent. Drawn the same on screen and on
// paper.
struct HeatMap {
    struct Cell {
        int value = 0;
        int maximum = 0;

        friend bool operator==(const Cell&, const Cell&) = default;
    };
    QStringList rows;
    QStringList columns;
    std::vector<Cell> cells; // row after row

    const Cell& at(qsizetype row, qsizetype column) const;
    // The map of rows first to first + count, with the same columns.
    HeatMap rowsFrom(qsizetype first, qsizetype count) const;

    friend bool operator==(const HeatMap&, const HeatMap&) = default;
};

// A cell's share of its possible points, 0 to 1; 0 when nothing is possible.
double heatShare(const HeatMap::Cell& cell);
// The figure a cell shows: its share in whole percent ("60").
QString heatFigure(const HeatMap::Cell& cell);

} // namespace brevant
