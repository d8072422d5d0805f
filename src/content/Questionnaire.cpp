/*
 * Turns the designed questionnaire into a live widget tree. questionnaireContent gathers the
 * window's widgets, the pages and every block into one ordered list of runs, built once.
 * createWidgets walks those runs and makes one widget per record, in order, so each container
 * already exists when its children name it. The two Block constructors expand a scored question or
 * a summary row into its run of records with the shared column layout.
 */
#include "content/Questionnaire.h"

#include "content/ContentPages.h"
#include "widgets/WidgetTree.h"

#include <QHash>

#include <vector>

namespace brevant {

// A function-local static is built on the first call only; C++ makes that first build thread-safe.
// The list holds views, not records: the spans point into the static tables and into each Block's
// own vector, so those Blocks must outlive every use of the list.
ContentRuns questionnaireContent()
{
    // Listed once, and kept for every assessment the program makes.
    static const std::vector<std::span<const WidgetDef>> runs = [] {
        std::vector<std::span<const WidgetDef>> all{content::windowWidgets(), content::introductionPage(),
                                                    content::basicDataPage()};
        // Each block of the scored pages and the summary becomes a run of its own, in page order.
        // A page with 12 blocks therefore adds 12 runs, between the basic data page and the next
        // steps page.
        for (const std::span<const content::Block> blocks :
             {content::profilingPage(), content::operatingPage(), content::boilerPlantPage(),
              content::distributionPage(), content::summaryPage()}) {
            for (const content::Block& block : blocks)
                all.push_back(block.records());
        }
        all.push_back(content::nextStepsPage());
        return all;
    }();
    return runs;
}

void createWidgets(WidgetTree& tree, std::span<const WidgetDef> content)
{
    // Wraps the single span as a one-element list pointing at the parameter, which lasts only for
    // this call; nothing here keeps the list afterwards.
    createWidgets(tree, ContentRuns(&content, 1));
}

void createWidgets(WidgetTree& tree, ContentRuns content)
{
    // Most records share their family's name and their face with others: each such text is
    // made once and shared.
    QHash<const char*, QString> names;
    // The cache is keyed by pointer, not by text: two equal literals at different addresses get
    // two entries, but the same text. The cache lives for one call, so sharing happens only within
    // one tree build.
    const auto name = [&names](const char* latin1) -> const QString& {
        auto found = names.constFind(latin1);
        if (found == names.constEnd())
            found = names.insert(latin1, QString::fromLatin1(latin1));
        return *found;
    };
    for (const std::span<const WidgetDef> run : content) {
        for (const WidgetDef& def : run) {
            // A null inFamily places the widget on the window. Otherwise its container is looked
            // up by family and inIndex, so it must come earlier in table order.
            Widget* container = def.inFamily ? &tree.at(name(def.inFamily), def.inIndex) : nullptr;
            Widget& widget = tree.create(def.kind, name(def.family), def.index, container);
            // Tags, captions and picture paths are read as UTF-8. Families and font faces go
            // through the cache as Latin-1.
            widget.setTag(QString::fromUtf8(def.tag));
            widget.setCaption(QString::fromUtf8(def.caption));
            widget.setGeometry(def.rect.left, def.rect.top, def.rect.width, def.rect.height);
            widget.setFont({name(def.font.face), def.font.pointSize, def.font.bold, def.font.italic});
            widget.setColors(def.foreColor, def.backColor);
            widget.setAlignment(def.alignment);
            widget.setMultiLine(def.multiLine);
            widget.setPage(def.page);
            widget.setOrientation(def.orientation);
            widget.setShortcut(def.shortcut);
            widget.setCheckable(def.checkable);
            widget.setPicture(QString::fromUtf8(def.picture));
            widget.setVisible(def.visible);
            widget.setEnabled(def.enabled);
            // Designed state, not a user's action: no event is raised while the tree is built.
            WidgetEvents* events = tree.events();
            // The listener is saved and put back, so this also works on a tree that already has
            // one.
            tree.setEvents(nullptr);
            widget.setValue(def.value);
            tree.setEvents(events);
        }
    }
}

} // namespace brevant

namespace brevant::content {

// The question's frame family and index become the container of every other record here, so the
// frame record goes first. Each heading gets the question's labelIndex, bold white text on brown,
// and the heading row's top and height.
Block::Block(const ScoredQuestion& question)
{
    const char* frame = question.frame.family;
    const int inFrame = question.frame.index;
    const auto heading = [&](const char* family, const char* caption, Column column) {
        return WidgetDef{.family = family,
                         .index = question.labelIndex,
                         .inFamily = frame,
                         .inIndex = inFrame,
                         .caption = caption,
                         .rect = {column.left, kHeadingTop, column.width, kHeadingHeight},
                         .font = {.bold = true},
                         .foreColor = kWhite,
                         .backColor = kBrown,
                         .alignment = Alignment::Center};
    };
    // Five records ahead of the answers, two for each answer and the score after them: made at
    // their exact size, since the blocks are kept for the whole run.
    m_records.reserve(6 + 2 * question.answers.size());
    // The frame, the question text and the three headings: the five fixed records. With 3 answers
    // the total is 6 + 2 × 3 = 12 records, as reserved.
    m_records.insert(m_records.end(),
                     {question.frame, question.question, heading("lblActions", "Actions", kActionsColumn),
                      heading("lblScoreHdr", question.pointsHeading, kPointsColumn),
                      heading("lblYourScoreHdr", "Your Score", kYourScoreColumn)});
    for (const ScoredAnswer& answer : question.answers) {
        // CheckBox answers go into chkAnswer and every other kind into opAnswer. The answer's
        // points become its tag and, below, its lblScore caption.
        m_records.push_back({.kind = answer.kind,
                             .family = answer.kind == WidgetKind::CheckBox ? "chkAnswer" : "opAnswer",
                             .index = answer.index,
                             .inFamily = frame,
                             .inIndex = inFrame,
                             .caption = answer.caption,
                             .tag = answer.points,
                             .rect = {kActionsColumn.left, answer.top, kActionsColumn.width, answer.height},
                             .value = answer.value});
        m_records.push_back({.family = "lblScore",
                             .index = answer.scoreIndex,
                             .inFamily = frame,
                             .inIndex = inFrame,
                             .caption = answer.points,
                             .rect = {kPointsColumn.left, answer.top, kPointsColumn.width, kScoreHeight},
                             .alignment = Alignment::Center});
    }
    // The empty score cell sits on the first answer's row, or at top 0 for a question with no
    // answers.
    const int firstRow = question.answers.empty() ? 0 : question.answers.front().top;
    m_records.push_back({.family = "lblYourScore",
                         .index = question.labelIndex,
                         .inFamily = frame,
                         .inIndex = inFrame,
                         .rect = {kYourScoreColumn.left, firstRow, kYourScoreColumn.width, kScoreHeight},
                         .font = {.bold = true},
                         .alignment = Alignment::Center});
}

// Three cells on one line of fraSectionScore(row.block). The title spans 120 to 6012, the
// possible-points cell 6120 to 7452 and the score cell 7560 to 8892, leaving 108-twip gaps. Three
// is the most records a row makes.
Block::Block(const SummaryRow& row)
{
    constexpr int kTitleLeft = 120;
    constexpr int kTitleWidth = 5892;
    constexpr int kCellWidth = 1332;
    constexpr int kRowHeight = 252;
    const auto cell = [&row](const char* family, int index, int left, const char* caption, const char* tag) {
        return WidgetDef{.family = family,
                         .index = index,
                         .inFamily = "fraSectionScore",
                         .inIndex = row.block,
                         .caption = caption,
                         .tag = tag,
                         .rect = {left, row.top, kCellWidth, kRowHeight},
                         .alignment = Alignment::Center};
    };
    m_records.reserve(3);
    m_records.push_back({.family = row.titleFamily,
                         .index = row.titleIndex,
                         .inFamily = "fraSectionScore",
                         .inIndex = row.block,
                         .caption = row.title,
                         .rect = {kTitleLeft, row.top, kTitleWidth, kRowHeight},
                         .font = {.bold = row.bold}});
    // An index of -1 leaves out the possible-points cell, so such a row has two records.
    if (row.possibleIndex >= 0)
        m_records.push_back(cell("lblRPosScore", row.possibleIndex, 6120, "", ""));
    m_records.push_back(cell(row.cellFamily, row.cellIndex, 7560, row.cellCaption, row.key));
}

} // namespace brevant::content
