#pragma once

#include "scoring/BasicDataCheck.h"
#include "scoring/ScoreLinks.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace brevant {

class ChangeFlag;
class Services;
class SummaryPage;
class Widget;
class WidgetTree;
struct Registries;

// The answers' events: each option selected or box changed awards its question the points and
// rolls the sums up to subsection, page, total and the summary page; a text box left marks the
// assessment changed, and the fuel-distribution boxes are checked for numbers and totalled.
//
// A click rolls up at once. While a Batch is open (a file being applied: hundreds of events
// whose sums would be overwritten a moment later) the handlers still award every question its
// points, and the roll-up runs once, for what changed, when the batch ends. Every caption then
// ends as the same events one at a time would leave it.
class AnswerScoring {
public:
    AnswerScoring(WidgetTree& tree, const Registries& registries, Services& services, SummaryPage& summary,
                  ChangeFlag& fileChanged);

    // Joins the answers to their questions, pages and cells, once the model and the registries
    // are built (start-up), and readies the summary page's percentage.
    void linkModel();
    // The scored hierarchy that the answers' events roll up, once linked.
    const ScoreLinks& links() const { return m_links; }

    void opAnswer_Click(std::int16_t index);
    void chkAnswer_Click(std::int16_t index);
    void txtAnswer_GotFocus(std::int16_t index);
    void txtAnswer_LostFocus(std::int16_t index);

    // A single-choice question left with no option selected (a file selected one, then cleared
    // it on a later line) is worth nothing, as it is once saved and opened again. Run after
    // answers were set from a file: clearing an option raises no event of its own.
    void rescoreClearedQuestions();

    // Writes caption into a question's "Your Score" label as the reset does, without scoring:
    // at once, or while a batch is open with its roll-up, unless a later event of the question
    // writes the label again. Any other label is written at once.
    void setScoreLabelCaption(Widget& label, const QString& caption);

    // Holds the roll-up back while it lives; the last batch to end rolls up what changed, also
    // when the work in between ends early (a file that fails part-way) or throws.
    class Batch {
    public:
        explicit Batch(AnswerScoring& scoring);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        AnswerScoring& m_scoring;
    };

private:
    // The question of an answer widget, which must score one.
    QuestionLink& questionOf(const AnswerLink* answer, const QString& family, std::int16_t index);
    // An answer event gave question a new Score; captions says what its two labels show.
    void scored(QuestionLink& question, const PendingCaption& caption);
    void queue(QuestionLink& question);
    // Writes what waits: the questions' captions, then the sums of their subsections, pages and
    // the total, and the percentage when the total changed.
    void rollUp();
    void sumSubsection(SubsectionLink& link);
    void sumSection(SectionLink& link);
    void sumTotal();

    WidgetTree& m_tree;
    const Registries& m_registries;
    Services& m_services;
    SummaryPage& m_summary;
    ChangeFlag& m_fileChanged;
    ScoreLinks m_links;
    BasicDataCheck m_basicData;
    int m_batches = 0;
    // What waits for the roll-up, in the order it changed.
    std::vector<QuestionLink*> m_changed;
    std::vector<SubsectionLink*> m_changedSubsections;
    std::vector<SectionLink*> m_changedSections;
    // The text box with the focus and its text when it took it: leaving a box whose text was
    // changed there (emptied, say) marks the answers changed, as leaving one with a text does.
    std::int16_t m_enteredBox = -1;
    QString m_enteredText;
    // Whether the percentage has been written since start-up.
    bool m_percentShown = false;
};

} // namespace brevant
