/*
 * Keeps every widget of one window. create gives each widget a place unique by family and index
 * and hands its ownership to m_owned. It also lists the widget in creation order and among its
 * container's children, and find, at and family look it up again through the per-family maps. The
 * caption, modified, place and status setters store a value and tell each observer only when it
 * differs. Focus changes go through moveFocus, which tells observers of program moves first and
 * then raises lost-focus and gained events on the one WidgetEvents receiver, if set.
 */
#include "widgets/WidgetTree.h"

#include <algorithm>
#include <stdexcept>

namespace brevant {

Widget& WidgetTree::create(WidgetKind kind, const QString& family, int index, Widget* container)
{
    // operator[] adds an empty map the first time a family is named, so lookups through members
    // below always have a map to work on.
    auto& members = m_families[family];
    // A duplicate family and index throws before anything is stored, so the tree is left exactly
    // as it was.
    if (members.count(index))
        throw std::logic_error(
            QStringLiteral("widget %1(%2) exists twice").arg(family).arg(index).toStdString());
    // Ownership stays in m_owned; each widget keeps its heap address, so the raw pointers in
    // m_widgets, the child lists and m_families stay valid as those vectors grow.
    Widget& widget = *m_owned.emplace_back(std::make_unique<Widget>(*this, kind, family, index));
    m_widgets.push_back(&widget);
    widget.m_container = container;
    (container ? container->m_children : m_topLevel).push_back(&widget);
    // std::map keeps members sorted by index, which is where family() gets its ascending order.
    members.emplace(index, &widget);
    return widget;
}

const Widget* WidgetTree::find(const QString& family, int index) const
{
    auto it = m_families.constFind(family);
    if (it == m_families.cend())
        return nullptr;
    auto member = it->find(index);
    return member == it->end() ? nullptr : member->second;
}

Widget* WidgetTree::find(const QString& family, int index)
{
    // Widgets are stored non-const, so a tree held non-const may hand back the const lookup's
    // result writable.
    return const_cast<Widget*>(std::as_const(*this).find(family, index));
}

const Widget& WidgetTree::at(const QString& family, int index) const
{
    const Widget* widget = find(family, index);
    if (!widget)
        throw std::logic_error(QStringLiteral("no widget %1(%2)").arg(family).arg(index).toStdString());
    return *widget;
}

Widget& WidgetTree::at(const QString& family, int index)
{
    return const_cast<Widget&>(std::as_const(*this).at(family, index));
}

// Returns a copy of the pointers; constFind leaves an unknown family absent instead of adding it,
// and the result is then empty.
std::vector<Widget*> WidgetTree::family(const QString& family)
{
    std::vector<Widget*> members;
    auto it = m_families.constFind(family);
    if (it == m_families.cend())
        return members;
    members.reserve(it->size());
    for (const auto& [index, widget] : *it)
        members.push_back(widget);
    return members;
}

std::vector<const Widget*> WidgetTree::family(const QString& family) const
{
    auto members = const_cast<WidgetTree&>(*this).family(family);
    return {members.begin(), members.end()};
}

int WidgetTree::familyCount(const QString& family) const
{
    auto it = m_families.constFind(family);
    return it == m_families.cend() ? 0 : static_cast<int>(it->size());
}

const Widget* WidgetTree::toolbarButton(const QString& key) const
{
    // A linear search in creation order; if two buttons share a key, the one created first wins.
    for (const Widget* widget : all()) {
        if (widget->kind() == WidgetKind::ToolbarButton && widget->tag() == key)
            return widget;
    }
    return nullptr;
}

Widget* WidgetTree::toolbarButton(const QString& key)
{
    return const_cast<Widget*>(std::as_const(*this).toolbarButton(key));
}

void WidgetTree::setCaption(const QString& caption)
{
    // Unchanged values return early, so observers hear only real changes.
    if (m_caption == caption)
        return;
    m_caption = caption;
    for (WidgetObserver* observer : m_observers)
        observer->windowCaptionChanged(caption);
}

void WidgetTree::setModified(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    for (WidgetObserver* observer : m_observers)
        observer->windowModifiedChanged(modified);
}

void WidgetTree::setPlaceText(const QString& text)
{
    if (m_placeText == text)
        return;
    m_placeText = text;
    for (WidgetObserver* observer : m_observers)
        observer->windowPlaceChanged(text);
}

void WidgetTree::setStatusText(const QString& text)
{
    if (m_statusText == text)
        return;
    m_statusText = text;
    for (WidgetObserver* observer : m_observers)
        observer->windowStatusChanged(text);
}

// Stored without telling any observer.
void WidgetTree::setClientSize(int width, int height)
{
    m_clientWidth = width;
    m_clientHeight = height;
}

void WidgetTree::requestClose()
{
    for (WidgetObserver* observer : m_observers)
        observer->windowCloseRequested();
}

void WidgetTree::clearFocus()
{
    moveFocus(nullptr, FocusCause::Program);
}

void WidgetTree::finishTyping()
{
    // Only a text box holding the focus raises the event, and m_focus is left as it is.
    if (m_events && m_focus && m_focus->kind() == WidgetKind::TextBox)
        m_events->textLostFocus(*m_focus);
}

void WidgetTree::moveFocus(Widget* widget, FocusCause cause)
{
    Widget* left = m_focus;
    if (left == widget)
        return;
    // m_focus changes before any event is raised, so handlers already see the new focus.
    m_focus = widget;
    // The screen follows first, so that a message raised by the box left shows with the focus
    // where it is going and gives it back there.
    if (cause == FocusCause::Program) {
        for (WidgetObserver* observer : m_observers)
            observer->focusMoved(widget);
    }
    if (!m_events)
        return;
    if (left && left->kind() == WidgetKind::TextBox)
        m_events->textLostFocus(*left);
    // A textLostFocus handler may move the focus on; then m_focus no longer equals widget and this
    // focusGained is skipped. For example, leaving box A for B while A's handler refocuses A
    // leaves A focused and B never told.
    if (widget && m_focus == widget)
        m_events->focusGained(*widget, cause);
}

void WidgetTree::addObserver(WidgetObserver* observer)
{
    m_observers.push_back(observer);
}

void WidgetTree::removeObserver(WidgetObserver* observer)
{
    // The erase-remove pair drops every registration of observer, duplicates included.
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

void WidgetTree::notify(Widget& widget, WidgetProperty property)
{
    for (WidgetObserver* observer : m_observers)
        observer->widgetChanged(widget, property);
}

std::vector<Widget*>& WidgetTree::siblingsOf(Widget& widget)
{
    // A widget with no container is a child of the window, so its siblings are the top-level list.
    return widget.container() ? widget.container()->m_children : m_topLevel;
}

} // namespace brevant
