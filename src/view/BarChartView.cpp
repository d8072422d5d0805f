#include "view/BarChartView.h"

#include "print/BarChartPainter.h"

#include <QPainter>
#include <QStringList>

namespace brevant {

namespace {

// Each bar's row holds two lines of its label, with room around them.
constexpr double kRowInLines = 2.6;

} // namespace

BarChartView::BarChartView(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Chart of the scores"));
}

void BarChartView::setChart(const BarChart& chart)
{
    if (chart == m_chart)
        return;
    const bool resized = chart.bars.size() != m_chart.bars.size();
    m_chart = chart;
    // What the bars show, for those who hear the screen rather than see it.
    QStringList figures;
    for (const BarChart::Bar& bar : m_chart.bars)
        figures << QStringLiteral("%1: %2").arg(bar.label, barFigures(bar));
    setAccessibleDescription(figures.join(QStringLiteral("; ")));
    if (resized)
        updateGeometry();
    update();
}

QSize BarChartView::sizeHint() const
{
    const int rows = static_cast<int>(m_chart.bars.size());
    return {fontMetrics().averageCharWidth() * 100,
            static_cast<int>(fontMetrics().lineSpacing() * kRowInLines * rows)};
}

QSize BarChartView::minimumSizeHint() const
{
    return {fontMetrics().averageCharWidth() * 60, sizeHint().height()};
}

void BarChartView::paintEvent(QPaintEvent* event)
{
    (void)event;
    QPainter painter(this);
    paintBarChart(painter, rect(), m_chart, font());
}

} // namespace brevant
