#include "plan/Scorecard.h"

#include "model/Registries.h"
#include "widgets/NumberText.h"
#include "widgets/Widget.h"

#include <algorithm>

namespace brevant {

namespace {

// A question that scoring scores: one with a "Your Score" label and options or check boxes.
bool isScored(const Question& question)
{
    return question.ScoreLabel && question.Answers &&
           (question.Answers->AnswerType == u"Option" || question.Answers->AnswerType == u"Check");
}

// The label directly in frame of one of families, or null.
const Widget* labelIn(const Widget& frame, std::initializer_list<const char*> families)
{
    for (const Widget* child : frame.children()) {
        for (const char* family : families) {
            if (child->kind() == WidgetKind::Label && child->family() == QLatin1String(family))
                return child;
        }
    }
    return nullptr;
}

QString whatToDo(const SubSection& subsection)
{
    // Two topics keep their sentence in a label of another family.
    const Widget* label =
        subsection.TxtToDo ? subsection.TxtToDo : labelIn(*subsection.Frame, {"Label1", "lbToDo"});
    return label ? label->caption().simplified() : QString();
}

// The question's name on the Summary Results page ("ST1: Steam Trap Maintenance Practices"):
// the row title beside its score cell, without the key.
QString summaryTitle(const Registries& registries, const Question& question)
{
    const auto* cell = registries.colScoreLabels.find(question.Name);
    if (cell && (*cell)->container()) {
        for (const Widget* row : (*cell)->container()->children()) {
            if (row->family() == u"lblRQName" && row->top() == (*cell)->top())
                return row->caption().section(u':', 1).simplified();
        }
    }
    return question.TextBox ? question.TextBox->caption().simplified() : question.Name;
}

std::vector<AnswerPoints> answersOf(const Question& question)
{
    std::vector<const Answer*> answers;
    for (const auto& answer : *question.Answers)
        answers.push_back(answer.get());
    std::stable_sort(answers.begin(), answers.end(), [](const Answer* a, const Answer* b) {
        return a->Control()->top() < b->Control()->top();
    });
    std::vector<AnswerPoints> points;
    points.reserve(answers.size());
    for (const Answer* answer : answers)
        points.push_back({answer->Control()->caption(), answer->Score, answer->Control()->value()});
    return points;
}

int possibleOf(const QuestionScore& question)
{
    int possible = 0;
    for (const AnswerPoints& answer : question.answers)
        possible = question.checkList ? possible + answer.points : std::max(possible, answer.points);
    return possible;
}

} // namespace

int Scorecard::scored() const
{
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

Scorecard scorecardOf(const Registries& registries)
{
    Scorecard card;
    for (const auto& section : *registries.rootSections) {
        PageScore page{section->Name, section->Frame->caption().trimmed(), 0, section->Score};
        for (const auto& subsection : *section->Subsections) {
            for (const auto& question : *subsection->Questions) {
                if (!isScored(*question))
                    continue;
                QuestionScore score;
                score.key = question->Name;
                score.title = summaryTitle(registries, *question);
                score.text = question->TextBox ? question->TextBox->caption().simplified() : QString();
                score.pageKey = page.key;
                score.pageTitle = page.title;
                score.topic = subsection->Frame->caption().trimmed();
                score.whatToDo = whatToDo(*subsection);
                score.checkList = question->Answers->AnswerType == u"Check";
                score.scored = question->Score;
                score.answers = answersOf(*question);
                score.possible = possibleOf(score);
                page.possible += score.possible;
                card.questions.push_back(std::move(score));
            }
        }
        if (page.possible > 0)
            card.pages.push_back(std::move(page));
    }
    return card;
}

QString percentText(int scored, int possible, const QLocale& locale)
{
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
