/*
 * Wires the assessment window together. The constructor builds each subsystem over the engine's
 * tree, answers and changed flag, then links results to printing and to question navigation.
 * Form_Load shows the splash modally and then assembles the window once. The WidgetEvents
 * overrides route each event by the widget's family to the handlers declared in the header.
 */
#include "window/frmSteamOp.h"

#include "content/Families.h"
#include "portfolio/PortfolioReader.h"
#include "splash/frmSplash.h"
#include "widgets/NumberText.h"
#include "widgets/Services.h"

#include <utility>

namespace brevant {

// Members are built in their declaration order, which the list follows: m_engine comes first
// because every later member takes its tree, registries, answers or changed flag.
frmSteamOp::frmSteamOp(Services& services)
    : m_services(services), m_engine(services), m_layout(m_engine.tree(), m_engine.registries()),
      m_navigation(m_engine.tree(), m_layout),
      m_files(m_engine.tree(), m_engine.answers(), services, m_engine.changed()),
      m_recovery(m_engine.tree(), m_files, m_engine.changed(), services),
      m_printing(m_engine.tree(), services, m_navigation, m_files, readSavedAnswers),
      m_accessibleNames(m_engine.tree(), m_engine.registries()),
      m_results(
          m_engine.tree(), [this] { return m_engine.scorecard(); }, services, m_files, m_printing,
          readScorecard),
      m_portfolio(
          services, m_engine.tree(), [this] { return catalogueOf(m_engine.scorecard()); }, portfolioReader,
          [this](const QString& path) { return m_files.openFile(path); }),
      m_help(services)
{
    // The record of the whole assessment ends with the improvement plan.
    m_printing.setRecordAppendix(&m_results.planSheets());
    // The engine raises widget events to this window; the destructor sets it back to null in its
    // body, before the members are destroyed.
    m_engine.setWindowEvents(this);
    // The changed flag drives the tree's modified flag, so the window's title follows unsaved
    // changes.
    m_engine.changed().addListener([this](bool changed) { m_engine.tree().setModified(changed); });
    m_results.setQuestionOpener([this](const QString& key) { goToQuestion(key); });
}

frmSteamOp::~frmSteamOp()
{
    m_engine.setWindowEvents(nullptr);
}

void frmSteamOp::Form_Load()
{
    showSplash();
    assemble();
}

void frmSteamOp::assemble()
{
    // Guards the second call: the desktop program may assemble during the splash, and Form_Load
    // then returns here.
    if (m_assembled)
        return;
    m_assembled = true;
    m_engine.tidyWidgets();

    WidgetTree& widgets = tree();
    Widget& toolbar = widgets.at(family::Toolbar1);
    Widget& vscroll = widgets.at(family::VScroll1);
    Widget& hscroll = widgets.at(family::HScroll1);
    vscroll.setLargeChange(1000);
    vscroll.setSmallChange(500);
    // The vertical minimum lies above the pages by the toolbar height plus 100, the gap pages are
    // placed below. With a toolbar 420 high, min is -520 and pages sit at top 520.
    vscroll.setMin(toInt16(-(toolbar.height() + 100)));
    hscroll.setLargeChange(200);
    hscroll.setSmallChange(50);

    m_navigation.showPageAt(0);

    for (Widget* page : widgets.family(family::fraWizard)) {
        page->setTop(toolbar.height() + 100);
        // Centres each page across the client area: client width 12000 and page width 9000 give
        // left 6000 - 4500 = 1500.
        page->setLeft(widgets.clientWidth() / 2 - page->width() / 2);
    }

    m_engine.buildModel();
    m_engine.layOutPages();
    m_accessibleNames.describe();
    layoutPage();

    // Both bars start at their minimum, so the first page shows from its top-left with the toolbar
    // gap.
    vscroll.setScrollValue(vscroll.min());
    hscroll.setScrollValue(hscroll.min());

    // Whatever the steps above marked as changed is cleared, so a freshly assembled window starts
    // unmodified.
    m_engine.changed() = false;
}

void frmSteamOp::goToQuestion(const QString& key)
{
    const Registries& registries = m_engine.registries();
    // An unknown key does nothing: no page change, no focus move.
    if (!registries.colQuestions.contains(key))
        return;
    const Question& question = *registries.colQuestions.item(key);
    m_navigation.showPageAt(static_cast<std::int16_t>(question.Frame->outermost().index()));
    // The answer Tab would stop at: a single-choice question's selected option.
    Widget* answer = nullptr;
    // The first answer is the fallback; the first one that is a tab stop replaces it and ends the
    // search. With options A, B, C where only B is a tab stop, B gets the focus; with none, A
    // does.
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
    // FileCommands may set cancel, e.g. when the user declines to leave unsaved changes; recovery
    // is told only when the window really closes.
    m_files.Form_Unload(cancel);
    if (!cancel)
        m_recovery.windowClosed();
}

void frmSteamOp::textChanged(Widget& text)
{
    // Typing marks the answers changed only once the box is left; the recovery copy follows
    // each keystroke all the same.
    if (text.family() == family::txtAnswer)
        m_recovery.textChanged();
}

void frmSteamOp::focusGained(Widget& widget, FocusCause cause)
{
    m_layout.followFocus(widget, cause);
}

void frmSteamOp::scrollChanged(Widget& bar)
{
    if (bar.family() == family::VScroll1)
        VScroll1_Change();
    else if (bar.family() == family::HScroll1)
        HScroll1_Change();
}

void frmSteamOp::scrollDragged(Widget& bar)
{
    if (bar.family() == family::VScroll1)
        VScroll1_Scroll();
    else if (bar.family() == family::HScroll1)
        HScroll1_Scroll();
}

void frmSteamOp::menuChosen(Widget& item)
{
    // The menu items by family, each with its handler; the Navigate menu's pages form one
    // family, told apart by index.
    using Command = void (frmSteamOp::*)();
    // Built once, on the first menu event.
    static const std::pair<const QString&, Command> kCommands[] = {
        {family::mnNew, &frmSteamOp::mnNew_Click},
        {family::mnOpen, &frmSteamOp::mnOpen_Click},
        {family::mnSave, &frmSteamOp::mnSave_Click},
        {family::mnSaveAs, &frmSteamOp::mnSaveAs_Click},
        {family::mnPrint, &frmSteamOp::mnPrint_Click},
        {family::mnPrintPreview, &frmSteamOp::mnPrintPreview_Click},
        {family::mnExportPdf, &frmSteamOp::mnExportPdf_Click},
        {family::mnNext, &frmSteamOp::mnNext_Click},
        {family::mnBack, &frmSteamOp::mnBack_Click},
        {family::mnPlan, &frmSteamOp::mnPlan_Click},
        {family::mnCompare, &frmSteamOp::mnCompare_Click},
        {family::mnPortfolio, &frmSteamOp::mnPortfolio_Click},
        {family::mnExit, &frmSteamOp::mnExit_Click},
        {family::mnHowTo, &frmSteamOp::mnHowTo_Click},
        {family::mnAbout, &frmSteamOp::mnAbout_Click},
    };
    // The Navigate items share one family, so it is checked first and its index picks the page.
    if (item.family() == family::mnNav) {
        mnNav_Click(static_cast<std::int16_t>(item.index()));
        return;
    }
    // Items whose family is in no entry are ignored.
    for (const auto& [name, command] : kCommands) {
        if (item.family() == name) {
            (this->*command)();
            return;
        }
    }
}

void frmSteamOp::toolbarClicked(Widget& button)
{
    Toolbar1_ButtonClick(button);
}

PortfolioCommands::RecordReader portfolioReader()
{
    // The reader is held by shared_ptr, so every copy of the returned function uses the same
    // PortfolioReader and keeps it alive.
    auto reader = std::make_shared<PortfolioReader>();
    return [reader](const PortfolioFile& file, FileError* error) { return reader->read(file, error); };
}

} // namespace brevant
