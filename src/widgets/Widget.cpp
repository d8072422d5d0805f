/*
 * Widget setters store a new value only when it differs, then tell the owning WidgetTree which
 * property changed, so that views redraw just that. Setters that stand for a user's action also
 * raise the matching event on the tree's WidgetEvents, when the tree has one. The event is raised
 * after the notification and before the setter returns. Option buttons form groups by container,
 * scroll bars keep their value between Min and Max, and focus moves go through the tree.
 */
#include "widgets/Widget.h"

#include "widgets/WidgetTree.h"

#include <algorithm>

namespace brevant {

Widget::Widget(WidgetTree& tree, WidgetKind kind, QString family, int index)
    : m_tree(tree), m_kind(kind), m_family(std::move(family)), m_index(index)
{
}

QString Widget::name() const
{
    // A negative index means the widget is not in an array; family "opAnswer" with index 42 gives
    // "opAnswer(42)".
    return m_index < 0 ? m_family : QStringLiteral("%1(%2)").arg(m_family).arg(m_index);
}

void Widget::setTag(const QString& tag)
{
    if (m_tag == tag)
        return;
    m_tag = tag;
    notify(WidgetProperty::Tag);
}

bool Widget::isAncestorOf(const Widget& other) const
{
    // The walk starts at other's container, so a widget is never its own ancestor.
    for (const Widget* up = other.container(); up; up = up->container()) {
        if (up == this)
            return true;
    }
    return false;
}

const Widget& Widget::outermost() const
{
    const Widget* outer = this;
    while (outer->container())
        outer = outer->container();
    return *outer;
}

void Widget::setLeft(int left)
{
    // The single-edge setters go through setGeometry, so one move gives at most one Geometry
    // notification.
    setGeometry(left, m_top, m_width, m_height);
}

void Widget::setTop(int top)
{
    setGeometry(m_left, top, m_width, m_height);
}

void Widget::setWidth(int width)
{
    setGeometry(m_left, m_top, width, m_height);
}

void Widget::setHeight(int height)
{
    setGeometry(m_left, m_top, m_width, height);
}

void Widget::setGeometry(int left, int top, int width, int height)
{
    if (left == m_left && top == m_top && width == m_width && height == m_height)
        return;
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    notify(WidgetProperty::Geometry);
}

void Widget::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    notify(WidgetProperty::Visible);
}

void Widget::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    notify(WidgetProperty::Enabled);
}

void Widget::setCaption(const QString& caption)
{
    if (m_caption == caption)
        return;
    m_caption = caption;
    notify(WidgetProperty::Caption);
    // Only text boxes raise textChanged, and they raise it for changes from code as well as from
    // typing.
    if (WidgetEvents* events = m_tree.events(); events && m_kind == WidgetKind::TextBox)
        events->textChanged(*this);
}

void Widget::setValue(bool value)
{
    if (m_value == value)
        return;
    m_value = value;
    if (m_kind == WidgetKind::OptionButton && value && m_container) {
        // Options are grouped by their container: one selection per frame.
        for (Widget* sibling : m_container->children()) {
            if (sibling != this && sibling->m_kind == WidgetKind::OptionButton && sibling->m_value) {
                // Siblings are cleared directly rather than through setValue, so they raise only
                // their Value notification and no event.
                sibling->m_value = false;
                sibling->notify(WidgetProperty::Value);
            }
        }
    }
    notify(WidgetProperty::Value);
    WidgetEvents* events = m_tree.events();
    if (!events)
        return;
    // Clearing an option raises no event; a check box raises one for either change.
    if (m_kind == WidgetKind::OptionButton && value)
        events->optionSelected(*this);
    else if (m_kind == WidgetKind::CheckBox)
        events->checkChanged(*this);
}

std::vector<Widget*> Widget::optionGroup() const
{
    std::vector<Widget*> group;
    if (m_kind != WidgetKind::OptionButton)
        return group;
    // Options that sit on the window itself form one group with the other top-level options.
    for (Widget* sibling : m_container ? m_container->children() : m_tree.topLevel()) {
        if (sibling->m_kind == WidgetKind::OptionButton)
            group.push_back(sibling);
    }
    // The stable sort keeps z-order among options at the same top and left.
    std::stable_sort(group.begin(), group.end(), [](const Widget* a, const Widget* b) {
        return a->m_top != b->m_top ? a->m_top < b->m_top : a->m_left < b->m_left;
    });
    return group;
}

bool Widget::isTabStop() const
{
    // Every widget other than an option, and any selected option, is a tab stop.
    if (m_kind != WidgetKind::OptionButton || m_value)
        return true;
    const auto group = optionGroup();
    const bool anySelected =
        std::any_of(group.begin(), group.end(), [](const Widget* w) { return w->m_value; });
    // group holds at least this widget, so front() is valid.
    return !anySelected && group.front() == this;
}

bool Widget::selectAdjacentOption(int step)
{
    std::vector<Widget*> group = optionGroup();
    // This widget stays in the group even when disabled or hidden, so that its position can be
    // found.
    std::erase_if(group, [this](const Widget* w) { return w != this && (!w->m_enabled || !w->m_visible); });
    if (group.size() < 2 || step == 0)
        return false;
    const auto count = static_cast<int>(group.size());
    const auto at = static_cast<int>(std::find(group.begin(), group.end(), this) - group.begin());
    // Adding count again wraps negative steps: at 0 with step -1 and count 3, (-1 % 3 + 3) % 3
    // gives 2, the last option.
    Widget& target = *group[static_cast<std::size_t>(((at + step) % count + count) % count)];
    if (&target == this)
        return false;
    // Focus moves before the selection, so the focus events come before the selection event.
    target.setFocus();
    target.setValue(true);
    return true;
}

void Widget::setFont(const FontSpec& font)
{
    if (m_font == font)
        return;
    m_font = font;
    notify(WidgetProperty::Font);
}

void Widget::setBold(bool bold)
{
    // Going through setFont means setting bold to what it already is raises nothing.
    FontSpec font = m_font;
    font.bold = bold;
    setFont(font);
}

void Widget::setColors(Rgb fore, Rgb back)
{
    if (fore == m_foreColor && back == m_backColor)
        return;
    m_foreColor = fore;
    m_backColor = back;
    notify(WidgetProperty::Colors);
}

void Widget::setPicture(const QString& picture)
{
    if (m_picture == picture)
        return;
    m_picture = picture;
    notify(WidgetProperty::Picture);
}

void Widget::setAccessible(const AccessibleInfo& info)
{
    if (m_accessible == info)
        return;
    m_accessible = info;
    notify(WidgetProperty::Accessible);
}

void Widget::bringToFront()
{
    // siblingsOf gives the tree's own list, so reordering it changes z-order; the last entry is
    // frontmost.
    std::vector<Widget*>& siblings = m_tree.siblingsOf(*this);
    auto it = std::find(siblings.begin(), siblings.end(), this);
    // A widget already in front, or not found, is left alone without a notification.
    if (it == siblings.end() || it + 1 == siblings.end())
        return;
    siblings.erase(it);
    siblings.push_back(this);
    notify(WidgetProperty::ZOrder);
}

void Widget::setMin(std::int16_t min)
{
    if (m_min == min)
        return;
    m_min = min;
    notify(WidgetProperty::ScrollRange);
    // The range is announced first; clamping then may move the value and raise scrollChanged. A
    // value of 50 with setMax(20) becomes 20.
    clampScrollValue();
}

void Widget::setMax(std::int16_t max)
{
    if (m_max == max)
        return;
    m_max = max;
    notify(WidgetProperty::ScrollRange);
    clampScrollValue();
}

void Widget::setSmallChange(std::int16_t step)
{
    if (m_smallChange == step)
        return;
    m_smallChange = step;
    notify(WidgetProperty::ScrollRange);
}

void Widget::setLargeChange(std::int16_t step)
{
    if (m_largeChange == step)
        return;
    m_largeChange = step;
    notify(WidgetProperty::ScrollRange);
}

void Widget::clampScrollValue()
{
    setScrollValue(m_scrollValue);
}

bool Widget::moveScrollValue(std::int16_t value)
{
    // With Min above Max the range runs backwards; the value stays between the two ends.
    value = std::clamp(value, std::min(m_min, m_max), std::max(m_min, m_max));
    if (m_scrollValue == value)
        return false;
    m_scrollValue = value;
    notify(WidgetProperty::Value);
    return true;
}

void Widget::setScrollValue(std::int16_t value)
{
    // The event fires only when the value really moved.
    if (WidgetEvents* events = m_tree.events(); moveScrollValue(value) && events)
        events->scrollChanged(*this);
}

bool Widget::scrollBy(ScrollStep step, int count)
{
    if (m_kind != WidgetKind::ScrollBar || !m_visible)
        return false;
    // Working in int avoids 16-bit overflow: 32000 plus 5 steps of 200 is 33000, which is clamped
    // to 32767 before the cast.
    const int delta = count * (step == ScrollStep::Small ? m_smallChange : m_largeChange);
    const int low = std::min(m_min, m_max);
    const int high = std::max(m_min, m_max);
    setScrollValue(static_cast<std::int16_t>(std::clamp(m_scrollValue + delta, low, high)));
    return true;
}

void Widget::setFocus()
{
    m_tree.moveFocus(this, FocusCause::Program);
}

void Widget::focus(FocusCause cause)
{
    m_tree.moveFocus(this, cause);
}

void Widget::leave()
{
    // The user has left this widget for another one, which reports itself when it takes the
    // focus; until then the window holds it.
    if (m_tree.m_focus == this)
        m_tree.m_focus = nullptr;
    // The focus is cleared before textLostFocus, so the handler sees no widget holding it.
    if (WidgetEvents* events = m_tree.events(); events && m_kind == WidgetKind::TextBox)
        events->textLostFocus(*this);
}

void Widget::choose()
{
    // Disabled menu items and widgets of other kinds raise nothing.
    if (WidgetEvents* events = m_tree.events(); events && m_kind == WidgetKind::MenuItem && m_enabled)
        events->menuChosen(*this);
}

void Widget::click()
{
    WidgetEvents* events = m_tree.events();
    // Clicks on disabled widgets, and on kinds other than those below, are ignored.
    if (!events || !m_enabled)
        return;
    if (m_kind == WidgetKind::ToolbarButton)
        events->toolbarClicked(*this);
    else if (m_kind == WidgetKind::PictureBox || m_kind == WidgetKind::Label)
        events->clicked(*this);
}

void Widget::drag(std::int16_t value)
{
    // A drag raises scrollDragged instead of scrollChanged, and only when the value moved.
    if (WidgetEvents* events = m_tree.events(); moveScrollValue(value) && events)
        events->scrollDragged(*this);
}

void Widget::notify(WidgetProperty property)
{
    m_tree.notify(*this, property);
}

} // namespace brevant
