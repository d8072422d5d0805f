#pragma once

#include "engine/AssessmentEngine.h"
#include "portfolio/AssessmentRecord.h"
#include "portfolio/PortfolioFiles.h"

#include <optional>

namespace brevant {

struct FileError;

// Reads assessment files into the records of a portfolio: each file read as Open reads it, one
// after the other into one headless assessment of the reader's own.
class PortfolioReader {
public:
    PortfolioReader();

    // The questionnaire's questions and pages, with their possible points.
    const QuestionCatalogue& catalogue() const { return m_catalogue; }
    // The record of file; nothing, with error set, when it cannot be read.
    std::optional<AssessmentRecord> read(const PortfolioFile& file, FileError* error);

private:
    AssessmentEngine m_engine;
    QuestionCatalogue m_catalogue;
};

} // namespace brevant
