#pragma once

#include "plan/ImprovementPlan.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace brevant {

// What would gain an item its points, as a sentence: 'Choose "yes" (10 points).' or 'Tick
// "Fuel Flow Rate" (6) and "Steam Flow Rate" (5).'; empty for a strength.
QString howToGain(const PlanItem& item);

// The advice of each item, in the plan's order: its topic's What To Do sentence at the topic's
// first question, "see KEY above." at the later ones, nothing for a strength.
QStringList planAdvice(const ImprovementPlan& plan);

// The opening line of a plan: the score, its percentage in locale and the points to gain.
QString planSummary(const ImprovementPlan& plan, const QLocale& locale);

// The plan of the assessment name as text 80 columns wide: the score, a chart of the pages,
// then each question with what would gain its points and what to do, the strengths last.
QString planText(const ImprovementPlan& plan, const QString& name);

// The plan as CSV, one row per question in the plan's order after a header row, CR LF ends.
QByteArray planCsv(const ImprovementPlan& plan);

// The plan of the assessment name as a JSON object: the score, the pages and the questions.
QByteArray planJson(const ImprovementPlan& plan, const QString& name);

} // namespace brevant
