#pragma once

#include <cstdint>

namespace brevant {

class WidgetTree;
struct Registries;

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

private:
    void movePagesTo(int top);

    WidgetTree& m_tree;
    const Registries& m_registries;
};

} // namespace brevant
