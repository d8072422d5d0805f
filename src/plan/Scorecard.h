#pragma once

#include "widgets/BarChart.h"

#include <QLocale>
#include <QString>

#include <vector>

namespace brevant {

class ScoreLinks;

// One answer of a scored question: its caption, its points, and whether it is given now.
struct AnswerPoints {
    QString caption;
    int points = 0;
    bool chosen = false;
};

// A scored question, the score the window holds for it, and where it stands.
struct QuestionScore {
    QString key;       // "ST1"
    QString title;     // its row on the Summary Results page, without the key
    QString text;      // the question as its page asks it
    QString pageKey;   // "SecSS"
    QString pageTitle; // "Steam System Operating Practices"
    QString topic;     // the title of its subsection
    QString whatToDo;  // the subsection's What To Do sentence
    bool checkList = false;
    int possible = 0; // the best option's points, or those of all the boxes together
    int scored = 0;
    std::vector<AnswerPoints> answers; // top to bottom, as the page shows them
};

// A scored page, the score the window holds for it and its possible points.
struct PageScore {
    QString key;
    QString title;
    int possible = 0;
    int scored = 0;
};

// The scores of one assessment: every scored question in the questionnaire's order, every
// scored page, and their totals.
struct Scorecard {
    std::vector<QuestionScore> questions;
    std::vector<PageScore> pages;

    int scored() const;
    int possible() const;
};

// The scorecard of the answers an assessment holds, read from its scored hierarchy and the
// scores that its scoring wrote into the model: nothing is scored a second time.
Scorecard scorecardOf(const ScoreLinks& links);

// scored as a percentage of possible with one decimal, as the Summary Results page shows the
// total ("13.8%"); empty when nothing is possible.
QString percentText(int scored, int possible, const QLocale& locale);

// Each scored page's score against its possible points.
BarChart pageChart(const std::vector<PageScore>& pages);

} // namespace brevant
