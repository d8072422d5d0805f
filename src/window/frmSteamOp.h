#pragma once

#include "assistive/AccessibleNames.h"
#include "engine/AssessmentEngine.h"
#include "files/FileCommands.h"
#include "navigation/Navigation.h"
#include "navigation/PageLayout.h"
#include "plan/ResultsCommands.h"
#include "portfolio/PortfolioCommands.h"
#include "recovery/Recovery.h"
#include "report/PrintCommands.h"
#include "widgets/Form.h"
#include "window/HelpCommands.h"

#include <QString>

#include <cstdint>

namespace brevant {

class Services;
struct FileError;

// The assessment window: it owns the assessment's engine (its widgets, model, scoring and
// file) and the subsystems that a person needs beside it, and hands each handler to the
// subsystem it belongs to. It runs headless; the desktop program puts a Qt view over its
// widget tree.
class frmSteamOp : public Form, public WidgetEvents {
public:
    explicit frmSteamOp(Services& services);
    ~frmSteamOp() override;
    frmSteamOp(const frmSteamOp&) = delete;
    frmSteamOp& operator=(const frmSteamOp&) = delete;

    WidgetTree& tree() override { return m_engine.tree(); }
    const WidgetTree& tree() const override { return m_engine.tree(); }
    AssessmentEngine& engine() { return m_engine; }
    const AssessmentEngine& engine() const { return m_engine; }
    Services& services() { return m_services; }

    // Start-up: shows the splash window and waits for it to close, then assembles the window.
    void Form_Load() override;
    // The window's start-up after the splash: tidies the widgets, builds the model and brings
    // every answer to its start. Runs once: the desktop program has it run while the splash
    // waits for the user, and Form_Load then finds it done.
    void assemble();
    void Form_Resize() override;
    void Form_Unload(bool& cancel) override;
    bool Form_KeyDown(PageKey key) override { return m_layout.pageKey(key); }
    // The last step of start-up in the desktop program, once the window shows: offers the
    // unsaved answers that a run which did not end normally left, then keeps a recovery copy
    // of this window's unsaved answers (recovery/).
    void startRecovery() { m_recovery.start(); }
    Recovery& recovery() { return m_recovery; }
    const FileCommands& files() const { return m_files; }
    FileCommands& files() { return m_files; }

    // Answer events (scoring/), with the index of the widget that raised them.
    void opAnswer_Click(std::int16_t index) { m_engine.scoring().opAnswer_Click(index); }
    void chkAnswer_Click(std::int16_t index) { m_engine.scoring().chkAnswer_Click(index); }
    void txtAnswer_GotFocus(std::int16_t index) { m_engine.scoring().txtAnswer_GotFocus(index); }
    void txtAnswer_LostFocus(std::int16_t index) { m_engine.scoring().txtAnswer_LostFocus(index); }

    // Navigation (navigation/).
    void mnBack_Click() { m_navigation.mnBack_Click(); }
    void mnNext_Click() { m_navigation.mnNext_Click(); }
    void mnNav_Click(std::int16_t index) { m_navigation.mnNav_Click(index); }
    void Toolbar1_ButtonClick(const Widget& button) { m_navigation.Toolbar1_ButtonClick(button); }
    void showPage() { m_navigation.showPage(); }

    // Layout and scrolling (navigation/).
    void layoutPage() { m_layout.layoutPage(m_navigation.iCurrentFrame()); }
    void stackQuestionFrames() { m_layout.stackQuestionFrames(); }
    void VScroll1_Change() { m_layout.VScroll1_Change(); }
    void VScroll1_Scroll() { m_layout.VScroll1_Scroll(); }
    void HScroll1_Change() { m_layout.HScroll1_Change(); }
    void HScroll1_Scroll() { m_layout.HScroll1_Scroll(); }

    // The summary page (scoring/).
    void layoutSummaryPage() { m_engine.summary().layoutSummaryPage(); }

    // Files (files/).
    void mnNew_Click() { m_files.doNew(); }
    void mnOpen_Click() { m_files.doOpen(); }
    void mnSave_Click() { m_files.doSave(); }
    void mnSaveAs_Click() { m_files.doSaveAs(); }
    // Leaves the program: the window closes as its close button closes it, asking about
    // unsaved changes first.
    void mnExit_Click() { m_engine.tree().requestClose(); }
    bool doSave() { return m_files.doSave(); }
    bool doSaveAs() { return m_files.doSaveAs(); }
    bool doOpen() { return m_files.doOpen(); }
    // The program was started with an assessment file to open (brevant FILE).
    bool openAtStart(const QString& path) { return m_files.openAtStart(path); }
    void resetAnswers() { m_engine.answers().resetAnswers(); }
    bool writeToFile(const QString& path, FileError* error = nullptr)
    {
        return m_engine.answers().writeToFile(path, error);
    }
    bool readFromFile(const QString& path, FileError* error = nullptr)
    {
        return m_engine.answers().readFromFile(path, error);
    }
    bool readFromBytes(const QByteArray& bytes, const QString& path, FileError* error = nullptr)
    {
        return m_engine.answers().readFromBytes(bytes, path, error);
    }
    // resetAnswers and readFromBytes with one roll-up of the scores, as Open applies a file.
    bool resetAndRead(const QByteArray& bytes, const QString& path, FileError* error = nullptr)
    {
        return m_engine.answers().resetAndRead(bytes, path, error);
    }
    QByteArray fileBytes() const { return m_engine.answers().fileBytes(); }

    // Printing (report/): the page shown on paper and in a preview, and the page or the
    // whole assessment as a PDF record of the answers.
    void mnPrint_Click() { m_printing.mnPrint_Click(); }
    void mnPrintPreview_Click() { m_printing.mnPrintPreview_Click(); }
    void mnExportPdf_Click() { m_printing.mnExportPdf_Click(); }
    bool printAnswerRecord(Printer& printer, ExportScope scope, const QString& fileName, QString* error) const
    {
        return m_printing.printAnswerRecord(printer, scope, fileName, error);
    }
    bool exportPdf(const QString& path, ExportScope scope, FileError* error = nullptr)
    {
        return m_printing.exportPdf(path, scope, error);
    }

    // Results (plan/): the improvement plan of the answers, and their comparison with another
    // assessment file, each in a dialog that follows the answers.
    void mnPlan_Click() { m_results.mnPlan_Click(); }
    void mnCompare_Click() { m_results.mnCompare_Click(); }
    const ResultsCommands& results() const { return m_results; }
    ResultsCommands& results() { return m_results; }
    // Shows the question of key on its page, scrolled into sight, its answer given the focus.
    void goToQuestion(const QString& key);
    // Results, Portfolio (portfolio/): many sites' assessments side by side and over time.
    void mnPortfolio_Click() { m_portfolio.mnPortfolio_Click(); }
    const PortfolioCommands& portfolio() const { return m_portfolio; }
    PortfolioCommands& portfolio() { return m_portfolio; }

    // Help.
    void mnHowTo_Click() { m_help.mnHowTo_Click(); }
    void mnAbout_Click() { m_help.mnAbout_Click(m_recovery.folder()); }

    // Window state.
    std::int16_t iCurrentFrame() const { return m_navigation.iCurrentFrame(); }
    const QString& strFilePathName() const { return m_files.strFilePathName(); }
    bool bFileChanged() const { return static_cast<bool>(m_engine.changed()); }

    // Registries filled at start-up (model/).
    const Registries& registries() const { return m_engine.registries(); }
    const KeyedCollection<std::shared_ptr<Section>>& colSections() const { return registries().colSections; }
    const KeyedCollection<std::shared_ptr<SubSection>>& colSubsections() const
    {
        return registries().colSubsections;
    }
    const KeyedCollection<std::shared_ptr<Question>>& colQuestions() const
    {
        return registries().colQuestions;
    }
    const KeyedCollection<std::shared_ptr<Answer>>& colAnswers() const { return registries().colAnswers; }
    const KeyedCollection<Widget*>& colScoreLabels() const { return registries().colScoreLabels; }
    const KeyedCollection<Widget*>& colSumScore() const { return registries().colSumScore; }
    const Sections& rootSections() const { return *registries().rootSections; }
    const std::shared_ptr<Section>& curSection() const { return registries().curSection; }

    // Widget events, once the engine has scored them, routed to the handlers above by the
    // widget's family.
    void textChanged(Widget& text) override;
    void scrollChanged(Widget& bar) override;
    void scrollDragged(Widget& bar) override;
    void menuChosen(Widget& item) override;
    void toolbarClicked(Widget& button) override;
    void focusGained(Widget& widget, FocusCause cause) override;

private:
    void showSplash();

    bool m_assembled = false;
    Services& m_services;
    AssessmentEngine m_engine;
    PageLayout m_layout;
    Navigation m_navigation;
    FileCommands m_files;
    Recovery m_recovery;
    PrintCommands m_printing;
    AccessibleNames m_accessibleNames;
    ResultsCommands m_results;
    PortfolioCommands m_portfolio;
    HelpCommands m_help;
};

// A reader of assessment files into the records of a portfolio: each file read as Open reads
// it, into one engine of the reader's own, with no window.
PortfolioCommands::RecordReader portfolioReader();

} // namespace brevant
