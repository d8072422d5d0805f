#pragma once

#include "plan/Scorecard.h"

#include <vector>

namespace brevant {

// One question of the plan: the points it can still gain and the answers that would gain them.
struct PlanItem {
    QuestionScore question;
    int gain = 0;
    // The best options when none of them is chosen, or the boxes not yet ticked that carry
    // points; empty for a question at full marks.
    std::vector<AnswerPoints> toGain;

    bool isStrength() const { return gain == 0; }
};

// What to do next: every scored question, those with the most points still to gain first and
// in the questionnaire's order among equals, so that the questions at full marks (the
// strengths) come last.
struct ImprovementPlan {
    std::vector<PlanItem> items;
    std::vector<PageScore> pages;
    int scored = 0;
    int possible = 0;

    int toGain() const { return possible - scored; }
    int strengths() const;
};

ImprovementPlan improvementPlan(const Scorecard& scorecard);

} // namespace brevant
