/*
 * Paints a heat map on a white ground: column headings in a band across the top, row labels in a
 * left column taking kLabelShare of the width, and a grid of cells each filled by heatColor and
 * labelled in the contrasting colour from heatTextColor. heatColor blends linearly between the two
 * neighbouring stops of a five-stop scale. The painter's state is saved on entry and restored on
 * every return, so callers keep their pen and font. A map with no columns gets only the white
 * ground.
 */
#include "print/HeatMapPainter.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace brevant {

namespace {

// Stops of the scale, evenly spaced from 0 to 1 (the viridis scale's).
constexpr std::array<QRgb, 5> kStops = {0x440154, 0x3B528B, 0x21918C, 0x5EC962, 0xFDE725};
// The share of the width that the row labels take.
constexpr double kLabelShare = 0.15;

} // namespace

QColor heatColor(double share)
{
    // position runs from 0 to 4: a share of 0.6 gives 2.4, so stop 2 blends with stop 3 at t =
    // 0.4.
    const double position = std::clamp(share, 0.0, 1.0) * (kStops.size() - 1);
    // A share of 1 gives position 4, and the min holds low at 3 with t = 1, so the last stop is
    // reached without reading past the array.
    const size_t low = std::min(static_cast<size_t>(position), kStops.size() - 2);
    const double t = position - static_cast<double>(low);
    const QColor a(kStops[low]);
    const QColor b(kStops[low + 1]);
    // Rounds each channel: from 100 to 200 at t = 0.4 gives 140.
    const auto mix = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return {mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue())};
}

QColor heatTextColor(const QColor& colour)
{
    // Relative luminance weights, applied straight to the channel values; colours below 0.4 take
    // white text.
    const double luminance = 0.2126 * colour.redF() + 0.7152 * colour.greenF() + 0.0722 * colour.blueF();
    return luminance < 0.4 ? Qt::white : Qt::black;
}

void paintHeatMap(QPainter& painter, const QRectF& area, const HeatMap& map, const QFont& font)
{
    painter.save();
    painter.fillRect(area, Qt::white);
    // Stops before the columns divide the width, which would otherwise divide by zero.
    if (map.columns.isEmpty()) {
        painter.restore();
        return;
    }
    painter.setFont(font);
    // Measured for the painter's device so that elision matches what is drawn.
    const QFontMetricsF metrics(font, painter.device());
    // No room for headings that say nothing (a scale shows its figures in its cells).
    const bool headed = std::any_of(map.columns.begin(), map.columns.end(),
                                    [](const QString& column) { return !column.isEmpty(); });
    // One line of heading plus spacing; zero when every heading is empty, giving the rows that
    // height.
    const double headerHeight = headed ? metrics.height() * 1.6 : 0.0;
    const double labelWidth = area.width() * kLabelShare;
    // An area 1000 wide gives labels 150 and, with four columns, cells 212.5 wide.
    const double cellWidth = (area.width() - labelWidth) / static_cast<double>(map.columns.size());
    // With no rows the height stays 0 and the row loops below draw nothing.
    const double rowHeight =
        map.rows.isEmpty() ? 0 : (area.height() - headerHeight) / static_cast<double>(map.rows.size());
    // Half a character of gap keeps a label off the first cell.
    const double pad = metrics.averageCharWidth() / 2;
    painter.setPen(Qt::black);
    for (qsizetype column = 0; column < map.columns.size(); ++column) {
        const QRectF cell(area.left() + labelWidth + cellWidth * static_cast<double>(column), area.top(),
                          cellWidth, headerHeight);
        painter.drawText(cell, Qt::AlignHCenter | Qt::AlignBottom, map.columns[column]);
    }
    for (qsizetype row = 0; row < map.rows.size(); ++row) {
        const double top = area.top() + headerHeight + rowHeight * static_cast<double>(row);
        const QRectF label(area.left(), top, labelWidth - pad, rowHeight);
        painter.setPen(Qt::black);
        // Elided to one line so a long label never runs into the cells.
        painter.drawText(label, Qt::AlignVCenter | Qt::AlignLeft,
                         metrics.elidedText(map.rows[row], Qt::ElideRight, label.width()));
        for (qsizetype column = 0; column < map.columns.size(); ++column) {
            const QRectF cell(area.left() + labelWidth + cellWidth * static_cast<double>(column), top,
                              cellWidth, rowHeight);
            // The cell's share picks its fill, and its figure is drawn on it in the contrasting
            // colour.
            const HeatMap::Cell& value = map.at(row, column);
            const QColor colour = heatColor(heatShare(value));
            painter.fillRect(cell, colour);
            painter.setPen(heatTextColor(colour));
            painter.drawText(cell, Qt::AlignCenter, heatFigure(value));
        }
    }
    // Thin white lines part the cells.
    painter.setPen(QPen(Qt::white, std::max(0.5, cellWidth / 30)));
    // Drawn after every fill so the lines lie over the cells; starting at 1 leaves the outer edges
    // unlined. At 212.5 per cell the pen is about 7 wide, never under 0.5.
    for (qsizetype column = 1; column < map.columns.size(); ++column) {
        const double x = area.left() + labelWidth + cellWidth * static_cast<double>(column);
        painter.drawLine(QPointF(x, area.top() + headerHeight), QPointF(x, area.bottom()));
    }
    // Rows are parted the same way, from the labels' edge to the right of the area.
    for (qsizetype row = 1; row < map.rows.size(); ++row) {
        const double y = area.top() + headerHeight + rowHeight * static_cast<double>(row);
        painter.drawLine(QPointF(area.left() + labelWidth, y), QPointF(area.right(), y));
    }
    painter.restore();
}

} // namespace brevant
