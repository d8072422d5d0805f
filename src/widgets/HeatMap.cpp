/*
 * Indexes a row-major grid of cells, cuts out a band of rows with the same columns, and turns a
 * cell into its clamped share and percent figure.
 */
#include "widgets/HeatMap.h"

#include <algorithm>
#include <cmath>

namespace brevant {

const HeatMap::Cell& HeatMap::at(qsizetype row, qsizetype column) const
{
    // Row-major: row 1, column 2 of a 5-column map is cells[7].
    return cells[static_cast<size_t>(row * columns.size() + column)];
}

HeatMap HeatMap::rowsFrom(qsizetype first, qsizetype count) const
{
    HeatMap part{rows.mid(first, count), columns, {}};
    const auto begin = cells.begin() + first * columns.size();
    // Copies as many rows of cells as mid actually returned, so the cells match the rows kept.
    part.cells.assign(begin, begin + part.rows.size() * columns.size());
    return part;
}

double heatShare(const HeatMap::Cell& cell)
{
    // Clamped to 0..1: 5 of 4 gives 1, and -2 of 4 gives 0.
    return cell.maximum <= 0 ? 0.0 : std::clamp(double(cell.value) / cell.maximum, 0.0, 1.0);
}

QString heatFigure(const HeatMap::Cell& cell)
{
    return QString::number(std::lround(heatShare(cell) * 100));
}

} // namespace brevant
