#pragma once

#include "cli/ScoreReport.h"
#include "portfolio/AssessmentRecord.h"
#include "portfolio/PortfolioFiles.h"

#include <optional>

namespace brevant {

// Reads assessment files into the records of a portfolio, each scored as `score` scores it.
class PortfolioScorer {
public:
    PortfolioScorer();

    // The questionnaire's questions and pages, with their possible points.
    const QuestionCatalogue& catalogue() const { return m_catalogue; }
    // The record of file; nothing, with error set, when it cannot be read.
    std::optional<AssessmentRecord> read(const PortfolioFile& file, FileError* error);

private:
    AssessmentScorer m_scorer;
    QuestionCatalogue m_catalogue;
};

} // namespace brevant
