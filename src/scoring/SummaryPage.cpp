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
    m_possible = &m_tree.at(QStringLiteral("lblRPosScore"), 33);
    m_total = &m_tree.at(QStringLiteral("lblTotalScore"));
    m_percent = &m_tree.at(QStringLiteral("lblPercentScore"));
    m_format = PercentFormat(m_services.locale());
}

void SummaryPage::updatePercentScore()
{
    if (!m_percent)
        linkCells();
    const double possible = valueOfText(m_possible->caption());
    const double total = valueOfText(m_total->caption());
    // The possible total is fixed content and never 0; should it read as 0, show no figure
    // rather than a division by zero.
    if (possible == 0.0) {
        m_percent->setCaption(QString());
        return;
    }
    const auto quotient = static_cast<float>(total / possible);
    m_percent->setCaption(m_format(quotient));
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
