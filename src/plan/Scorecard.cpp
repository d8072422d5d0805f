/*
 * Builds a Scorecard from the scored hierarchy in ScoreLinks, copying the scores already held on
 * the model's sections and questions and the captions of their frames. It also formats scores as a
 * percentage or as a chart of the pages. The card's totals are sums over its pages, not over its
 * questions.
 */
#include "plan/Scorecard.h"

#include "model/Assessment.h"
#include "scoring/ScoreLinks.h"
#include "widgets/NumberText.h"
#include "widgets/Widget.h"

namespace brevant {

namespace {

// The question's name on the Summary Results page ("ST1: Steam Trap Maintenance Practices"),
// without the key.
QString summaryTitle(const QuestionLink& link)
{
    // Takes the caption's text after its first colon, stopping at any second colon, and collapses
    // the spaces: "ST1: Steam Trap Maintenance Practices" gives "Steam Trap Maintenance
    // Practices". Without a summary caption, the question's name is used.
    return link.summaryTitle ? link.summaryTitle->caption().section(u':', 1).simplified()
                             : link.question->Name;
}

std::vector<AnswerPoints> answersOf(const QuestionLink& link)
{
    std::vector<AnswerPoints> points;
    points.reserve(link.answers.size());
    for (const Answer* answer : link.answers)
        points.push_back({answer->Control()->caption(), answer->Score, answer->Control()->value()});
    return points;
}

} // namespace

int Scorecard::scored() const
{
    // A sum of the page scores: pages scoring 12 and 30 give 42.
    int scored = 0;
    for (const PageScore& page : pages)
        scored += page.scored;
    return scored;
}

int Scorecard::possible() const
{
    int possible = 0;
    for (const PageScore& page : pages)
        possible += page.possible;
    return possible;
}

Scorecard scorecardOf(const ScoreLinks& links)
{
    Scorecard card;
    for (const SectionLink* page : links.scoredPages()) {
        const Section& section = *page->section;
        // Each entry gets the page's key, its trimmed frame caption, the possible points from the
        // link and the score the section holds.
        card.pages.push_back(
            {section.Name, section.Frame->caption().trimmed(), page->possible, section.Score});
    }
    card.questions.reserve(links.scoredQuestions().size());
    for (const QuestionLink* link : links.scoredQuestions()) {
        const Question& question = *link->question;
        const SubSection& subsection = *link->subsection->subsection;
        const Section& section = *link->subsection->section->section;
        QuestionScore score;
        score.key = question.Name;
        score.title = summaryTitle(*link);
        score.text = question.TextBox ? question.TextBox->caption().simplified() : QString();
        score.pageKey = section.Name;
        score.pageTitle = section.Frame->caption().trimmed();
        score.topic = subsection.Frame->caption().trimmed();
        // Empty when the subsection has no What To Do caption.
        score.whatToDo =
            link->subsection->whatToDo ? link->subsection->whatToDo->caption().simplified() : QString();
        score.checkList = link->checkList;
        score.possible = link->possible;
        score.scored = question.Score;
        score.answers = answersOf(*link);
        card.questions.push_back(std::move(score));
    }
    return card;
}

QString percentText(int scored, int possible, const QLocale& locale)
{
    // When percentOf gives nothing, the text is empty rather than a number.
    const auto percent = percentOf(scored, possible);
    return percent ? PercentFormat(locale)(*percent) : QString();
}

BarChart pageChart(const std::vector<PageScore>& pages)
{
    BarChart chart;
    for (const PageScore& page : pages)
        chart.bars.push_back({page.title, page.scored, page.possible});
    return chart;
}

} // namespace brevant
