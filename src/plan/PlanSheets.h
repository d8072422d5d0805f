#pragma once

#include "plan/ImprovementPlan.h"
#include "report/PrintReport.h"

#include <QLocale>

#include <functional>

namespace brevant {

// The improvement plan on paper, after the pages of the record or on its own: a heading with
// the score, the chart of the pages, then a table of the questions with what would gain their
// points and what to do, and the strengths last. A question never splits across sheets, and a
// sheet that goes on with the table repeats its headings.
class PlanSheets : public RecordAppendix {
public:
    // plan gives the plan as it is when the sheets are laid out; percentages are in locale.
    PlanSheets(std::function<ImprovementPlan()> plan, std::function<QLocale()> locale);

    QString title() const override;
    std::vector<std::function<void(Printer&)>> sheets(Printer& printer, int bottom) const override;

private:
    std::function<ImprovementPlan()> m_plan;
    std::function<QLocale()> m_locale;
};

} // namespace brevant
