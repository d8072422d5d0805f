/*
 * Builds the links between the answer widgets, the questionnaire's records and the widgets that
 * show their scores. build links each option and check box by its index. Through the box's
 * container frames it makes, once each, the question link, its subsection link and that
 * subsection's page link, each tied to the summary-page cells that the registries file under the
 * frame's tag. orderHierarchy then walks the questionnaire's own order to list the scored
 * questions and pages and to add up the most points each can give.
 */
#include "scoring/ScoreLinks.h"

#include "content/Families.h"
#include "model/Assessment.h"
#include "model/Registries.h"
#include "widgets/NumberText.h"
#include "widgets/WidgetTree.h"

#include <algorithm>

namespace brevant {

namespace {

// The frame two containers up from label: a question's frame's subsection, or a subsection's page.
const Widget* frameAbove(const Widget* label)
{
    // Null when label or its container is missing, and no frame's address equals null.
    return label && label->container() ? label->container()->container() : nullptr;
}

// The link of record among links, whose member names the record.
template <typename Link, typename Record>
Link* linkOf(std::vector<Link>& links, Record* Link::*member, const Record* record)
{
    // A linear search comparing the record pointer that each link holds through member.
    const auto it =
        std::find_if(links.begin(), links.end(), [&](const Link& link) { return link.*member == record; });
    return it == links.end() ? nullptr : &*it;
}

// The widget of family on the same line of the summary page as cell, in its block, or null.
Widget* besideCell(Widget& cell, const QString& family)
{
    if (!cell.container())
        return nullptr;
    for (Widget* widget : cell.container()->children()) {
        // Only a widget at exactly the same top counts as on the same line; the first in the
        // block's order wins.
        if (widget->family() == family && widget->top() == cell.top())
            return widget;
    }
    return nullptr;
}

// The label of a topic's What To Do sentence: two topics keep it in a label of another family.
const Widget* whatToDoOf(const SubSection& subsection)
{
    if (subsection.TxtToDo)
        return subsection.TxtToDo;
    for (const Widget* child : subsection.Frame->children()) {
        if (child->kind() == WidgetKind::Label &&
            (child->family() == family::Label1 || child->family() == family::lbToDo))
            return child;
    }
    return nullptr;
}

} // namespace

void ScoreLinks::build(WidgetTree& tree, const Registries& registries)
{
    m_questions.clear();
    m_subsections.clear();
    m_sectionLinks.clear();
    // Links point into these vectors, so one slot is reserved per registry record; linkOf finds a
    // record's existing link before another is made, which keeps emplace_back within the
    // reservation.
    m_questions.reserve(static_cast<size_t>(registries.colQuestions.count()));
    m_subsections.reserve(static_cast<size_t>(registries.colSubsections.count()));
    m_sectionLinks.reserve(static_cast<size_t>(registries.colSections.count()));

    // Links are made as answers reach them, so their vectors follow widget order, not the
    // questionnaire's.
    linkAnswers(tree, registries, family::opAnswer, m_options);
    linkAnswers(tree, registries, family::chkAnswer, m_checks);

    m_labelQuestions.clear();
    for (QuestionLink& link : m_questions) {
        if (link.scoreLabel)
            m_labelQuestions.emplace(link.scoreLabel, &link);
    }
    m_sections.clear();
    for (const auto& section : registries.colSections)
        m_sections.push_back(section.get());
    m_totalLabel = &tree.at(family::lblTotalScore);
    m_totalPossibleCell = besideCell(*m_totalLabel, family::lblRPosScore);
    orderHierarchy(registries);
}

void ScoreLinks::orderHierarchy(const Registries& registries)
{
    m_scoredQuestions.clear();
    m_scoredPages.clear();
    m_possible = 0;
    // Pages and questions that no answer widget linked are skipped and add no possible points.
    for (const auto& section : *registries.rootSections) {
        SectionLink* page = linkOf(m_sectionLinks, &SectionLink::section, section.get());
        if (!page)
            continue;
        page->possible = 0;
        for (const auto& subsection : *section->Subsections) {
            for (const auto& question : *subsection->Questions) {
                QuestionLink* link = linkOf(m_questions, &QuestionLink::question, question.get());
                if (!link)
                    continue;
                link->answers.clear();
                for (const auto& answer : *question->Answers)
                    link->answers.push_back(answer.get());
                // Answers are put top to bottom as on screen; the stable sort keeps registry order
                // for equal tops.
                std::stable_sort(link->answers.begin(), link->answers.end(),
                                 [](const Answer* a, const Answer* b) {
                                     return a->Control()->top() < b->Control()->top();
                                 });
                link->checkList = question->Answers->AnswerType == u"Check";
                link->possible = 0;
                // A check list can give every box's points, so it can reach their sum; any other
                // question gives one answer's, so the largest. Options worth 0, 5 and 10 give 10;
                // checks worth 2 and 3 give 5.
                for (const Answer* answer : link->answers)
                    link->possible = link->checkList ? link->possible + answer->Score
                                                     : std::max(link->possible, answer->Score);
                page->possible += link->possible;
                m_scoredQuestions.push_back(link);
            }
        }
        m_possible += page->possible;
        m_scoredPages.push_back(page);
    }
}

QuestionLink* ScoreLinks::questionOfLabel(const Widget& label) const
{
    const auto it = m_labelQuestions.find(&label);
    return it == m_labelQuestions.end() ? nullptr : it->second;
}

void ScoreLinks::linkAnswers(WidgetTree& tree, const Registries& registries, const QString& family,
                             std::vector<AnswerLink>& links)
{
    links.clear();
    for (const Widget* control : tree.family(family)) {
        if (control->index() < 0)
            continue;
        const auto index = static_cast<size_t>(control->index());
        // The vector is indexed by widget index; slots between indices stay empty and carry no
        // question, so no click on them scores.
        if (links.size() <= index)
            links.resize(index + 1);
        AnswerLink& link = links[index];
        link.control = control;
        link.points = valueOfText(control->tag());
        link.unticked = valueOfText(u'-' + control->tag());
        link.score = toInt16(link.points);
        // The answer's container is its question's frame; without a linked question the answer
        // scores nothing.
        link.question = control->container() ? linkQuestion(*control->container(), registries) : nullptr;
    }
}

QuestionLink* ScoreLinks::linkQuestion(const Widget& questionFrame, const Registries& registries)
{
    const auto* question = registries.colQuestions.find(questionFrame.tag());
    const auto* cell = registries.colScoreLabels.find(questionFrame.tag());
    if (!question || !cell)
        return nullptr;
    if (QuestionLink* known = linkOf(m_questions, &QuestionLink::question, question->get()))
        return known;
    // Links are built upward through the containers; a question whose subsection or page cannot be
    // linked is not linked either, so every link has both.
    SubsectionLink* subsection =
        questionFrame.container() ? linkSubsection(*questionFrame.container(), registries) : nullptr;
    if (!subsection)
        return nullptr;
    QuestionLink& link = m_questions.emplace_back();
    link.question = question->get();
    link.subsection = subsection;
    link.scoreLabel = (*question)->ScoreLabel;
    link.summaryCell = *cell;
    // The title cell and the possible-score cell are the widgets on the same line of the summary
    // page as the question's cell.
    link.summaryTitle = besideCell(**cell, family::lblRQName);
    link.possibleCell = besideCell(**cell, family::lblRPosScore);
    return &link;
}

SubsectionLink* ScoreLinks::linkSubsection(const Widget& subsectionFrame, const Registries& registries)
{
    const auto* subsection = registries.colSubsections.find(subsectionFrame.tag());
    if (!subsection)
        return nullptr;
    if (SubsectionLink* known = linkOf(m_subsections, &SubsectionLink::subsection, subsection->get()))
        return known;
    SectionLink* section =
        subsectionFrame.container() ? linkSection(*subsectionFrame.container(), registries) : nullptr;
    if (!section)
        return nullptr;
    SubsectionLink& link = m_subsections.emplace_back();
    link.subsection = subsection->get();
    link.section = section;
    link.whatToDo = whatToDoOf(**subsection);
    // Counted are all registry questions whose score label sits in a question frame inside this
    // subsection frame, linked or not; a question without a score label adds nothing here.
    for (const auto& question : registries.colQuestions) {
        if (frameAbove(question->ScoreLabel) == &subsectionFrame)
            link.counted.push_back(question.get());
    }
    return &link;
}

SectionLink* ScoreLinks::linkSection(const Widget& pageFrame, const Registries& registries)
{
    const auto* section = registries.colSections.find(pageFrame.tag());
    const auto* totalCell = registries.colScoreLabels.find(pageFrame.tag());
    const auto* sumCell = registries.colSumScore.find(pageFrame.tag());
    // A page is linked only with its record and both of its summary cells, the total and the sum.
    if (!section || !totalCell || !sumCell)
        return nullptr;
    if (SectionLink* known = linkOf(m_sectionLinks, &SectionLink::section, section->get()))
        return known;
    SectionLink& link = m_sectionLinks.emplace_back();
    link.section = section->get();
    link.scoreLabel = (*section)->ScoreLabel;
    link.totalCell = *totalCell;
    link.sumCell = *sumCell;
    link.possibleCell = besideCell(**totalCell, family::lblRPosScore);
    link.sumPossibleCell = besideCell(**sumCell, family::lblRPosScore);
    // Subsections count the same way: their score label lies two containers below this page frame.
    for (const auto& subsection : registries.colSubsections) {
        if (frameAbove(subsection->ScoreLabel) == &pageFrame)
            link.counted.push_back(subsection.get());
    }
    return &link;
}

} // namespace brevant
