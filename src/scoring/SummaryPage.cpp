/*
 * Fills the summary results page from the scored hierarchy. At start-up linkCells writes the
 * possible points of each scored question, each page and the total into their cells. It also keeps
 * the possible total and finds the percentage label. After that, updatePercentScore turns each new
 * total into a percentage of that kept figure, formatted for the user's locale. layoutSummaryPage
 * centres the page and stacks the section-score blocks under the column headings.
 */
#include "scoring/SummaryPage.h"

#include "content/Families.h"
#include "model/Registries.h"
#include "scoring/ScoreLinks.h"
#include "widgets/NumberText.h"
#include "widgets/Services.h"
#include "widgets/WidgetTree.h"

namespace brevant {

SummaryPage::SummaryPage(WidgetTree& tree, const Registries& registries, const Services& services)
    : m_tree(tree), m_registries(registries), m_services(services)
{
}

namespace {

// A null cell is skipped, so a row without a possible-points cell costs nothing.
void writePossible(Widget* cell, int possible)
{
    if (cell)
        cell->setCaption(scoreText(possible));
}

} // namespace

void SummaryPage::linkCells(const ScoreLinks& links)
{
    for (const QuestionLink* question : links.scoredQuestions())
        writePossible(question->possibleCell, question->possible);
    for (const SectionLink* page : links.scoredPages()) {
        writePossible(page->possibleCell, page->possible);
        // A page's possible points appear twice: in its own block's total row and in its row of
        // the last block.
        writePossible(page->sumPossibleCell, page->possible);
    }
    writePossible(links.totalPossibleCell(), links.possible());
    // Kept so that every later percentage divides by the same figure without going back to the
    // links.
    m_possible = links.possible();
    m_percent = &m_tree.at(family::lblPercentScore);
    m_format = PercentFormat(m_services.locale());
}

void SummaryPage::updatePercentScore(int total)
{
    // Until linkCells has found the label this is null, and the call does nothing.
    if (!m_percent)
        return;
    // The questionnaire's possible total is never 0; were it so, the page shows no figure
    // rather than a division by zero.
    const auto percent = percentOf(total, m_possible);
    m_percent->setCaption(percent ? m_format(*percent) : QString());
}

void SummaryPage::layoutSummaryPage()
{
    Widget& page = m_tree.at(family::fraWizard, 6);
    // Centres the page on the current section's frame width; for example, a client width of 9000
    // and a frame width of 8000 give a left of 500.
    page.setLeft(m_tree.clientWidth() / 2 - m_registries.curSection->Frame->width() / 2);

    Widget& questionsHeader = m_tree.at(family::lblRQuesHdr);
    questionsHeader.setTop(500);
    m_tree.at(family::lblRPosScoreHdr).setTop(500);
    m_tree.at(family::lblRYourScoreHdr).setTop(500);

    const Widget* previous = nullptr;
    for (Widget* block : m_tree.family(family::fraSectionScore)) {
        block->setLeft(100);
        // The first block sits just below the questions header, and each later block sits 100
        // below the one before it; for example, a header at top 500 with height 300 puts the first
        // block at 800.
        block->setTop(previous ? previous->top() + previous->height() + 100
                               : questionsHeader.top() + questionsHeader.height());
        previous = block;
    }
    // With no blocks, the page keeps its height; otherwise it ends 100 below the last block.
    if (previous)
        page.setHeight(previous->top() + previous->height() + 100);
}

} // namespace brevant
