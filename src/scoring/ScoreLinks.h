#pragma once

#include <QString>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace brevant {

class Widget;
class WidgetTree;
struct Answer;
struct Question;
struct Registries;
struct Section;
struct SubSection;

// The links below also carry what waits for the roll-up of AnswerScoring while a batch is open:
// the captions a question's labels are to show and which subsections and pages are to be summed.

// How a score label is to be written when the roll-up comes to it.
struct PendingCaption {
    enum class Source {
        None,      // nothing to write
        ScoreText, // the score text of the question's Score
        Text,      // text, as it stands (an option's points tag, or the reset's "0")
    };
    Source source = Source::None;
    QString text;
};

struct SectionLink {
    Section* section = nullptr;
    Widget* scoreLabel = nullptr;
    // The summary page's cells of the page: its block's total row and its row in the last block.
    Widget* totalCell = nullptr;
    Widget* sumCell = nullptr;
    // The possible points beside those two cells, and the points themselves: its questions'
    // together.
    Widget* possibleCell = nullptr;
    Widget* sumPossibleCell = nullptr;
    int possible = 0;
    // The subsections whose scores make the page's: those with a score label on the page.
    std::vector<SubSection*> counted;
    bool pending = false; // waits for the roll-up
};

struct SubsectionLink {
    SubSection* subsection = nullptr;
    SectionLink* section = nullptr;
    // The label of the topic's What To Do sentence, or null.
    const Widget* whatToDo = nullptr;
    // The questions whose scores make the subsection's: those with a score label in it.
    std::vector<Question*> counted;
    bool pending = false;
};

struct QuestionLink {
    Question* question = nullptr;
    SubsectionLink* subsection = nullptr;
    // The question's "Your Score" label and its cell on the summary page.
    Widget* scoreLabel = nullptr;
    Widget* summaryCell = nullptr;
    // The rest of its row on the summary page: its title and the cell of its possible points.
    const Widget* summaryTitle = nullptr;
    Widget* possibleCell = nullptr;
    // Its answers top to bottom, as the page shows them, and what they are worth at best: the
    // best option's points, or those of all the boxes together.
    std::vector<const Answer*> answers;
    bool checkList = false;
    int possible = 0;
    // What the roll-up writes into the two, and whether an answer event asks it to sum up.
    PendingCaption labelCaption;
    PendingCaption cellCaption;
    bool rollUp = false;
    bool queued = false; // on the roll-up's list of changed questions
};

// An option button or a check box and the question it scores, with its points read once.
struct AnswerLink {
    const Widget* control = nullptr;
    QuestionLink* question = nullptr; // null: the widget scores no question of the model
    double points = 0;                // the value of the points tag
    double unticked = 0;              // the value of "-" and the tag, which unticking adds
    std::int16_t score = 0;           // what selecting an option scores: the points as a score
};

// The scored hierarchy of the questionnaire (question, topic, page, total) joined by pointer:
// each option button and check box to its question, each question to its subsection, page and
// summary row, each page to its total cells, and the questions and subsections that each sum
// takes. Scoring, the summary page and every report of the scores read it. Built once, after the model
// and the registries; the roll-up then never looks a key or a widget up. The links live here
// rather than in the model's records because which cells a score reaches and which scores a
// sum takes are scoring's rules; the records stay the plain structure the rest of the program
// reads.
class ScoreLinks {
public:
    ScoreLinks() = default;
    ScoreLinks(const ScoreLinks&) = delete;
    ScoreLinks& operator=(const ScoreLinks&) = delete;

    // Resolves every link from the widgets and the registries, as the answer handlers find
    // them: by walking up an answer's containers and looking their tags up.
    void build(WidgetTree& tree, const Registries& registries);

    // The option button or check box of the index; null for an index no widget has.
    const AnswerLink* option(int index) const { return at(m_options, index); }
    const AnswerLink* check(int index) const { return at(m_checks, index); }

    std::vector<QuestionLink>& questions() { return m_questions; }
    // The scored questions and pages in the questionnaire's order.
    const std::vector<const QuestionLink*>& scoredQuestions() const { return m_scoredQuestions; }
    const std::vector<const SectionLink*>& scoredPages() const { return m_scoredPages; }
    // The question whose "Your Score" label this is, or null.
    QuestionLink* questionOfLabel(const Widget& label) const;
    // Every page of the model, whose scores make the total.
    const std::vector<Section*>& sections() const { return m_sections; }
    Widget& totalLabel() const { return *m_totalLabel; }
    // The summary page's cell of the possible total, and that total: all the pages' together.
    Widget* totalPossibleCell() const { return m_totalPossibleCell; }
    int possible() const { return m_possible; }

private:
    static const AnswerLink* at(const std::vector<AnswerLink>& links, int index)
    {
        return index >= 0 && index < static_cast<int>(links.size()) && links[index].control ? &links[index]
                                                                                            : nullptr;
    }
    void linkAnswers(WidgetTree& tree, const Registries& registries, const QString& family,
                     std::vector<AnswerLink>& links);
    QuestionLink* linkQuestion(const Widget& questionFrame, const Registries& registries);
    SubsectionLink* linkSubsection(const Widget& subsectionFrame, const Registries& registries);
    SectionLink* linkSection(const Widget& pageFrame, const Registries& registries);
    // Orders the links as the questionnaire does and adds up what each can score.
    void orderHierarchy(const Registries& registries);

    // Reserved to the size of the registries before the first link, so that links keep their
    // addresses.
    std::vector<QuestionLink> m_questions;
    std::vector<SubsectionLink> m_subsections;
    std::vector<SectionLink> m_sectionLinks;
    std::vector<AnswerLink> m_options;
    std::vector<AnswerLink> m_checks;
    std::vector<Section*> m_sections;
    std::vector<const QuestionLink*> m_scoredQuestions;
    std::vector<const SectionLink*> m_scoredPages;
    std::unordered_map<const Widget*, QuestionLink*> m_labelQuestions;
    Widget* m_totalLabel = nullptr;
    Widget* m_totalPossibleCell = nullptr;
    int m_possible = 0;
};

} // namespace brevant
