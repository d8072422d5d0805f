#pragma once

#include "portfolio/AssessmentRecord.h"

#include <QDate>

#include <optional>
#include <vector>

namespace brevant {

// An assessment of a site and the date its completion date reads as; nothing when it does
// not read as a date.
struct DatedAssessment {
    AssessmentRecord record;
    std::optional<QDate> date;
};

// One site over time: its assessments oldest first, those whose date did not read after the
// dated ones by file name.
struct SiteHistory {
    QString site;
    std::vector<DatedAssessment> assessments;

    const AssessmentRecord& newest() const { return assessments.back().record; }
    // The total of the newest assessment.
    int latest() const { return newest().total; }
    // The newest total minus the one before it; nothing for a site assessed once.
    std::optional<int> change() const;
};

// Where the points are across the company: a question's possible points, the sum over the
// sites of the points each site's newest assessment still misses, and how many sites are below
// full marks.
struct QuestionGain {
    QString key;
    int possible = 0;
    int gain = 0;
    int sites = 0;
};

// Sites compared with each other and over time.
struct Portfolio {
    std::vector<SiteHistory> sites;      // by name
    std::vector<QuestionGain> questions; // most points to gain first, the questionnaire's order among equals

    // The sites by their latest total, highest first, by name among equals.
    std::vector<const SiteHistory*> ranked() const;
    int assessments() const;
    int undated() const;
};

// The portfolio of records: grouped by site, each site's assessments ordered by date.
Portfolio makePortfolio(std::vector<AssessmentRecord> records);

// Site names in the order a person looks them up: letter case aside, then by case.
bool siteBefore(const QString& first, const QString& second);

} // namespace brevant
