/*
 * Positions the wizard pages and the two scroll bars in twips. Pages stand at the negative of a
 * bar's value, and the Change handlers move every page there, so all pages share one offset.
 * layoutPage fits the toolbar and bars to the client area and sizes each bar to the current page.
 * stackQuestionFrames stacks subsection and question frames top to bottom. followFocus scrolls a
 * widget reached from the keyboard into view, and pageKey maps paging keys to the vertical bar.
 */
#include "navigation/PageLayout.h"

#include "content/Families.h"
#include "model/Registries.h"
#include "widgets/NumberText.h"
#include "widgets/WidgetTree.h"

namespace brevant {

namespace {

// Clear space kept between a widget scrolled into view and the edges of the visible area.
constexpr int kFocusMargin = 120;

// A stretch along one axis, in twips.
struct Span {
    int first = 0;
    int last = 0;
    int length() const { return last - first; }
};

// A widget's vertical and horizontal stretch relative to the page that holds it.
struct PageBox {
    Span vertical;
    Span horizontal;
};

// Adds up the offsets of the widget and each container below the page, but not the page's own
// offset. A widget at top 300 in a frame at top 500 gives top 800.
PageBox boxOnPage(const Widget& widget)
{
    int left = 0;
    int top = 0;
    for (const Widget* inner = &widget; inner->container(); inner = inner->container()) {
        left += inner->left();
        top += inner->top();
    }
    return {{top, top + widget.height()}, {left, left + widget.width()}};
}

// How far the page must move along one axis for item (on screen) to lie inside visible; its
// start wins when it is the longer.
int shiftToShow(Span item, Span visible)
{
    // Item 900..1300 in visible 240..1000 gives shift -300. Item 100..2000 gives -1000 at first,
    // which moves its start above 240, so the shift becomes 140 and the start shows.
    int shift = 0;
    if (item.last > visible.last)
        shift = visible.last - item.last;
    if (item.first + shift < visible.first)
        shift = visible.first - item.first;
    return shift;
}

// Scrolls bar so that the page, now at offset along the bar's axis, shows item (page
// coordinates), or the frame around it (wider) when that fits.
void scrollToShow(Widget& bar, int offset, Span item, Span wider, Span visible)
{
    // A hidden bar means the page already fits along that axis, and an empty visible span leaves
    // nothing to aim at.
    if (!bar.isVisible() || visible.length() <= 0)
        return;
    const Span shown = wider.length() <= visible.length() ? wider : item;
    const int shift = shiftToShow({offset + shown.first, offset + shown.last}, visible);
    // The page's new offset is offset + shift, and a page stands at -Value. So offset -500 with
    // shift -300 sets the value to 800.
    if (shift != 0)
        bar.setScrollValue(toInt16(-(offset + shift)));
}

} // namespace

PageLayout::PageLayout(WidgetTree& tree, const Registries& registries)
    : m_tree(tree), m_registries(registries)
{
}

void PageLayout::stackQuestionFrames()
{
    const auto questionFrames = m_tree.family(family::fraSingAns);
    for (const auto& section : m_registries.colSections) {
        // Subsection frames stack from top 500 with no gap, each one starting at the previous
        // frame's bottom.
        int runningTop = 500;
        for (const auto& subsection : *section->Subsections) {
            Widget& frame = *subsection->Frame;
            frame.setLeft(100);
            frame.setTop(runningTop);
            // Questions start below the why-important text, or below 100 when there is none.
            int cursor =
                subsection->TxtWhyImp ? subsection->TxtWhyImp->top() + subsection->TxtWhyImp->height() : 100;
            bool hasQuestions = false;
            for (Widget* question : questionFrames) {
                if (question->container() != &frame)
                    continue;
                question->setLeft(100);
                // Each question sits 100 below the previous bottom. With text at top 200 and
                // height 300, a question 800 high gets top 600, the cursor becomes 1500, and the
                // frame height 1600.
                question->setTop(cursor + 100);
                cursor = question->top() + question->height() + 100;
                hasQuestions = true;
            }
            // A subsection without questions keeps its own height.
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
    Widget& toolbar = m_tree.at(family::Toolbar1);
    Widget& vscroll = m_tree.at(family::VScroll1);
    Widget& hscroll = m_tree.at(family::HScroll1);
    const Widget& page = m_tree.at(family::fraWizard, currentPage);
    const int toolbarHeight = toolbar.height();

    // The toolbar spans the client area, however wide the window is made.
    toolbar.setWidth(clientWidth);
    // The vertical bar hugs the right edge below the toolbar. Its height changes only when the
    // client area is taller than the toolbar.
    vscroll.setLeft(clientWidth - vscroll.width());
    vscroll.setTop(toolbarHeight);
    if (clientHeight - toolbarHeight > 0)
        vscroll.setHeight(clientHeight - toolbarHeight);

    if (page.top() + page.height() > clientHeight) {
        // The bar's maximum must fit its 16-bit value.
        if (page.height() - clientHeight < 32767) {
            vscroll.setMax(toInt16(page.height() - clientHeight));
            vscroll.bringToFront();
            vscroll.setVisible(true);
            toolbar.bringToFront();
        }
    } else {
        hideBar(vscroll);
        // A page that fits vertically sits directly under the toolbar.
        movePagesTo(toolbarHeight);
    }

    hscroll.setTop(clientHeight - hscroll.height());
    // The horizontal bar runs along the bottom and leaves room for the vertical bar when that one
    // is shown.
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
        hideBar(hscroll);
    }

    // Run after both bars are settled, so each thumb follows the page's current offset.
    matchThumb(vscroll, page.top());
    matchThumb(hscroll, page.left());
}

void PageLayout::hideBar(Widget& bar)
{
    bar.setVisible(false);
    // Resetting to the minimum means the bar starts at the beginning when it is shown again.
    bar.setScrollValue(bar.min());
}

void PageLayout::matchThumb(Widget& bar, int pageOffset)
{
    // The page stands at -Value while the bar moves it; after a resize re-centred the page, or
    // after the bar was hidden, the thumb is put where the page is.
    if (bar.isVisible())
        bar.setScrollValue(toInt16(-pageOffset));
}

void PageLayout::Form_Resize(std::int16_t currentPage)
{
    // Centres every page in the client area. A client width of 12000 and a page 9000 wide give
    // left 1500; a client width of 8000 gives -500, which the horizontal thumb then shows as 500.
    for (Widget* page : m_tree.family(family::fraWizard))
        page->setLeft(m_tree.clientWidth() / 2 - page->width() / 2);
    layoutPage(currentPage);
}

void PageLayout::movePagesTo(int top)
{
    for (Widget* page : m_tree.family(family::fraWizard))
        page->setTop(top);
}

void PageLayout::VScroll1_Change()
{
    // A hidden bar leaves the pages where layoutPage put them.
    if (const Widget& bar = m_tree.at(family::VScroll1); bar.isVisible())
        movePagesTo(-bar.scrollValue());
}

void PageLayout::VScroll1_Scroll()
{
    // Dragging the thumb moves the pages just as a finished change does.
    VScroll1_Change();
}

void PageLayout::HScroll1_Change()
{
    const Widget& bar = m_tree.at(family::HScroll1);
    if (!bar.isVisible())
        return;
    for (Widget* page : m_tree.family(family::fraWizard))
        page->setLeft(-bar.scrollValue());
}

void PageLayout::HScroll1_Scroll()
{
    HScroll1_Change();
}

void PageLayout::followFocus(const Widget& widget, FocusCause cause)
{
    const Widget& page = widget.outermost();
    // Focus set by the pointer never scrolls. Neither does a widget outside a page, or the page
    // itself.
    if (cause == FocusCause::Pointer || !page.isPage() || &page == &widget)
        return;
    Widget& vscroll = m_tree.at(family::VScroll1);
    Widget& hscroll = m_tree.at(family::HScroll1);
    const PageBox item = boxOnPage(widget);
    // The widget is not the page here, so it has a container.
    const Widget& frame = *widget.container();
    // The container counts as the wider box only when it is a frame below the page; otherwise the
    // widget's own box is used for both.
    const PageBox around = &frame != &page && frame.kind() == WidgetKind::Frame ? boxOnPage(frame) : item;

    // The bottom and right limits leave out any bar shown along them.
    const int bottom = m_tree.clientHeight() - (hscroll.isVisible() ? hscroll.height() : 0);
    const int right = m_tree.clientWidth() - (vscroll.isVisible() ? vscroll.width() : 0);
    const int toolbarHeight = m_tree.at(family::Toolbar1).height();
    // The vertical span runs from just below the toolbar to the bottom, each edge with the margin
    // kept clear.
    scrollToShow(vscroll, page.top(), item.vertical, around.vertical,
                 {toolbarHeight + kFocusMargin, bottom - kFocusMargin});
    scrollToShow(hscroll, page.left(), item.horizontal, around.horizontal,
                 {kFocusMargin, right - kFocusMargin});
}

bool PageLayout::pageKey(PageKey key)
{
    Widget& bar = m_tree.at(family::VScroll1);
    switch (key) {
    case PageKey::PageUp:
        // Page Up and Page Down move by the bar's large step whatever has the focus, and return
        // what scrollBy reports.
        return bar.scrollBy(ScrollStep::Large, -1);
    case PageKey::PageDown:
        return bar.scrollBy(ScrollStep::Large, 1);
    case PageKey::Home:
    case PageKey::End:
        break;
    }
    const Widget* focus = m_tree.focusWidget();
    // Home and End jump to the ends only when the bar is shown and no text box has the focus;
    // otherwise false is returned and nothing moves.
    if (!bar.isVisible() || (focus && focus->kind() == WidgetKind::TextBox))
        return false;
    bar.setScrollValue(key == PageKey::Home ? bar.min() : bar.max());
    return true;
}

} // namespace brevant
