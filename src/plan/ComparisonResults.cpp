/*
 * Feeds a results dialog with the comparison of a stored scorecard against the answers on screen.
 * comparison() calls the current-scorecard function each time, so every title, summary, table or
 * text reflects the answers as they are at that call. comparisonTables builds the two tables
 * (questions, then pages with total and percentage) from a ScoreComparison alone, so other code
 * can reuse them. tables() then adds the link from question rows to the assessment window.
 */
#include "plan/ComparisonResults.h"

#include "plan/ComparisonFormat.h"
#include "plan/PlainText.h"

namespace brevant {

ComparisonResults::ComparisonResults(Scorecard other, QString otherName, std::function<Scorecard()> current,
                                     std::vector<ResultsAction> actions,
                                     std::function<void(const QString& key)> openQuestion)
    : m_other(std::move(other)), m_otherName(std::move(otherName)), m_current(std::move(current)),
      m_actions(std::move(actions)), m_openQuestion(std::move(openQuestion))
{
}

// No result is cached: summary, tables and plainText each compare afresh, so two calls can differ
// if the answers changed in between.
ScoreComparison ComparisonResults::comparison() const
{
    return compareScores(m_other, m_current());
}

QString ComparisonResults::title() const
{
    return QStringLiteral("Compare With %1").arg(m_otherName);
}

QString ComparisonResults::summary() const
{
    // The summary sentence uses the long name kCurrentAnswers, while the table column uses the
    // short "On screen".
    return comparisonSummary(comparison(), m_otherName, QString::fromLatin1(kCurrentAnswers));
}

std::vector<ResultsTable> ComparisonResults::tables() const
{
    const ScoreComparison scores = comparison();
    std::vector<ResultsTable> tables = comparisonTables(scores, m_otherName, QStringLiteral("On screen"));
    // The keys are gathered in the same order as the rows of the questions table, so a row's index
    // picks out its question's key.
    QStringList keys;
    for (const ScoreChange& question : scores.questions)
        keys << question.key;
    // front() is the questions table because comparisonTables returns it first. Only that table's
    // rows open a question.
    tables.front().activate = openingQuestions(keys, m_openQuestion);
    return tables;
}

std::vector<ResultsTable> comparisonTables(const ScoreComparison& comparison, const QString& before,
                                           const QString& after)
{
    const auto columns = [&](const QString& first) {
        // The first column holds the text and is left-aligned; the three score columns are
        // right-aligned and headed by the two sides' names and "Change".
        return std::vector<ResultsTable::Column>{{first, Alignment::Left, false},
                                                 {before, Alignment::Right, true},
                                                 {after, Alignment::Right, true},
                                                 {QStringLiteral("Change"), Alignment::Right, true}};
    };
    // Each row has four cells matching the columns: title, before, after and the signed change.
    const auto row = [](const QString& title, const ScoreChange& score) {
        return QStringList{title, QString::number(score.before), QString::number(score.after),
                           plain_text::signedNumber(score.change())};
    };
    ResultsTable questions;
    questions.caption = QStringLiteral("Questions, most changed first");
    questions.columns = columns(QStringLiteral("Question"));
    for (const ScoreChange& question : comparison.questions)
        questions.rows.push_back(row(question.key + QStringLiteral("  ") + question.title, question));
    ResultsTable pages;
    pages.caption = QStringLiteral("Pages and total");
    pages.columns = columns(QStringLiteral("Page"));
    for (const ScoreChange& page : comparison.pages)
        pages.rows.push_back(row(page.title, page));
    // The pages table ends with two extra rows, total then percentage, after every page.
    pages.rows.push_back(row(QStringLiteral("Total of %1").arg(comparison.possible), comparison.total));
    // "Percentage" plus percentageCells' three cells gives the four cells the columns expect.
    pages.rows.push_back(QStringList{QStringLiteral("Percentage")} + percentageCells(comparison));
    return {questions, pages};
}

QString ComparisonResults::plainText() const
{
    return comparisonText(comparison(), m_otherName, QString::fromLatin1(kCurrentAnswers));
}

} // namespace brevant
