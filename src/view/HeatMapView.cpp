#include "view/HeatMapView.h"

#include "print/HeatMapPainter.h"

#include <QPainter>

namespace brevant {

namespace {

// A row as high as a line and a half; the column headings take as much as the painter gives them.
constexpr double kRowInLines = 1.5;
constexpr double kHeaderInLines = 1.6;

} // namespace

HeatMapView::HeatMapView(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Heat map of the questions by site"));
}

void HeatMapView::setMap(const HeatMap& map)
{
    if (map == m_map)
        return;
    m_map = map;
    // What the cells show, row by row, for those who hear the screen rather than see it.
    QStringList rows;
    for (qsizetype row = 0; row < m_map.rows.size(); ++row) {
        QStringList cells;
        for (qsizetype column = 0; column < m_map.columns.size(); ++column)
            cells << QStringLiteral("%1 %2%").arg(m_map.columns[column], heatFigure(m_map.at(row, column)));
        rows << m_map.rows[row] + QStringLiteral(": ") + cells.join(QStringLiteral(", "));
    }
    setAccessibleDescription(rows.join(QStringLiteral("; ")));
    updateGeometry();
    update();
}

QSize HeatMapView::sizeHint() const
{
    const double line = fontMetrics().lineSpacing();
    return {fontMetrics().averageCharWidth() * 140,
            static_cast<int>(line * (kHeaderInLines + kRowInLines * static_cast<double>(m_map.rows.size())))};
}

QSize HeatMapView::minimumSizeHint() const
{
    return {fontMetrics().averageCharWidth() * 100, sizeHint().height()};
}

void HeatMapView::paintEvent(QPaintEvent* event)
{
    (void)event;
    QPainter painter(this);
    paintHeatMap(painter, rect(), m_map, font());
}

} // namespace brevant
