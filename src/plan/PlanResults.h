#pragma once

#include "plan/ImprovementPlan.h"
#include "widgets/ResultsSource.h"

#include <QLocale>

#include <functional>

namespace brevant {

// The improvement plan as its dialog shows it: the score, the chart of the pages and a table of
// the questions, each with what would gain its points and, when picked, its topic's advice.
class PlanResults : public ResultsSource {
public:
    // plan and name give the plan and the assessment's name as they are when asked;
    // openQuestion shows a question of the plan, by its key, in the assessment window.
    PlanResults(std::function<ImprovementPlan()> plan, std::function<QString()> name,
                std::function<QLocale()> locale, std::vector<ResultsAction> actions,
                std::function<void(const QString& key)> openQuestion);

    QString title() const override;
    QString summary() const override;
    BarChart chart() const override;
    std::vector<ResultsTable> tables() const override;
    QString plainText() const override;
    std::vector<ResultsAction> actions() const override { return m_actions; }
    QString placeKey() const override { return QStringLiteral("ImprovementPlan"); }

private:
    std::function<ImprovementPlan()> m_plan;
    std::function<QString()> m_name;
    std::function<QLocale()> m_locale;
    std::vector<ResultsAction> m_actions;
    std::function<void(const QString& key)> m_openQuestion;
};

} // namespace brevant
