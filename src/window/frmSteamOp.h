#pragma once

#include "model/Assessment.h"
#include "model/KeyedCollection.h"
#include "window/WidgetTree.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace brevant {

class Services;
struct FileError;

// The assessment window: its widgets, the model built from them, and every handler of the
// questionnaire. It runs headless; the desktop program puts a Qt view over its widget tree.
//
// The handlers are defined next to the rules they carry: start-up and navigation and layout in
// window/, the answer handlers and the summary page in scoring/, the file commands in files/.
class frmSteamOp : public WidgetEvents {
public:
    // The title of the program's own message boxes.
    static constexpr const char* kAppTitle = "BRVT";

    explicit frmSteamOp(Services& services);
    ~frmSteamOp() override;

    WidgetTree& tree() { return m_tree; }
    const WidgetTree& tree() const { return m_tree; }
    Services& services() { return m_services; }

    // Start-up: creates the widgets, builds the model and brings every answer to its start.
    void Form_Load();
    // The client area changed size (the view has set the tree's client size first).
    void Form_Resize();
    // The window is about to close; setting cancel keeps it open.
    void Form_Unload(bool& cancel);

    // Answer events, with the index of the widget that raised them.
    void opAnswer_Click(std::int16_t index);
    void chkAnswer_Click(std::int16_t index);
    void txtAnswer_LostFocus(std::int16_t index);

    // Navigation.
    void mnBack_Click();
    void mnNext_Click();
    void mnNav_Click(std::int16_t index);
    void Toolbar1_ButtonClick(const Widget& button);
    void showPage();

    // Layout and scrolling.
    void layoutPage();
    void stackQuestionFrames();
    void VScroll1_Change();
    void VScroll1_Scroll();
    void HScroll1_Change();
    void HScroll1_Scroll();

    // The summary page.
    void layoutSummaryPage();
    void updatePercentScore();

    // Files.
    void mnOpen_Click();
    void mnSave_Click();
    void mnSaveAs_Click();
    // Each returns whether the command completed (saved, or opened).
    bool doSave();
    bool doSaveAs();
    bool doOpen();
    void resetAnswers();
    // Writes every answer to path, replacing the file only once all of it is written.
    // On failure returns false and sets error.
    bool writeToFile(const QString& path, FileError* error = nullptr);
    // Applies every line of the file at path to its answer. On failure (the file cannot be
    // read, or a line that no answer can take) returns false; lines before it stay applied.
    bool readFromFile(const QString& path, FileError* error = nullptr);

    // Window state.
    std::int16_t iCurrentFrame() const { return m_iCurrentFrame; }
    const QString& strFilePathName() const { return m_strFilePathName; }
    bool bFileChanged() const { return m_bFileChanged; }

    // Registries filled at start-up.
    const KeyedCollection<std::shared_ptr<Section>>& colSections() const { return m_colSections; }
    const KeyedCollection<std::shared_ptr<SubSection>>& colSubsections() const { return m_colSubsections; }
    const KeyedCollection<std::shared_ptr<Question>>& colQuestions() const { return m_colQuestions; }
    const KeyedCollection<std::shared_ptr<Answer>>& colAnswers() const { return m_colAnswers; }
    const KeyedCollection<Widget*>& colScoreLabels() const { return m_colScoreLabels; }
    const KeyedCollection<Widget*>& colSumScore() const { return m_colSumScore; }
    const Sections& rootSections() const { return *m_rootSections; }
    const std::shared_ptr<Section>& curSection() const { return m_curSection; }

    // Widget events, routed to the handlers above.
    void optionSelected(Widget& option) override;
    void checkChanged(Widget& check) override;
    void textLostFocus(Widget& text) override;
    void scrollChanged(Widget& bar) override;
    void scrollDragged(Widget& bar) override;
    void menuChosen(Widget& item) override;
    void toolbarClicked(Widget& button) override;

private:
    void buildModel();
    void mapScoreLabels();
    void mapSumScoreLabels();
    void rollUp(const Widget& subsectionFrame, const Widget& pageFrame);
    void movePagesTo(int top);
    void applyCaptionRule(const QString& path);
    void reportFileError(const FileError& error);
    // Applies the lines of a file's bytes to their answers; path names the file in errors.
    bool applyFile(const QByteArray& bytes, const QString& path, FileError* error);
    // The prompt about unsaved changes; true when the caller may go on.
    bool confirmDiscardOrSave();
    QString askSavePath();

    WidgetTree m_tree;
    Services& m_services;

    std::int16_t m_iCurrentFrame = 0;
    QString m_strFilePathName;
    bool m_bFileChanged = false;
    // The name the file dialog holds from one use to the next.
    QString m_dlgFileName;

    KeyedCollection<std::shared_ptr<Section>> m_colSections;
    KeyedCollection<std::shared_ptr<SubSection>> m_colSubsections;
    KeyedCollection<std::shared_ptr<Question>> m_colQuestions;
    KeyedCollection<std::shared_ptr<Answer>> m_colAnswers;
    KeyedCollection<Widget*> m_colScoreLabels;
    KeyedCollection<Widget*> m_colSumScore;
    std::shared_ptr<Sections> m_rootSections;
    std::shared_ptr<Section> m_curSection;
};

} // namespace brevant
