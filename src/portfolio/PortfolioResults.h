#pragma once

#include "portfolio/Portfolio.h"
#include "widgets/ResultsSource.h"

#include <QLocale>

#include <functional>
#include <memory>

namespace brevant {

// A portfolio as its dialog shows it: the trend of the site picked, a table of the sites'
// assessments (highest latest total first, each site oldest first; a double-click opens one),
// the heat map of the questions by site, and the questions across the company with their advice.
class PortfolioResults : public ResultsSource {
public:
    // open opens an assessment file in the window.
    PortfolioResults(std::shared_ptr<const Portfolio> portfolio, QuestionCatalogue catalogue, QLocale locale,
                     std::function<void(const QString& path)> open, std::vector<ResultsAction> actions);

    QString title() const override;
    QString summary() const override;
    BarChart chart() const override;
    std::vector<ResultsTable> tables() const override;
    HeatMap heatMap() const override;
    QString plainText() const override;
    std::vector<ResultsAction> actions() const override { return m_actions; }

private:
    std::shared_ptr<const Portfolio> m_portfolio;
    QuestionCatalogue m_catalogue;
    QLocale m_locale;
    std::function<void(const QString&)> m_open;
    std::vector<ResultsAction> m_actions;
};

} // namespace brevant
