#pragma once

#include <QString>

namespace brevant {

class Widget;
enum class FocusCause;
enum class WidgetProperty;

// Receives the events that widgets raise, whether a user or code caused them. A window
// overrides the events it handles; the others are ignored.
class WidgetEvents {
public:
    virtual ~WidgetEvents() = default;
    virtual void optionSelected(Widget& option) { (void)option; }
    virtual void checkChanged(Widget& check) { (void)check; }
    // The text of a text box has changed: typed, or set by the program.
    virtual void textChanged(Widget& text) { (void)text; }
    virtual void textLostFocus(Widget& text) { (void)text; }
    virtual void scrollChanged(Widget& bar) { (void)bar; }
    virtual void scrollDragged(Widget& bar) { (void)bar; }
    virtual void menuChosen(Widget& item) { (void)item; }
    virtual void toolbarClicked(Widget& button) { (void)button; }
    // A click on a picture box or a label.
    virtual void clicked(Widget& widget) { (void)widget; }
    // A widget has taken the keyboard focus.
    virtual void focusGained(Widget& widget, FocusCause cause)
    {
        (void)widget;
        (void)cause;
    }
};

// Told of every change of the tree, so that a view can mirror it.
class WidgetObserver {
public:
    virtual ~WidgetObserver() = default;
    virtual void widgetChanged(Widget& widget, WidgetProperty property) = 0;
    virtual void windowCaptionChanged(const QString& caption) { (void)caption; }
    virtual void windowStatusChanged(const QString& status) { (void)status; }
    virtual void windowModifiedChanged(bool modified) { (void)modified; }
    virtual void windowPlaceChanged(const QString& place) { (void)place; }
    // The window has asked to be closed (it unloads itself).
    virtual void windowCloseRequested() {}
    // The program has moved the keyboard focus to widget; null gives it to the window itself.
    virtual void focusMoved(Widget* widget) { (void)widget; }
};

} // namespace brevant
