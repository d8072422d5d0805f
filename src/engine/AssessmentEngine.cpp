/*
 * Runs one headless assessment. It builds the questionnaire's widgets into its tree, then the
 * model and registries from them, and routes widget events to the scoring. Start-up runs in order:
 * tidy the widgets, build the model, lay out the pages. The default constructor runs all three; a
 * window's engine is given its services and runs them itself. Each event is scored first and then
 * passed to the window, if one is set. readScorecard and readSavedAnswers read a file into a
 * separate engine of their own.
 */
#include "engine/AssessmentEngine.h"

#include "content/Families.h"
#include "content/Questionnaire.h"
#include "model/ModelBuilder.h"
#include "navigation/PageLayout.h"

namespace brevant {

namespace {

// Text without leading and trailing space characters (other blanks stay).
QString trimSpaces(const QString& text)
{
    // Only the space character is removed. "  a b\t " becomes "a b\t", since the tab stops the
    // trim from the end; text of spaces alone becomes empty.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

} // namespace

// The engine's own services are a member made before the parts that use them, so they are
// handed on here rather than through the other constructor, which would take them before they
// exist.
AssessmentEngine::AssessmentEngine()
    : m_summary(m_tree, m_registries, m_headless),
      m_scoring(m_tree, m_registries, m_headless, m_summary, m_changed),
      m_answers(m_tree, m_registries, m_scoring)
{
    createQuestionnaire();
    // Only this constructor loads; the window's engine runs the steps itself.
    load();
}

AssessmentEngine::AssessmentEngine(Services& services)
    : m_summary(m_tree, m_registries, services),
      m_scoring(m_tree, m_registries, services, m_summary, m_changed),
      m_answers(m_tree, m_registries, m_scoring)
{
    createQuestionnaire();
}

void AssessmentEngine::createQuestionnaire()
{
    m_tree.setCaption(QString::fromLatin1(kWindowCaption));
    m_tree.setClientSize(kDesignClientWidth, kDesignClientHeight);
    createWidgets(m_tree, questionnaireContent());
    // Listens only once every widget exists, so building the tree reaches no scoring.
    m_tree.setEvents(this);
}

AssessmentEngine::~AssessmentEngine()
{
    // Members are destroyed in reverse order, so m_answers, m_scoring and m_summary go before
    // m_tree. Detaching here keeps the tree from calling the engine as they go.
    m_tree.setEvents(nullptr);
}

void AssessmentEngine::tidyWidgets()
{
    for (Widget* widget : m_tree.all()) {
        if (widget->kind() == WidgetKind::TextBox)
            widget->setText(trimSpaces(widget->text()));
    }
    for (const QString& family : {family::lblSubSecScore, family::lblSectionScore}) {
        for (Widget* label : m_tree.family(family))
            label->setVisible(false);
    }
}

void AssessmentEngine::buildModel()
{
    brevant::buildModel(m_tree, m_registries);
    addCompletionDate(m_tree, m_registries);
    mapScoreLabels(m_tree, m_registries);
    mapSumScoreLabels(m_tree, m_registries);
    // Links the scoring to the registries that the four calls above fill, and only then resets the
    // answers.
    m_scoring.linkModel();
    m_answers.resetAnswers();
}

void AssessmentEngine::layOutPages()
{
    PageLayout(m_tree, m_registries).stackQuestionFrames();
    m_summary.layoutSummaryPage();
}

void AssessmentEngine::load()
{
    tidyWidgets();
    buildModel();
    layOutPages();
    // Clears the flag after the start-up steps, so a freshly loaded engine counts as unchanged.
    m_changed = false;
}

void AssessmentEngine::optionSelected(Widget& option)
{
    // Only opAnswer buttons are scored; every option still reaches the window. The window hears of
    // it after scoring, so its handlers see the new score.
    if (option.family() == family::opAnswer)
        m_scoring.opAnswer_Click(static_cast<std::int16_t>(option.index()));
    if (m_window)
        m_window->optionSelected(option);
}

void AssessmentEngine::checkChanged(Widget& check)
{
    if (check.family() == family::chkAnswer)
        m_scoring.chkAnswer_Click(static_cast<std::int16_t>(check.index()));
    if (m_window)
        m_window->checkChanged(check);
}

void AssessmentEngine::textChanged(Widget& text)
{
    if (m_window)
        m_window->textChanged(text);
}

void AssessmentEngine::textLostFocus(Widget& text)
{
    if (text.family() == family::txtAnswer)
        m_scoring.txtAnswer_LostFocus(static_cast<std::int16_t>(text.index()));
    if (m_window)
        m_window->textLostFocus(text);
}

void AssessmentEngine::focusGained(Widget& widget, FocusCause cause)
{
    if (widget.family() == family::txtAnswer)
        m_scoring.txtAnswer_GotFocus(static_cast<std::int16_t>(widget.index()));
    if (m_window)
        m_window->focusGained(widget, cause);
}

void AssessmentEngine::scrollChanged(Widget& bar)
{
    if (m_window)
        m_window->scrollChanged(bar);
}

void AssessmentEngine::scrollDragged(Widget& bar)
{
    if (m_window)
        m_window->scrollDragged(bar);
}

void AssessmentEngine::menuChosen(Widget& item)
{
    if (m_window)
        m_window->menuChosen(item);
}

void AssessmentEngine::toolbarClicked(Widget& button)
{
    if (m_window)
        m_window->toolbarClicked(button);
}

void AssessmentEngine::clicked(Widget& widget)
{
    if (m_window)
        m_window->clicked(widget);
}

std::optional<Scorecard> readScorecard(const QString& path, FileError* error)
{
    // A fresh engine, loaded by its default constructor, takes the file. It is destroyed on
    // return, so no other engine's answers change.
    AssessmentEngine other;
    if (!other.answers().readFromFile(path, error))
        return std::nullopt;
    return other.scorecard();
}

std::optional<QByteArray> readSavedAnswers(const QString& path)
{
    AssessmentEngine other;
    if (!other.answers().readFromFile(path))
        return std::nullopt;
    return other.answers().fileBytes();
}

} // namespace brevant
