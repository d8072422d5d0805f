/*
 * Turns answer events into scores and captions. A click sets its question's Score through the
 * links that ScoreLinks built, marks the question's two captions as pending and queues the
 * question. rollUp then writes the queued captions, sums each touched subsection, then each
 * touched section, then the total and the summary page's percentage. While a Batch is open,
 * m_batches is above zero, so scored() only queues and the last Batch to end runs one roll-up.
 * Text boxes keep their text on focus, so that leaving them can mark the file changed before the
 * Basic Data check gets the box.
 */
#include "scoring/AnswerScoring.h"

#include "content/Families.h"
#include "content/Questionnaire.h"
#include "model/Assessment.h"
#include "model/ChangeFlag.h"
#include "model/Registries.h"
#include "scoring/SummaryPage.h"
#include "widgets/NumberText.h"
#include "widgets/Services.h"
#include "widgets/WidgetTree.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

namespace brevant {

namespace {

// Writes what caption asks for into label, if there is one.
void write(Widget* label, const PendingCaption& caption, const QString& scoreCaption)
{
    // A Source of None means nothing was asked of this caption since the last roll-up, so the
    // label keeps what it shows; ScoreText takes scoreCaption, which rollUp formats from the
    // Score.
    if (!label || caption.source == PendingCaption::Source::None)
        return;
    label->setCaption(caption.source == PendingCaption::Source::Text ? caption.text : scoreCaption);
}

void setCaption(Widget* label, const QString& caption)
{
    if (label)
        label->setCaption(caption);
}

} // namespace

AnswerScoring::AnswerScoring(WidgetTree& tree, const Registries& registries, Services& services,
                             SummaryPage& summary, ChangeFlag& fileChanged)
    : m_tree(tree), m_registries(registries), m_services(services), m_summary(summary),
      m_fileChanged(fileChanged), m_basicData(tree, services)
{
}

void AnswerScoring::linkModel()
{
    m_links.build(m_tree, m_registries);
    // A question is queued at most once between roll-ups (its queued flag), so this is as long as
    // m_changed can grow.
    m_changed.reserve(m_links.questions().size());
    m_summary.linkCells(m_links);
}

AnswerScoring::Batch::Batch(AnswerScoring& scoring) : m_scoring(scoring)
{
    ++m_scoring.m_batches;
}

AnswerScoring::Batch::~Batch()
{
    // Batches nest, so only the outermost one's end rolls up; being in the destructor, it also
    // runs when the batched work throws.
    if (--m_scoring.m_batches == 0)
        m_scoring.rollUp();
}

void AnswerScoring::opAnswer_Click(std::int16_t index)
{
    m_fileChanged = true;
    const AnswerLink* option = m_links.option(index);
    // questionOf throws for an index whose widget scores no question, before any score changes.
    QuestionLink& question = questionOf(option, family::opAnswer, index);
    // The labels show the points exactly as the option's tag holds them.
    question.question->Score = option->score;
    scored(question, {PendingCaption::Source::Text, option->control->tag()});
}

void AnswerScoring::chkAnswer_Click(std::int16_t index)
{
    m_fileChanged = true;
    const AnswerLink* check = m_links.check(index);
    QuestionLink& question = questionOf(check, family::chkAnswer, index);
    Question& scoredQuestion = *question.question;
    // A check box adds to the Score rather than setting it: ticking adds its points, and clearing
    // it adds unticked, the tag read with a minus sign in front.
    scoredQuestion.Score =
        toInt16((check->control->value() ? check->points : check->unticked) + scoredQuestion.Score);
    scored(question, {PendingCaption::Source::ScoreText, {}});
}

QuestionLink& AnswerScoring::questionOf(const AnswerLink* answer, const QString& family, std::int16_t index)
{
    if (!answer || !answer->question)
        throw std::out_of_range(QStringLiteral("%1(%2) scores no question of the assessment")
                                    .arg(family)
                                    .arg(index)
                                    .toStdString());
    return *answer->question;
}

void AnswerScoring::scored(QuestionLink& question, const PendingCaption& caption)
{
    // Setting rollUp asks for the question's subsection to be summed; a caption queued by
    // setScoreLabelCaption leaves it false.
    question.labelCaption = caption;
    question.cellCaption = caption;
    question.rollUp = true;
    queue(question);
    if (m_batches == 0)
        rollUp();
}

void AnswerScoring::queue(QuestionLink& question)
{
    if (question.queued)
        return;
    question.queued = true;
    m_changed.push_back(&question);
}

void AnswerScoring::setScoreLabelCaption(Widget& label, const QString& caption)
{
    // Inside a batch only the label's caption is queued, and a later scored() of the same question
    // replaces it, just as that later event would overwrite the label.
    QuestionLink* question = m_batches > 0 ? m_links.questionOfLabel(label) : nullptr;
    if (!question) {
        label.setCaption(caption);
        return;
    }
    question->labelCaption = {PendingCaption::Source::Text, caption};
    queue(*question);
}

void AnswerScoring::rescoreClearedQuestions()
{
    for (QuestionLink& link : m_links.questions()) {
        Question& question = *link.question;
        if (question.Score == 0 || !question.Answers)
            continue;
        bool options = false;
        bool selected = false;
        for (const auto& answer : *question.Answers) {
            const Widget& control = *answer->Control();
            options = options || control.kind() == WidgetKind::OptionButton;
            selected = selected || (control.kind() == WidgetKind::OptionButton && control.value());
        }
        // Only option buttons count: a question of check boxes alone, or one with an option still
        // selected, keeps its Score.
        if (!options || selected)
            continue;
        question.Score = 0;
        scored(link, {PendingCaption::Source::ScoreText, {}});
    }
}

void AnswerScoring::rollUp()
{
    // Sums are 16-bit, as the scores are; the questionnaire's largest total is 340.
    for (QuestionLink* link : m_changed) {
        const bool asScore = link->labelCaption.source == PendingCaption::Source::ScoreText ||
                             link->cellCaption.source == PendingCaption::Source::ScoreText;
        const QString text = asScore ? scoreText(link->question->Score) : QString();
        write(link->scoreLabel, link->labelCaption, text);
        write(link->summaryCell, link->cellCaption, text);
        link->labelCaption = {};
        link->cellCaption = {};
        link->queued = false;
        // The subsection's pending flag stays set until sumSubsection clears it, so two questions
        // of one subsection sum it once.
        if (std::exchange(link->rollUp, false) && !std::exchange(link->subsection->pending, true))
            m_changedSubsections.push_back(link->subsection);
    }
    m_changed.clear();

    for (SubsectionLink* link : m_changedSubsections)
        sumSubsection(*link);
    m_changedSubsections.clear();

    // Only sumSubsection queues sections, so a roll-up of label captions alone leaves the total
    // and the percentage untouched.
    if (m_changedSections.empty())
        return;
    for (SectionLink* link : m_changedSections)
        sumSection(*link);
    m_changedSections.clear();
    sumTotal();
}

void AnswerScoring::sumSubsection(SubsectionLink& link)
{
    link.pending = false;
    std::int16_t sum = 0;
    // Every question counted under the subsection adds in, also one that no answer links to.
    for (const Question* question : link.counted)
        sum = static_cast<std::int16_t>(sum + question->Score);
    link.subsection->Score = sum;
    setCaption(link.subsection->ScoreLabel, scoreText(sum));
    if (!std::exchange(link.section->pending, true))
        m_changedSections.push_back(link.section);
}

void AnswerScoring::sumSection(SectionLink& link)
{
    link.pending = false;
    std::int16_t sum = 0;
    for (const SubSection* subsection : link.counted)
        sum = static_cast<std::int16_t>(sum + subsection->Score);
    const QString text = scoreText(sum);
    setCaption(link.scoreLabel, text);
    link.section->Score = sum;
    // The section's sum also fills both of its cells on the summary page.
    link.totalCell->setCaption(text);
    link.sumCell->setCaption(text);
}

void AnswerScoring::sumTotal()
{
    std::int16_t total = 0;
    for (const Section* section : m_links.sections())
        total = static_cast<std::int16_t>(total + section->Score);
    const QString text = scoreText(total);
    Widget& label = m_links.totalLabel();
    // The percentage follows the total's caption, so it is written only when that changes.
    if (m_percentShown && label.caption() == text)
        return;
    label.setCaption(text);
    m_summary.updatePercentScore(total);
    m_percentShown = true;
}

void AnswerScoring::txtAnswer_GotFocus(std::int16_t index)
{
    m_enteredBox = index;
    m_enteredText = m_tree.at(family::txtAnswer, index).text();
}

void AnswerScoring::txtAnswer_LostFocus(std::int16_t index)
{
    const Widget& box = m_tree.at(family::txtAnswer, index);
    // edited holds only for the box recorded by GotFocus. A box entered holding "12" and then
    // emptied is both edited and empty, so it still marks the file changed.
    const bool edited = index == m_enteredBox && box.text() != m_enteredText;
    if (!box.text().isEmpty() || edited)
        m_fileChanged = true;
    // Keeping the recorded text current means that leaving the box again without a change counts
    // as no edit.
    if (index == m_enteredBox)
        m_enteredText = box.text();
    m_basicData.boxLeft(index);
}

} // namespace brevant
