#pragma once

#include "assistive/AccessibleNames.h"
#include "files/FileCommands.h"
#include "model/ChangeFlag.h"
#include "model/Registries.h"
#include "navigation/Navigation.h"
#include "navigation/PageLayout.h"
#include "plan/ResultsCommands.h"
#include "recovery/Recovery.h"
#include "report/PrintCommands.h"
#include "scoring/AnswerScoring.h"
#include "scoring/SummaryPage.h"
#include "widgets/Form.h"
#include "widgets/WidgetTree.h"
#include "window/HelpCommands.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace brevant {

class Services;
struct FileError;

// The assessment window: it owns its widgets, the model built from them and the subsystems
// that carry its rules, and hands each handler to the subsystem it belongs to. It runs
// headless; the desktop program puts a Qt view over its widget tree.
class frmSteamOp : public Form, public WidgetEvents {
public:
    // Whether a view may show the window. A form that is only read, such as the command line's
    // scorer, a PDF made without a display or the other file of a comparison, is Unseen: it
    // keeps no descriptions for screen readers, which would cost it more than scoring a file.
    enum class Audience { Seen, Unseen };

    explicit frmSteamOp(Services& services, Audience audience = Audience::Seen);
    ~frmSteamOp() override;
    frmSteamOp(const frmSteamOp&) = delete;
    frmSteamOp& operator=(const frmSteamOp&) = delete;

    WidgetTree& tree() override { return m_tree; }
    const WidgetTree& tree() const override { return m_tree; }
    Services& services() { return m_services; }

    // Start-up: shows the splash window and waits for it to close, then tidies the widgets,
    // builds the model and brings every answer to its start.
    void Form_Load() override;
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
    void opAnswer_Click(std::int16_t index) { m_scoring.opAnswer_Click(index); }
    void chkAnswer_Click(std::int16_t index) { m_scoring.chkAnswer_Click(index); }
    void txtAnswer_GotFocus(std::int16_t index) { m_scoring.txtAnswer_GotFocus(index); }
    void txtAnswer_LostFocus(std::int16_t index) { m_scoring.txtAnswer_LostFocus(index); }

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
    void layoutSummaryPage() { m_summary.layoutSummaryPage(); }
    void updatePercentScore() { m_summary.updatePercentScore(); }

    // Files (files/).
    void mnNew_Click() { m_files.doNew(); }
    void mnOpen_Click() { m_files.doOpen(); }
    void mnSave_Click() { m_files.doSave(); }
    void mnSaveAs_Click() { m_files.doSaveAs(); }
    // Leaves the program: the window closes as its close button closes it, asking about
    // unsaved changes first.
    void mnExit_Click() { m_tree.requestClose(); }
    bool doSave() { return m_files.doSave(); }
    bool doSaveAs() { return m_files.doSaveAs(); }
    bool doOpen() { return m_files.doOpen(); }
    // The program was started with an assessment file to open (brevant FILE).
    bool openAtStart(const QString& path) { return m_files.openAtStart(path); }
    void resetAnswers() { m_files.resetAnswers(); }
    bool writeToFile(const QString& path, FileError* error = nullptr)
    {
        return m_files.writeToFile(path, error);
    }
    bool readFromFile(const QString& path, FileError* error = nullptr)
    {
        return m_files.readFromFile(path, error);
    }
    bool readFromBytes(const QByteArray& bytes, const QString& path, FileError* error = nullptr)
    {
        return m_files.readFromBytes(bytes, path, error);
    }
    // resetAnswers and readFromBytes with one roll-up of the scores, as Open applies a file.
    bool resetAndRead(const QByteArray& bytes, const QString& path, FileError* error = nullptr)
    {
        return m_files.resetAndRead(bytes, path, error);
    }
    QByteArray fileBytes() const { return m_files.fileBytes(); }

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
    // Shows the question of key on its page, scrolled into sight, its answer given the focus.
    void goToQuestion(const QString& key);
    ResultsCommands& results() { return m_results; }

    // Help.
    void mnHowTo_Click() { m_help.mnHowTo_Click(); }
    void mnAbout_Click() { m_help.mnAbout_Click(m_recovery.folder()); }

    // Window state.
    std::int16_t iCurrentFrame() const { return m_navigation.iCurrentFrame(); }
    const QString& strFilePathName() const { return m_files.strFilePathName(); }
    bool bFileChanged() const { return static_cast<bool>(m_bFileChanged); }

    // Registries filled at start-up (model/).
    const Registries& registries() const { return m_registries; }
    const KeyedCollection<std::shared_ptr<Section>>& colSections() const { return m_registries.colSections; }
    const KeyedCollection<std::shared_ptr<SubSection>>& colSubsections() const
    {
        return m_registries.colSubsections;
    }
    const KeyedCollection<std::shared_ptr<Question>>& colQuestions() const
    {
        return m_registries.colQuestions;
    }
    const KeyedCollection<std::shared_ptr<Answer>>& colAnswers() const { return m_registries.colAnswers; }
    const KeyedCollection<Widget*>& colScoreLabels() const { return m_registries.colScoreLabels; }
    const KeyedCollection<Widget*>& colSumScore() const { return m_registries.colSumScore; }
    const Sections& rootSections() const { return *m_registries.rootSections; }
    const std::shared_ptr<Section>& curSection() const { return m_registries.curSection; }

    // Widget events, routed to the handlers above by the widget's family.
    void optionSelected(Widget& option) override;
    void checkChanged(Widget& check) override;
    void textChanged(Widget& text) override;
    void textLostFocus(Widget& text) override;
    void scrollChanged(Widget& bar) override;
    void scrollDragged(Widget& bar) override;
    void menuChosen(Widget& item) override;
    void toolbarClicked(Widget& button) override;
    void focusGained(Widget& widget, FocusCause cause) override;

private:
    void showSplash();
    void buildModel();
    void mapScoreLabels();
    void mapSumScoreLabels();

    WidgetTree m_tree;
    Audience m_audience;
    Services& m_services;
    ChangeFlag m_bFileChanged;
    Registries m_registries;

    SummaryPage m_summary;
    AnswerScoring m_scoring;
    PageLayout m_layout;
    Navigation m_navigation;
    FileCommands m_files;
    Recovery m_recovery;
    PrintCommands m_printing;
    AccessibleNames m_accessibleNames;
    ResultsCommands m_results;
    HelpCommands m_help;
};

// The scores of the assessment file at path, read as Open reads it into a window of its own
// that has no display, so that no window's answers change; nothing, with error set, when the
// file cannot be read.
std::optional<Scorecard> readScorecard(const QString& path, FileError* error);
// The bytes that Save writes for the answers of the assessment file at path, read as
// readScorecard reads it; nothing when the file cannot be read.
std::optional<QByteArray> readSavedAnswers(const QString& path);

} // namespace brevant
