#pragma once

#include "files/AnswerFile.h"
#include "model/ChangeFlag.h"
#include "model/Registries.h"
#include "plan/Scorecard.h"
#include "scoring/AnswerScoring.h"
#include "scoring/SummaryPage.h"
#include "widgets/HeadlessServices.h"
#include "widgets/WidgetEvents.h"
#include "widgets/WidgetTree.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace brevant {

class Services;
struct FileError;

// One assessment, headless: the questionnaire's widget tree and the model built from it, the
// scoring that every answer event drives, the answers read from and written to a file, and its
// scorecard. The window owns one and adds what a person needs; the command line and the other
// file of a comparison use one on its own, with no window and no display.
//
// Every widget event reaches the engine first: it scores the answer events and hands every
// event on to the window's handlers, when a window listens.
class AssessmentEngine : public WidgetEvents {
public:
    // An engine of its own, asking nobody anything, loaded and ready to read a file.
    AssessmentEngine();
    // The engine of a window, whose services answer its questions (the numeric check's message,
    // the locale); the window loads it in steps, among its own start-up.
    explicit AssessmentEngine(Services& services);
    ~AssessmentEngine() override;
    AssessmentEngine(const AssessmentEngine&) = delete;
    AssessmentEngine& operator=(const AssessmentEngine&) = delete;

    // Start-up in its three steps, in order; load runs them all and leaves the answers unchanged.
    // Trims every text box and hides the subsection and section score labels.
    void tidyWidgets();
    // Builds the model and the registries, joins the answers to their scores and resets them.
    void buildModel();
    // Stacks the question frames on their pages and lays out the summary page.
    void layOutPages();
    void load();

    WidgetTree& tree() { return m_tree; }
    const WidgetTree& tree() const { return m_tree; }
    const Registries& registries() const { return m_registries; }
    AnswerScoring& scoring() { return m_scoring; }
    SummaryPage& summary() { return m_summary; }
    AnswerFile& answers() { return m_answers; }
    const AnswerFile& answers() const { return m_answers; }
    // The unsaved-changes flag: set by every answer given, cleared by the file commands.
    ChangeFlag& changed() { return m_changed; }
    const ChangeFlag& changed() const { return m_changed; }

    // The scores of the answers held now.
    Scorecard scorecard() const { return scorecardOf(m_scoring.links()); }

    // The window's handlers, told of every widget event once the engine has scored it; null
    // for none.
    void setWindowEvents(WidgetEvents* events) { m_window = events; }

    void optionSelected(Widget& option) override;
    void checkChanged(Widget& check) override;
    void textChanged(Widget& text) override;
    void textLostFocus(Widget& text) override;
    void scrollChanged(Widget& bar) override;
    void scrollDragged(Widget& bar) override;
    void menuChosen(Widget& item) override;
    void toolbarClicked(Widget& button) override;
    void clicked(Widget& widget) override;
    void focusGained(Widget& widget, FocusCause cause) override;

private:
    // The widgets of the questionnaire, with the engine told of their events.
    void createQuestionnaire();

    HeadlessServices m_headless;
    WidgetTree m_tree;
    ChangeFlag m_changed;
    Registries m_registries;
    SummaryPage m_summary;
    AnswerScoring m_scoring;
    AnswerFile m_answers;
    WidgetEvents* m_window = nullptr;
};

// The scores of the assessment file at path, read as Open reads it into an engine of its own,
// so that no window's answers change; nothing, with error set, when the file cannot be read.
std::optional<Scorecard> readScorecard(const QString& path, FileError* error);
// The bytes that Save writes for the answers of the assessment file at path, read as
// readScorecard reads it; nothing when the file cannot be read.
std::optional<QByteArray> readSavedAnswers(const QString& path);

} // namespace brevant
