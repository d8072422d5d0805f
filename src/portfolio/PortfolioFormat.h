#pragma once

#include "portfolio/Portfolio.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace brevant {

// The date of an assessment as the reports write it: "2025-06-15", or empty when its
// completion date did not read.
QString isoDate(const DatedAssessment& assessment);

// A site's trend as a line: each assessment's total with its date, oldest first
// ("10 (2023-06-01) -> 30 (2024-06-03)"; "16 (undated)").
QString trendText(const SiteHistory& site);

// What the reports say of each assessment whose date did not read: 'FILE: the completion date
// "next spring" did not read', or '...: no completion date' when none was given.
QStringList undatedNotes(const Portfolio& portfolio);

// The opening line: the sites, the assessments and how many had no date that read.
QString portfolioSummary(const Portfolio& portfolio);

// The portfolio as text 80 columns wide: the sites ranked by their latest total, each with its
// change and trend, then the questions across the company with the most points to gain first.
// catalogue gives the questions' titles.
QString portfolioText(const Portfolio& portfolio, const QuestionCatalogue& catalogue);

// One CSV row per assessment after a header row: site, file, date, the points of each question
// and page, the total and its percentage; CR LF line ends.
QByteArray portfolioCsv(const Portfolio& portfolio);

// The portfolio as a JSON object: the sites in name order with their assessments oldest first,
// their latest total and change, then the questions with the most points to gain first.
QByteArray portfolioJson(const Portfolio& portfolio, const QuestionCatalogue& catalogue);

} // namespace brevant
