/*
 * Turns a Scorecard into the plain values a portfolio works with: catalogueOf copies the
 * questionnaire's descriptions of its scored questions and pages, and recordOf copies one
 * assessment's scores and totals. Both keep the scorecard's order of questions and pages.
 */
#include "portfolio/AssessmentRecord.h"

#include "plan/Scorecard.h"
#include "widgets/NumberText.h"

#include <QLocale>

#include <algorithm>

namespace brevant {

// A linear search by exact key that returns the first match, or null for an unknown key; the
// pointer holds only while questions is not changed.
const QuestionInfo* QuestionCatalogue::question(const QString& key) const
{
    const auto found = std::find_if(questions.begin(), questions.end(),
                                    [&](const QuestionInfo& info) { return info.key == key; });
    return found == questions.end() ? nullptr : &*found;
}

QuestionCatalogue catalogueOf(const Scorecard& scorecard)
{
    QuestionCatalogue catalogue;
    for (const QuestionScore& question : scorecard.questions) {
        catalogue.questions.push_back({question.key, question.title, question.pageTitle, question.topic,
                                       question.whatToDo, question.possible});
    }
    // The catalogue carries each page's possible points only, so points are 0.
    for (const PageScore& page : scorecard.pages)
        catalogue.pages.push_back({page.key, 0, page.possible});
    return catalogue;
}

AssessmentRecord recordOf(const Scorecard& scorecard, const QString& site, const QString& file,
                          const QString& completed)
{
    // The members go in declaration order: site, file, completed, questions, pages, total,
    // possible and percent, the last filled in below.
    AssessmentRecord record{site, file, completed, {}, {}, scorecard.scored(), scorecard.possible(), {}};
    for (const QuestionScore& question : scorecard.questions)
        record.questions.push_back({question.key, question.scored, question.possible});
    for (const PageScore& page : scorecard.pages)
        record.pages.push_back({page.key, page.scored, page.possible});
    // When percentOf gives no value, the percentage is recorded as 0.
    record.percent = percentOf(record.total, record.possible).value_or(0.0);
    return record;
}

} // namespace brevant
