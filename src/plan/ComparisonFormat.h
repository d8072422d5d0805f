#pragma once

#include "plan/ScoreComparison.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace brevant {

// The opening line of a comparison: the totals of before and after and the questions that moved.
QString comparisonSummary(const ScoreComparison& comparison, const QString& before, const QString& after);

// The comparison of the assessments before and after as text 80 columns wide: a table of the
// questions, that of the pages, the total and its percentage.
QString comparisonText(const ScoreComparison& comparison, const QString& before, const QString& after);

// The comparison as CSV: a header row, then a row per question, page and the total, CR LF ends.
QByteArray comparisonCsv(const ScoreComparison& comparison);
// The total as a percentage of the points possible before and after, and its change in
// percentage points ("13.8", "31.2", "+17.4").
QStringList percentageCells(const ScoreComparison& comparison);

// The comparison of the assessments before and after as a JSON object.
QByteArray comparisonJson(const ScoreComparison& comparison, const QString& before, const QString& after);

} // namespace brevant
