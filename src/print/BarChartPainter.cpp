#include "print/BarChartPainter.h"

#include "print/FontMapping.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace brevant {

namespace {

// The share of the width that the labels take, the gap between the parts of a row, and how
// thick a bar is against the height of its row.
constexpr double kLabelShare = 0.36;
constexpr double kGapInLines = 0.6;
constexpr double kBarShare = 0.5;

} // namespace

QColor barTrackColor()
{
    return toQColor(0xE8D9C4);
}

QColor barFillColor()
{
    return toQColor(0x804000); // the brown of the questionnaire's headings
}

std::vector<BarGeometry> layoutBarChart(const QRectF& area, const BarChart& chart,
                                        const QFontMetricsF& metrics)
{
    std::vector<BarGeometry> bars;
    if (chart.bars.empty())
        return bars;
    const double gap = metrics.height() * kGapInLines;
    double figuresWidth = 0;
    for (const BarChart::Bar& bar : chart.bars)
        figuresWidth = std::max(figuresWidth, metrics.horizontalAdvance(barFigures(bar)));

    const double rowHeight = area.height() / static_cast<double>(chart.bars.size());
    const double labelWidth = area.width() * kLabelShare;
    const double trackStart = area.left() + labelWidth + gap;
    // The widest figures end a gap short of the right edge.
    const double span = std::max(0.0, area.right() - figuresWidth - 2 * gap - trackStart);
    const double scale = std::max(1, chart.scale());
    const double thickness = rowHeight * kBarShare;

    for (size_t i = 0; i < chart.bars.size(); ++i) {
        const BarChart::Bar& bar = chart.bars[i];
        const double top = area.top() + rowHeight * static_cast<double>(i);
        const double barTop = top + (rowHeight - thickness) / 2;
        const double trackLength = span * std::max(0, bar.maximum) / scale;
        const double fillLength = span * std::clamp(bar.value, 0, std::max(0, bar.maximum)) / scale;
        BarGeometry geometry;
        geometry.label = QRectF(area.left(), top, labelWidth, rowHeight);
        geometry.track = QRectF(trackStart, barTop, trackLength, thickness);
        geometry.fill = QRectF(trackStart, barTop, fillLength, thickness);
        geometry.figures = QRectF(trackStart + trackLength + gap, top, figuresWidth + gap, rowHeight);
        bars.push_back(geometry);
    }
    return bars;
}

void paintBarChart(QPainter& painter, const QRectF& area, const BarChart& chart, const QFont& font)
{
    painter.save();
    painter.fillRect(area, Qt::white);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // Measured on the device painted on, whose resolution sets the size of the font's pixels.
    const std::vector<BarGeometry> bars = layoutBarChart(area, chart, QFontMetricsF(font, painter.device()));
    for (size_t i = 0; i < bars.size(); ++i) {
        const BarGeometry& bar = bars[i];
        painter.fillRect(bar.track, barTrackColor());
        painter.fillRect(bar.fill, barFillColor());
        painter.drawText(bar.label, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, chart.bars[i].label);
        painter.drawText(bar.figures, Qt::AlignVCenter | Qt::AlignLeft, barFigures(chart.bars[i]));
    }
    painter.restore();
}

} // namespace brevant
