#pragma once

#include "plan/ScoreComparison.h"
#include "report/PrintReport.h"

#include <functional>

namespace brevant {

// The comparison of two assessments on paper: a heading naming both, the totals and the
// questions that moved, then the questions that moved most first and the pages with the total
// and its percentage, as the comparison's dialog and the command line show them.
class ComparisonSheets : public RecordAppendix {
public:
    // comparison gives the scores as they are when the sheets are laid out; before names the
    // file compared with, and after gives the name of the answers it is compared with.
    ComparisonSheets(std::function<ScoreComparison()> comparison, QString before,
                     std::function<QString()> after);

    QString title() const override;
    std::vector<std::function<void(Printer&)>> sheets(Printer& printer, int bottom) const override;

private:
    std::function<ScoreComparison()> m_comparison;
    QString m_before;
    std::function<QString()> m_after;
};

} // namespace brevant
