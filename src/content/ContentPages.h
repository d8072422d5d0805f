#pragma once

#include "content/WidgetDef.h"

#include <initializer_list>
#include <span>
#include <vector>

namespace brevant::content {

// The parts of the questionnaire table, one per window area, in creation order. The scored
// pages and the summary are written in blocks, each a run of records of its own.
class Block;
std::span<const WidgetDef> windowWidgets();    // toolbar, scroll bars, menus
std::span<const WidgetDef> introductionPage(); // fraWizard(0)
std::span<const WidgetDef> basicDataPage();    // fraWizard(1)
std::span<const Block> profilingPage();        // fraWizard(2)
std::span<const Block> operatingPage();        // fraWizard(3)
std::span<const Block> boilerPlantPage();      // fraWizard(4)
std::span<const Block> distributionPage();     // fraWizard(5)
std::span<const Block> summaryPage();          // fraWizard(6)
std::span<const WidgetDef> nextStepsPage();    // fraWizard(7)

// The three columns of every scored question, in twips within its frame: the answers under
// "Actions", the points of each answer, and the score the user has earned.
struct Column {
    int left = 0;
    int width = 0;
};
inline constexpr Column kActionsColumn{4560, 2532};
inline constexpr Column kPointsColumn{7200, 600};
inline constexpr Column kYourScoreColumn{7920, 972};
inline constexpr int kHeadingTop = 120;
inline constexpr int kHeadingHeight = 252;
inline constexpr int kScoreHeight = 240;

// One answer of a scored question: an option button (opAnswer) or a check box (chkAnswer) in
// the Actions column, tagged with its points, and beside it the lblScore label showing them.
struct ScoredAnswer {
    WidgetKind kind = WidgetKind::OptionButton;
    int index = -1; // of the opAnswer or chkAnswer
    const char* caption = "";
    const char* points = ""; // the answer's tag and its lblScore caption
    int scoreIndex = -1;     // of the lblScore label
    int top = 0;
    int height = 0;
    bool value = false; // chosen as designed
};

// A scored question, written as its fraSingAns frame and lblQuestion text, the index its
// heading and score labels share, the caption of its points heading and its answers. Its
// records, in creation order: the frame, the text, the lblActions, lblScoreHdr and
// lblYourScoreHdr headings (white on brown), each answer followed by its lblScore, and the
// empty lblYourScore on the first answer's row.
struct ScoredQuestion {
    WidgetDef frame;
    WidgetDef question;
    int labelIndex = -1;
    const char* pointsHeading = ""; // "Points" or "Score"
    std::vector<ScoredAnswer> answers;
};

// One row of the Summary Results page, on one line of block fraSectionScore(block): the title
// in the questions' column, the cell of the possible points (lblRPosScore, none for an index of
// -1) and the cell of the score, tagged with the key of the question or page it shows or of a
// total. The possible points stay empty here: the summary page adds them up from the questions.
struct SummaryRow {
    int block = 0;
    int top = 0;
    const char* titleFamily = "lblRQName";
    int titleIndex = -1;
    const char* title = "";
    bool bold = false;
    int possibleIndex = -1;
    const char* cellFamily = "lblRYourScore";
    int cellIndex = -1;
    const char* key = "";
    const char* cellCaption = "0";
};

// A run of a page's records: written out one by one, those of one scored question or those
// of one summary row.
class Block {
public:
    Block(std::initializer_list<WidgetDef> records) : m_records(records) {}
    Block(const ScoredQuestion& question);
    Block(const SummaryRow& row);

    std::span<const WidgetDef> records() const { return m_records; }

private:
    std::vector<WidgetDef> m_records;
};

} // namespace brevant::content
