#pragma once

#include "portfolio/Portfolio.h"
#include "report/PrintReport.h"
#include "widgets/BarChart.h"
#include "widgets/HeatMap.h"

#include <QLocale>

namespace brevant {

// Each assessment of site as a bar of its total against the points possible, oldest first,
// labelled by its date ("2025-06-15", or the file's name when its date did not read).
BarChart trendChart(const SiteHistory& site);

// The share of possible points that each site's newest assessment scored on each question: a
// row per site, in the order of sites, a column per question in the questionnaire's order.
HeatMap questionHeatMap(const Portfolio& portfolio, const std::vector<const SiteHistory*>& sites);

// The portfolio on paper: a summary of the sites ranked by their latest total, a trend chart
// per site, the heat map of the questions by site, and the questions across the company with
// the most points to gain first, each with its topic's advice.
class PortfolioSheets : public RecordAppendix {
public:
    PortfolioSheets(const Portfolio& portfolio, const QuestionCatalogue& catalogue, QLocale locale);

    QString title() const override;
    std::vector<std::function<void(Printer&)>> sheets(Printer& printer, int bottom) const override;

private:
    const Portfolio& m_portfolio;
    const QuestionCatalogue& m_catalogue;
    QLocale m_locale;
};

} // namespace brevant
