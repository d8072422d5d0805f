#include "scoring/SummaryPage.h"

#include "model/Registries.h"
#include "widgets/NumberText.h"
#include "widgets/Services.h"
#include "widgets/WidgetTree.h"

namespace brevant {

SummaryPage::SummaryPage(WidgetTree& tree, const Registries& registries, const Services& services)
    : m_tree(tree), m_registries(registries), m_services(services)
{
}

void SummaryPage::linkCells()
{
    m_possible = static_cast<int>(valueOfText(m_tree.at(QStringLiteral("lblRPosScore"), 33).caption()));
    m_percent = &m_tree.at(QStringLiteral("lblPercentScore"));
    m_format = PercentFormat(m_services.locale());
}

void SummaryPage::updatePercentScore(int total)
{
    if (!m_percent)
        linkCells();
    // The possible total is fixed content and never 0; should it read as 0, show no figure
    // rather than a division by zero.
    const auto percent = percentOf(total, m_possible);
    m_percent->setCaption(percent ? m_format(*percent) : QString());
}

void SummaryPage::layoutSummaryPage()
{
    Widget& page = m_tree.at(QStringLiteral("fraWizard"), 6);
    page.setLeft(m_tree.clientWidth() / 2 - m_registries.curSection->Frame->width() / 2);

    Widget& questionsHeader = m_tree.at(QStringLiteral("lblRQuesHdr"));
    questionsHeader.setTop(500);
    m_tree.at(QStringLiteral("lblRPosScoreHdr")).setTop(500);
    m_tree.at(QStringLiteral("lblRYourScoreHdr")).setTop(500);

    const Widget* previous = nullptr;
    for (Widget* block : m_tree.family(QStringLiteral("fraSectionScore"))) {
        block->setLeft(100);
        block->setTop(previous ? previous->top() + previous->height() + 100
                               : questionsHeader.top() + questionsHeader.height());
        previous = block;
    }
    if (previous)
        page.setHeight(previous->top() + previous->height() + 100);
}

} // namespace brevant
