/*
 * Serves the plan dialog by calling the stored functions each time the dialog asks, so the title,
 * summary, chart, table and text show the plan and file name as they are at that call. No plan is
 * kept between calls. The summary, the plain text and the row wording come from the PlanFormat
 * functions, so the dialog and the exported files say the same things.
 */
#include "plan/PlanResults.h"

#include "plan/PlanFormat.h"

namespace brevant {

PlanResults::PlanResults(std::function<ImprovementPlan()> plan, std::function<QString()> name,
                         std::function<QLocale()> locale, std::vector<ResultsAction> actions,
                         std::function<void(const QString& key)> openQuestion)
    : m_plan(std::move(plan)), m_name(std::move(name)), m_locale(std::move(locale)),
      m_actions(std::move(actions)), m_openQuestion(std::move(openQuestion))
{
}

QString PlanResults::title() const
{
    return QStringLiteral("Improvement Plan - %1").arg(m_name());
}

QString PlanResults::summary() const
{
    return planSummary(m_plan(), m_locale());
}

BarChart PlanResults::chart() const
{
    return pageChart(m_plan().pages);
}

std::vector<ResultsTable> PlanResults::tables() const
{
    // The plan is taken once, so the rows, the details and the keys below all come from the same
    // plan.
    const ImprovementPlan plan = m_plan();
    QStringList keys;
    ResultsTable table;
    table.caption = QStringLiteral("Questions, most points to gain first");
    table.columns = {{QStringLiteral("#"), Alignment::Right, true},
                     {QStringLiteral("Question"), Alignment::Left, false},
                     {QStringLiteral("Score"), Alignment::Right, true},
                     {QStringLiteral("Possible"), Alignment::Right, true},
                     {QStringLiteral("To gain"), Alignment::Right, true},
                     {QStringLiteral("How to gain them"), Alignment::Left, false},
                     {QStringLiteral("Page"), Alignment::Left, false},
                     {QStringLiteral("Topic"), Alignment::Left, false}};
    // Rows follow the plan's order, so the # column is the rank counted from 1. Row i, details[i]
    // and keys[i] line up one to one.
    for (size_t i = 0; i < plan.items.size(); ++i) {
        const PlanItem& item = plan.items[i];
        const QuestionScore& question = item.question;
        // A strength has nothing to gain and howToGain gives nothing for it, so a fixed sentence
        // fills the cell.
        const QString howTo = item.isStrength() ? QStringLiteral("Full marks: a strength.") : howToGain(item);
        table.rows.push_back({QString::number(i + 1), question.key + QStringLiteral("  ") + question.title,
                              QString::number(question.scored), QString::number(question.possible),
                              QString::number(item.gain), howTo, question.pageTitle, question.topic});
        table.details << QStringLiteral("%1: %2\n%3: %4\n\nTo gain: %5\n\nWhat to do: %6")
                             .arg(question.key, question.text, question.pageTitle, question.topic, howTo,
                                  question.whatToDo);
        keys << question.key;
    }
    // The keys, in row order, let activating a row open its question through m_openQuestion.
    table.activate = openingQuestions(keys, m_openQuestion);
    return {table};
}

QString PlanResults::plainText() const
{
    return planText(m_plan(), m_name());
}

} // namespace brevant
