/*
 * Derives a chart's shared scale from its bars and formats the figures shown beside each bar.
 */
#include "widgets/BarChart.h"

#include <algorithm>

namespace brevant {

int BarChart::scale() const
{
    // Starting at 0 makes an empty chart's scale 0.
    int scale = 0;
    for (const Bar& bar : bars)
        scale = std::max(scale, bar.maximum);
    return scale;
}

QString barFigures(const BarChart::Bar& bar)
{
    return QStringLiteral("%1 of %2").arg(bar.value).arg(bar.maximum);
}

} // namespace brevant
