#pragma once

#include <QString>

#include <vector>

namespace brevant {

struct Scorecard;

// The points of one scored question or page of an assessment, and its possible points.
struct PointsOf {
    QString key; // "ST1", "SecSS"
    int points = 0;
    int possible = 0;
};

// One assessment as a portfolio sees it: where it came from and what it scored. Plain values:
// nothing here knows how the file was read or scored.
struct AssessmentRecord {
    QString site;                    // the name of the folder that holds the file
    QString file;                    // its path as given or found
    QString completed;               // the completion date as typed
    std::vector<PointsOf> questions; // the 26 scored questions, in the questionnaire's order
    std::vector<PointsOf> pages;     // the four scored pages
    int total = 0;
    int possible = 0;
    double percent = 0; // of possible, rounded to one decimal, as the Summary Results page shows it
};

// What the questionnaire says of a scored question, for the titles and the advice that
// reports of many assessments print beside their figures.
struct QuestionInfo {
    QString key;
    QString title;
    QString pageTitle;
    QString topic;
    QString whatToDo;
    int possible = 0;
};

// Every scored question and page of the questionnaire, in its order.
struct QuestionCatalogue {
    std::vector<QuestionInfo> questions;
    std::vector<PointsOf> pages; // key and possible points; points unused

    const QuestionInfo* question(const QString& key) const;
};

// The catalogue of the questionnaire that scorecard scores.
QuestionCatalogue catalogueOf(const Scorecard& scorecard);

// The record of an assessment whose scores are scorecard.
AssessmentRecord recordOf(const Scorecard& scorecard, const QString& site, const QString& file,
                          const QString& completed);

} // namespace brevant
