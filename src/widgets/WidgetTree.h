#pragma once

#include "widgets/Widget.h"
#include "widgets/WidgetEvents.h"

#include <QHash>
#include <QString>

#include <map>
#include <memory>
#include <span>
#include <vector>

namespace brevant {

// Every widget of one window, owned in creation order and found by family and index. A const
// tree hands out const widgets: only code that holds the tree itself may change them.
class WidgetTree {
public:
    WidgetTree() = default;
    WidgetTree(const WidgetTree&) = delete;
    WidgetTree& operator=(const WidgetTree&) = delete;

    // Creates a widget inside container (null: the window itself), in front of its siblings.
    Widget& create(WidgetKind kind, const QString& family, int index, Widget* container);

    // The widget family(index), or null. index -1 names a widget that is not in an array.
    Widget* find(const QString& family, int index = -1);
    const Widget* find(const QString& family, int index = -1) const;
    // find() for a widget that must exist; a missing one is a fault in the content.
    Widget& at(const QString& family, int index = -1);
    const Widget& at(const QString& family, int index = -1) const;
    // The members of a family in ascending index.
    std::vector<Widget*> family(const QString& family);
    std::vector<const Widget*> family(const QString& family) const;
    int familyCount(const QString& family) const;
    // Every widget in creation order.
    std::span<Widget* const> all() { return m_widgets; }
    std::span<const Widget* const> all() const { return m_widgets; }
    // The children of the window itself, back to front.
    std::span<Widget* const> topLevel() { return m_topLevel; }
    std::span<const Widget* const> topLevel() const { return m_topLevel; }
    // A button of a toolbar by its key.
    Widget* toolbarButton(const QString& key);
    const Widget* toolbarButton(const QString& key) const;

    const QString& caption() const { return m_caption; }
    void setCaption(const QString& caption);

    // Whether the window's document has changes not yet saved, which its title marks as the
    // platform does; the caption itself stays as it is.
    bool isModified() const { return m_modified; }
    void setModified(bool modified);

    // Where the user is in the window ("Page 3 of 8: Steam System Profiling"), which its
    // status bar shows at all times; empty for a window without pages.
    const QString& placeText() const { return m_placeText; }
    void setPlaceText(const QString& text);

    // A line about the window's state that needs no answer ("recovery copies cannot be
    // written"), shown in its status bar; empty when there is nothing to say.
    const QString& statusText() const { return m_statusText; }
    void setStatusText(const QString& text);

    // The inner size of the window below its menu bar, in twips.
    int clientWidth() const { return m_clientWidth; }
    int clientHeight() const { return m_clientHeight; }
    void setClientSize(int width, int height);

    // How the window stands on the screen: with a title bar or without (a splash), and placed by
    // the window system or centred on the screen. Set before a view shows the window.
    bool hasTitleBar() const { return m_titleBar; }
    void setTitleBar(bool titleBar) { m_titleBar = titleBar; }
    bool isCentredOnScreen() const { return m_centredOnScreen; }
    void setCentredOnScreen(bool centred) { m_centredOnScreen = centred; }

    // What assistive technology calls the window; its caption when empty. Set before a view
    // shows the window.
    const QString& accessibleName() const { return m_accessibleName; }
    void setAccessibleName(const QString& name) { m_accessibleName = name; }

    // The window unloads itself: its view closes it.
    void requestClose();

    // The widget with the keyboard focus; null while the window itself holds it.
    Widget* focusWidget() { return m_focus; }
    const Widget* focusWidget() const { return m_focus; }
    // Takes the focus from its widget to the window itself, raising a text box's lost-focus event.
    void clearFocus();
    // Ends the typing in the text box with the focus as leaving it would, raising its lost-focus
    // event, while the box keeps the focus: what was typed counts before the window asks about
    // unsaved changes, even when the window closes with the box still in use.
    void finishTyping();

    void setEvents(WidgetEvents* events) { m_events = events; }
    WidgetEvents* events() const { return m_events; }
    void addObserver(WidgetObserver* observer);
    void removeObserver(WidgetObserver* observer);

private:
    friend class Widget;
    void notify(Widget& widget, WidgetProperty property);
    std::vector<Widget*>& siblingsOf(Widget& widget);
    // Gives the focus to widget (null: the window). A move by the program is shown by the
    // observers; one that a user made has happened on screen already.
    void moveFocus(Widget* widget, FocusCause cause);

    std::vector<std::unique_ptr<Widget>> m_owned;
    std::vector<Widget*> m_widgets;
    std::vector<Widget*> m_topLevel;
    QHash<QString, std::map<int, Widget*>> m_families;
    QString m_caption;
    QString m_statusText;
    QString m_placeText;
    QString m_accessibleName;
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    bool m_modified = false;
    bool m_titleBar = true;
    bool m_centredOnScreen = false;
    WidgetEvents* m_events = nullptr;
    std::vector<WidgetObserver*> m_observers;
    Widget* m_focus = nullptr;
};

} // namespace brevant
