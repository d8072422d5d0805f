#include "window/frmSteamOp.h"

#include "content/Questionnaire.h"
#include "model/ModelBuilder.h"
#include "splash/frmSplash.h"
#include "widgets/NumberText.h"
#include "widgets/ScriptedServices.h"
#include "widgets/Services.h"

namespace brevant {

namespace {

// Text without leading and trailing space characters (other blanks stay).
QString trimSpaces(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

} // namespace

frmSteamOp::frmSteamOp(Services& services, Audience audience)
    : m_audience(audience), m_services(services), m_summary(m_tree, m_registries, services),
      m_scoring(m_tree, m_registries, services, m_summary, m_bFileChanged), m_layout(m_tree, m_registries),
      m_navigation(m_tree, m_layout), m_files(m_tree, m_registries, services, m_scoring, m_bFileChanged),
      m_recovery(m_tree, m_files, m_bFileChanged, services),
      m_printing(m_tree, services, m_navigation, m_files, readSavedAnswers),
      m_accessibleNames(m_tree, m_registries),
      m_results(m_tree, m_registries, services, m_files, m_printing, readScorecard), m_help(services)
{
    // The record of the whole assessment ends with the improvement plan.
    m_printing.setRecordAppendix(&m_results.planSheets());
    m_tree.setCaption(QString::fromLatin1(kWindowCaption));
    m_tree.setClientSize(kDesignClientWidth, kDesignClientHeight);
    createWidgets(m_tree, questionnaireContent());
    m_tree.setEvents(this);
    m_bFileChanged.addListener([this](bool changed) { m_tree.setModified(changed); });
    m_results.setQuestionOpener([this](const QString& key) { goToQuestion(key); });
}

frmSteamOp::~frmSteamOp()
{
    m_tree.setEvents(nullptr);
}

void frmSteamOp::Form_Load()
{
    showSplash();

    for (Widget* widget : m_tree.all()) {
        if (widget->kind() == WidgetKind::TextBox)
            widget->setText(trimSpaces(widget->text()));
    }
    for (const QString& family : {QStringLiteral("lblSubSecScore"), QStringLiteral("lblSectionScore")}) {
        for (Widget* label : m_tree.family(family))
            label->setVisible(false);
    }

    Widget& toolbar = m_tree.at(QStringLiteral("Toolbar1"));
    Widget& vscroll = m_tree.at(QStringLiteral("VScroll1"));
    Widget& hscroll = m_tree.at(QStringLiteral("HScroll1"));
    vscroll.setLargeChange(1000);
    vscroll.setSmallChange(500);
    vscroll.setMin(toInt16(-(toolbar.height() + 100)));
    hscroll.setLargeChange(200);
    hscroll.setSmallChange(50);

    m_navigation.showPageAt(0);

    for (Widget* page : m_tree.family(QStringLiteral("fraWizard"))) {
        page->setTop(toolbar.height() + 100);
        page->setLeft(m_tree.clientWidth() / 2 - page->width() / 2);
    }

    buildModel();
    addCompletionDate(m_tree, m_registries);
    mapScoreLabels();
    mapSumScoreLabels();
    m_scoring.linkModel();

    resetAnswers();
    stackQuestionFrames();
    layoutSummaryPage();
    if (m_audience == Audience::Seen)
        m_accessibleNames.describe();
    layoutPage();

    vscroll.setScrollValue(vscroll.min());
    hscroll.setScrollValue(hscroll.min());

    m_bFileChanged = false;
}

void frmSteamOp::goToQuestion(const QString& key)
{
    if (!m_registries.colQuestions.contains(key))
        return;
    const Question& question = *m_registries.colQuestions.item(key);
    m_navigation.showPageAt(static_cast<std::int16_t>(question.Frame->outermost().index()));
    // The answer Tab would stop at: a single-choice question's selected option.
    Widget* answer = nullptr;
    for (const auto& each : *question.Answers) {
        if (!answer || each->Control()->isTabStop()) {
            answer = each->Control();
            if (answer->isTabStop())
                break;
        }
    }
    if (answer)
        answer->focus(FocusCause::Program);
}

void frmSteamOp::showSplash()
{
    // The window owns its splash for as long as the splash is open; loading goes on once it
    // has closed.
    frmSplash splash;
    m_services.showModal(splash);
}

void frmSteamOp::Form_Resize()
{
    m_layout.Form_Resize(m_navigation.iCurrentFrame());
}

void frmSteamOp::Form_Unload(bool& cancel)
{
    m_files.Form_Unload(cancel);
    if (!cancel)
        m_recovery.windowClosed();
}

void frmSteamOp::buildModel()
{
    brevant::buildModel(m_tree, m_registries);
}

void frmSteamOp::mapScoreLabels()
{
    brevant::mapScoreLabels(m_tree, m_registries);
}

void frmSteamOp::mapSumScoreLabels()
{
    brevant::mapSumScoreLabels(m_tree, m_registries);
}

void frmSteamOp::optionSelected(Widget& option)
{
    if (option.family() == u"opAnswer")
        opAnswer_Click(static_cast<std::int16_t>(option.index()));
}

void frmSteamOp::checkChanged(Widget& check)
{
    if (check.family() == u"chkAnswer")
        chkAnswer_Click(static_cast<std::int16_t>(check.index()));
}

void frmSteamOp::textChanged(Widget& text)
{
    // Typing marks the answers changed only once the box is left; the recovery copy follows
    // each keystroke all the same.
    if (text.family() == u"txtAnswer")
        m_recovery.textChanged();
}

void frmSteamOp::focusGained(Widget& widget, FocusCause cause)
{
    if (widget.family() == u"txtAnswer")
        txtAnswer_GotFocus(static_cast<std::int16_t>(widget.index()));
    m_layout.followFocus(widget, cause);
}

void frmSteamOp::textLostFocus(Widget& text)
{
    if (text.family() == u"txtAnswer")
        txtAnswer_LostFocus(static_cast<std::int16_t>(text.index()));
}

void frmSteamOp::scrollChanged(Widget& bar)
{
    if (bar.family() == u"VScroll1")
        VScroll1_Change();
    else if (bar.family() == u"HScroll1")
        HScroll1_Change();
}

void frmSteamOp::scrollDragged(Widget& bar)
{
    if (bar.family() == u"VScroll1")
        VScroll1_Scroll();
    else if (bar.family() == u"HScroll1")
        HScroll1_Scroll();
}

void frmSteamOp::menuChosen(Widget& item)
{
    const QString& family = item.family();
    if (family == u"mnNew")
        mnNew_Click();
    else if (family == u"mnOpen")
        mnOpen_Click();
    else if (family == u"mnSave")
        mnSave_Click();
    else if (family == u"mnSaveAs")
        mnSaveAs_Click();
    else if (family == u"mnPrint")
        mnPrint_Click();
    else if (family == u"mnPrintPreview")
        mnPrintPreview_Click();
    else if (family == u"mnExportPdf")
        mnExportPdf_Click();
    else if (family == u"mnNext")
        mnNext_Click();
    else if (family == u"mnBack")
        mnBack_Click();
    else if (family == u"mnNav")
        mnNav_Click(static_cast<std::int16_t>(item.index()));
    else if (family == u"mnPlan")
        mnPlan_Click();
    else if (family == u"mnCompare")
        mnCompare_Click();
    else if (family == u"mnExit")
        mnExit_Click();
    else if (family == u"mnHowTo")
        mnHowTo_Click();
    else if (family == u"mnAbout")
        mnAbout_Click();
}

void frmSteamOp::toolbarClicked(Widget& button)
{
    Toolbar1_ButtonClick(button);
}

std::optional<Scorecard> readScorecard(const QString& path, FileError* error)
{
    ScriptedServices services;
    frmSteamOp other(services, frmSteamOp::Audience::Unseen);
    other.Form_Load();
    if (!other.readFromFile(path, error))
        return std::nullopt;
    return scorecardOf(other.registries());
}

std::optional<QByteArray> readSavedAnswers(const QString& path)
{
    ScriptedServices services;
    frmSteamOp other(services, frmSteamOp::Audience::Unseen);
    other.Form_Load();
    if (!other.readFromFile(path))
        return std::nullopt;
    return other.fileBytes();
}

} // namespace brevant
