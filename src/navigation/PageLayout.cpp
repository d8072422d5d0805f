#include "navigation/PageLayout.h"

#include "model/Registries.h"
#include "widgets/NumberText.h"
#include "widgets/WidgetTree.h"

namespace brevant {

PageLayout::PageLayout(WidgetTree& tree, const Registries& registries)
    : m_tree(tree), m_registries(registries)
{
}

void PageLayout::stackQuestionFrames()
{
    const auto questionFrames = m_tree.family(QStringLiteral("fraSingAns"));
    for (const auto& section : m_registries.colSections) {
        int runningTop = 500;
        for (const auto& subsection : *section->Subsections) {
            Widget& frame = *subsection->Frame;
            frame.setLeft(100);
            frame.setTop(runningTop);
            int cursor =
                subsection->TxtWhyImp ? subsection->TxtWhyImp->top() + subsection->TxtWhyImp->height() : 100;
            bool hasQuestions = false;
            for (Widget* question : questionFrames) {
                if (question->container() != &frame)
                    continue;
                question->setLeft(100);
                question->setTop(cursor + 100);
                cursor = question->top() + question->height() + 100;
                hasQuestions = true;
            }
            if (hasQuestions)
                frame.setHeight(cursor + 100);
            runningTop = frame.top() + frame.height();
        }
        section->Frame->setHeight(runningTop + 100);
    }
}

void PageLayout::layoutPage(std::int16_t currentPage)
{
    const int clientWidth = m_tree.clientWidth();
    const int clientHeight = m_tree.clientHeight();
    Widget& toolbar = m_tree.at(QStringLiteral("Toolbar1"));
    Widget& vscroll = m_tree.at(QStringLiteral("VScroll1"));
    Widget& hscroll = m_tree.at(QStringLiteral("HScroll1"));
    const Widget& page = m_tree.at(QStringLiteral("fraWizard"), currentPage);
    const int toolbarHeight = toolbar.height();

    // The toolbar spans the client area, however wide the window is made.
    toolbar.setWidth(clientWidth);
    vscroll.setLeft(clientWidth - vscroll.width());
    vscroll.setTop(toolbarHeight);
    if (clientHeight - toolbarHeight > 0)
        vscroll.setHeight(clientHeight - toolbarHeight);

    if (page.top() + page.height() > clientHeight) {
        if (page.height() - clientHeight < 32767) {
            vscroll.setMax(toInt16(page.height() - clientHeight));
            vscroll.bringToFront();
            vscroll.setVisible(true);
            toolbar.bringToFront();
        }
    } else {
        vscroll.setVisible(false);
        movePagesTo(toolbarHeight);
    }

    hscroll.setTop(clientHeight - hscroll.height());
    if (vscroll.isVisible() && clientWidth - vscroll.width() > 0)
        hscroll.setWidth(clientWidth - vscroll.width());
    else
        hscroll.setWidth(clientWidth);
    hscroll.setLeft(0);

    if (page.left() + page.width() > clientWidth) {
        hscroll.setMax(toInt16(page.width() - clientWidth));
        hscroll.bringToFront();
        hscroll.setVisible(true);
    } else {
        hscroll.setVisible(false);
    }
}

void PageLayout::Form_Resize(std::int16_t currentPage)
{
    for (Widget* page : m_tree.family(QStringLiteral("fraWizard")))
        page->setLeft(m_tree.clientWidth() / 2 - page->width() / 2);
    layoutPage(currentPage);
}

void PageLayout::movePagesTo(int top)
{
    for (Widget* page : m_tree.family(QStringLiteral("fraWizard")))
        page->setTop(top);
}

void PageLayout::VScroll1_Change()
{
    movePagesTo(-m_tree.at(QStringLiteral("VScroll1")).scrollValue());
}

void PageLayout::VScroll1_Scroll()
{
    VScroll1_Change();
}

void PageLayout::HScroll1_Change()
{
    const int left = -m_tree.at(QStringLiteral("HScroll1")).scrollValue();
    for (Widget* page : m_tree.family(QStringLiteral("fraWizard")))
        page->setLeft(left);
}

void PageLayout::HScroll1_Scroll()
{
    HScroll1_Change();
}

} // namespace brevant
