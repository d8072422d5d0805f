#include "cli/PortfolioScorer.h"

#include "engine/AssessmentEngine.h"
#include "plan/Scorecard.h"

#include <algorithm>

namespace brevant {

namespace {

// The points possible of each question and page come from the questionnaire itself, read once
// from an assessment with no answers.
QuestionCatalogue questionnaireCatalogue()
{
    const AssessmentEngine engine;
    return catalogueOf(engine.scorecard());
}

// The points of each of catalogue's entries in scored, in the catalogue's order.
std::vector<PointsOf> pointsOf(const std::vector<PointsOf>& catalogue,
                               const std::vector<std::pair<QString, int>>& scored)
{
    std::vector<PointsOf> points = catalogue;
    for (PointsOf& each : points) {
        const auto found =
            std::find_if(scored.begin(), scored.end(),
                         [&](const std::pair<QString, int>& score) { return score.first == each.key; });
        each.points = found == scored.end() ? 0 : found->second;
    }
    return points;
}

} // namespace

PortfolioScorer::PortfolioScorer() : m_catalogue(questionnaireCatalogue()) {}

std::optional<AssessmentRecord> PortfolioScorer::read(const PortfolioFile& file, FileError* error)
{
    const auto scored = m_scorer.score(file.path, error);
    if (!scored)
        return std::nullopt;
    std::vector<PointsOf> questions;
    questions.reserve(m_catalogue.questions.size());
    for (const QuestionInfo& question : m_catalogue.questions)
        questions.push_back({question.key, 0, question.possible});
    AssessmentRecord record{file.site,
                            file.path,
                            scored->completed,
                            pointsOf(questions, scored->questions),
                            pointsOf(m_catalogue.pages, scored->sections),
                            scored->total,
                            0,
                            scored->percent};
    for (const PointsOf& page : m_catalogue.pages)
        record.possible += page.possible;
    return record;
}

} // namespace brevant
