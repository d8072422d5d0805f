#pragma once

#include "widgets/BarChart.h"

#include <QWidget>

namespace brevant {

// A chart of scores on screen, painted by the same code as on paper.
class BarChartView : public QWidget {
public:
    explicit BarChartView(QWidget* parent = nullptr);

    void setChart(const BarChart& chart);
    const BarChart& chart() const { return m_chart; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BarChart m_chart;
};

} // namespace brevant
