#pragma once

#include <cstdint>

namespace brevant {

class PageLayout;
class Widget;
class WidgetTree;

// The current page, Back and Next, the Navigate menu's page items and the toolbar buttons:
// every page change goes through showPage.
class Navigation {
public:
    Navigation(WidgetTree& tree, PageLayout& layout);

    // The index of the page shown, 0 to 7.
    std::int16_t iCurrentFrame() const { return m_iCurrentFrame; }

    // Shows page index (start-up shows page 0), after the focus has left a widget on the page
    // going out of sight.
    void showPageAt(std::int16_t index);
    // Shows the current page: the commands' enabled states, the scroll bars back at their
    // start, the layout, and the page in front.
    void showPage();
    void mnBack_Click();
    void mnNext_Click();
    void mnNav_Click(std::int16_t index);
    // Runs what the menu item of the button's key runs; any other key does nothing.
    void Toolbar1_ButtonClick(const Widget& button);

private:
    WidgetTree& m_tree;
    PageLayout& m_layout;
    std::int16_t m_iCurrentFrame = 0;
};

} // namespace brevant
