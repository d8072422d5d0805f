#include "navigation/Navigation.h"

#include "content/Families.h"
#include "navigation/PageLayout.h"
#include "widgets/WidgetTree.h"

namespace brevant {

Navigation::Navigation(WidgetTree& tree, PageLayout& layout) : m_tree(tree), m_layout(layout) {}

void Navigation::showPageAt(std::int16_t index)
{
    // A widget with the focus on a page that goes out of sight is left first, while its page is
    // still current and in front: a fuel box's check speaks over the box, and the page the user
    // asked for follows. The window holds the focus then, and Tab enters the new page from the top.
    const Widget& page = m_tree.at(family::fraWizard, index);
    if (const Widget* focus = m_tree.focusWidget();
        focus && focus->outermost().isPage() && !page.isAncestorOf(*focus))
        m_tree.clearFocus();
    m_iCurrentFrame = index;
    showPage();
}

void Navigation::showPage()
{
    const bool hasBack = m_iCurrentFrame != 0;
    m_tree.at(family::mnBack).setEnabled(hasBack);
    m_tree.toolbarButton(QStringLiteral("Back"))->setEnabled(hasBack);

    const bool hasNext = m_iCurrentFrame != m_tree.familyCount(family::fraWizard) - 1;
    m_tree.at(family::mnNext).setEnabled(hasNext);
    m_tree.toolbarButton(QStringLiteral("Next"))->setEnabled(hasNext);

    Widget& hscroll = m_tree.at(family::HScroll1);
    Widget& vscroll = m_tree.at(family::VScroll1);
    hscroll.setScrollValue(hscroll.min());
    vscroll.setScrollValue(vscroll.min());

    m_layout.layoutPage(m_iCurrentFrame);

    // The menu marks the page shown, and the status bar says where it stands.
    const std::vector<Widget*> pages = m_tree.family(family::fraWizard);
    for (Widget* item : m_tree.family(family::mnNav))
        item->setValue(item->index() == m_iCurrentFrame);
    m_tree.setPlaceText(QStringLiteral("Page %1 of %2: %3")
                            .arg(m_iCurrentFrame + 1)
                            .arg(pages.size())
                            .arg(pages[static_cast<size_t>(m_iCurrentFrame)]->caption().trimmed()));

    m_tree.at(family::fraWizard, m_iCurrentFrame).bringToFront();
    m_tree.at(family::Toolbar1).bringToFront();
    // The horizontal bar too, or a narrow window would hide it behind the page it scrolls.
    hscroll.bringToFront();
    vscroll.bringToFront();
}

void Navigation::mnBack_Click()
{
    showPageAt(static_cast<std::int16_t>(m_iCurrentFrame - 1));
}

void Navigation::mnNext_Click()
{
    showPageAt(static_cast<std::int16_t>(m_iCurrentFrame + 1));
}

void Navigation::mnNav_Click(std::int16_t index)
{
    showPageAt(index);
}

void Navigation::Toolbar1_ButtonClick(const Widget& button)
{
    if (button.tag() == u"Back")
        mnBack_Click();
    else if (button.tag() == u"Next")
        mnNext_Click();
}

} // namespace brevant
