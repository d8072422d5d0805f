#pragma once

#include <cstdint>

namespace brevant {

class Widget;
class WidgetTree;
struct Registries;
enum class FocusCause;
enum class PageKey;

// The pages against the window: question frames stacked in their subsections once, the current
// page fitted to the client area with scroll bars when it is larger, and the bars and resizing
// moving all pages together.
class PageLayout {
public:
    PageLayout(WidgetTree& tree, const Registries& registries);

    // Stacks the subsections of every section page and the questions inside them, and sizes the
    // pages to hold them. Runs once, after the model is built.
    void stackQuestionFrames();
    // Fits page currentPage to the client area: the toolbar and the scroll bars, their ranges
    // and their visibility.
    void layoutPage(std::int16_t currentPage);
    // Centres every page across the client area, then lays out the current page.
    void Form_Resize(std::int16_t currentPage);

    void VScroll1_Change();
    void VScroll1_Scroll();
    void HScroll1_Change();
    void HScroll1_Scroll();

    // The page follows the keyboard focus: a widget that takes it other than by a click (which
    // finds it in sight already) is scrolled into the visible part of the client area, through
    // the scroll bars, with the question frame around it when that fits.
    void followFocus(const Widget& widget, FocusCause cause);
    // Page Up and Page Down move the page by the vertical bar's large step, Home and End to its
    // top and bottom, these two only while the focus is not in a text box (which uses them).
    // True when the key was used.
    bool pageKey(PageKey key);

private:
    void movePagesTo(int top);
    // A hidden bar goes back to its start, and stays there, moving no page, until it shows again.
    static void hideBar(Widget& bar);
    // A shown bar's thumb stands where the page stands.
    static void matchThumb(Widget& bar, int pageOffset);

    WidgetTree& m_tree;
    const Registries& m_registries;
};

} // namespace brevant
