#include "plan/ImprovementPlan.h"

#include <algorithm>

namespace brevant {

namespace {

std::vector<AnswerPoints> answersToGain(const QuestionScore& question)
{
    std::vector<AnswerPoints> toGain;
    if (question.scored >= question.possible)
        return toGain;
    for (const AnswerPoints& answer : question.answers) {
        // A box not yet ticked adds its points; an option gains only if it is one of the best.
        const bool gains =
            question.checkList ? !answer.chosen && answer.points > 0 : answer.points == question.possible;
        if (gains)
            toGain.push_back(answer);
    }
    return toGain;
}

} // namespace

int ImprovementPlan::strengths() const
{
    return static_cast<int>(
        std::count_if(items.cbegin(), items.cend(), [](const PlanItem& item) { return item.isStrength(); }));
}

ImprovementPlan improvementPlan(const Scorecard& scorecard)
{
    ImprovementPlan plan;
    plan.pages = scorecard.pages;
    plan.scored = scorecard.scored();
    plan.possible = scorecard.possible();
    for (const QuestionScore& question : scorecard.questions)
        plan.items.push_back(
            {question, std::max(0, question.possible - question.scored), answersToGain(question)});
    // Stable: questions that gain as much keep the questionnaire's order.
    std::stable_sort(plan.items.begin(), plan.items.end(),
                     [](const PlanItem& a, const PlanItem& b) { return a.gain > b.gain; });
    return plan;
}

} // namespace brevant
