#pragma once

#include "widgets/HeatMap.h"

#include <QWidget>

namespace brevant {

// A heat map on screen, painted by the same code as on paper: a row of cells per site, as
// high as a line of text, so that a long map scrolls.
class HeatMapView : public QWidget {
public:
    explicit HeatMapView(QWidget* parent = nullptr);

    void setMap(const HeatMap& map);
    const HeatMap& map() const { return m_map; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    HeatMap m_map;
};

} // namespace brevant
