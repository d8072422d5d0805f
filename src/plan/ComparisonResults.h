#pragma once

#include "plan/ScoreComparison.h"
#include "widgets/ResultsSource.h"

#include <functional>

namespace brevant {

// The scores of another assessment file next to those of the answers on screen, as a dialog
// shows them: the questions that moved most first, then the pages and the total.
class ComparisonResults : public ResultsSource {
public:
    // other is the file's scorecard, named otherName; current gives the answers' as they are;
    // openQuestion shows a question, by its key, in the assessment window.
    ComparisonResults(Scorecard other, QString otherName, std::function<Scorecard()> current,
                      std::vector<ResultsAction> actions,
                      std::function<void(const QString& key)> openQuestion);

    // The comparison of the file (before) with the answers on screen (after).
    ScoreComparison comparison() const;
    const QString& otherName() const { return m_otherName; }

    QString title() const override;
    QString summary() const override;
    BarChart chart() const override { return {}; }
    std::vector<ResultsTable> tables() const override;
    QString plainText() const override;
    std::vector<ResultsAction> actions() const override { return m_actions; }
    QString placeKey() const override { return QStringLiteral("Comparison"); }

private:
    Scorecard m_other;
    QString m_otherName;
    std::function<Scorecard()> m_current;
    std::vector<ResultsAction> m_actions;
    std::function<void(const QString& key)> m_openQuestion;
};

// How the answers on screen are named beside a file's.
inline constexpr const char* kCurrentAnswers = "the answers on screen";

// The comparison as tables, each column of scores headed by the name of its side: the questions
// that moved most first, then the pages, the total and its percentage.
std::vector<ResultsTable> comparisonTables(const ScoreComparison& comparison, const QString& before,
                                           const QString& after);

} // namespace brevant
