/*
 * Pairs two scorecards into before-and-after scores and counts how many questions rose or fell.
 * Questions and pages are matched by position, up to the shorter list. Questions are then ranked
 * by the size of their change.
 */
#include "plan/ScoreComparison.h"

#include <algorithm>
#include <cstdlib>

namespace brevant {

int ScoreComparison::gained() const
{
    // A question whose score did not change counts as neither gained nor lost.
    return static_cast<int>(std::count_if(questions.cbegin(), questions.cend(),
                                          [](const ScoreChange& each) { return each.change() > 0; }));
}

int ScoreComparison::lost() const
{
    return static_cast<int>(std::count_if(questions.cbegin(), questions.cend(),
                                          [](const ScoreChange& each) { return each.change() < 0; }));
}

ScoreComparison compareScores(const Scorecard& before, const Scorecard& after)
{
    ScoreComparison comparison;
    // Matched by index, not by key. The key and title come from after.
    for (size_t i = 0; i < after.questions.size() && i < before.questions.size(); ++i) {
        const QuestionScore& question = after.questions[i];
        comparison.questions.push_back(
            {question.key, question.title, before.questions[i].scored, question.scored});
    }
    // Stable: the order of the questionnaire among questions that moved as far.
    std::stable_sort(comparison.questions.begin(), comparison.questions.end(),
                     [](const ScoreChange& a, const ScoreChange& b) {
                         // The absolute change is compared, so a drop of 5 ranks ahead of a gain
                         // of 3.
                         return std::abs(a.change()) > std::abs(b.change());
                     });
    for (size_t i = 0; i < after.pages.size() && i < before.pages.size(); ++i) {
        const PageScore& page = after.pages[i];
        comparison.pages.push_back({page.key, page.title, before.pages[i].scored, page.scored});
    }
    comparison.total = {QStringLiteral("total"), QStringLiteral("Total"), before.scored(), after.scored()};
    // The possible points are taken from after alone.
    comparison.possible = after.possible();
    return comparison;
}

} // namespace brevant
