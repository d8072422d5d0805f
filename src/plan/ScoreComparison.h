#pragma once

#include "plan/Scorecard.h"

#include <vector>

namespace brevant {

// A score in two assessments: before and after.
struct ScoreChange {
    QString key;
    QString title;
    int before = 0;
    int after = 0;

    int change() const { return after - before; }
};

// What changed between two assessments: each question (those that moved most, either way,
// first; in the questionnaire's order among equals), each scored page and the total.
struct ScoreComparison {
    std::vector<ScoreChange> questions;
    std::vector<ScoreChange> pages;
    ScoreChange total;
    int possible = 0;

    int gained() const;
    int lost() const;
};

// Both scorecards are of this questionnaire, so their questions and pages match one to one.
ScoreComparison compareScores(const Scorecard& before, const Scorecard& after);

} // namespace brevant
