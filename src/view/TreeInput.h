#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

class QEvent;
class QFocusEvent;
class QFocusFrame;
class QKeyEvent;
class QScrollBar;
class QWheelEvent;
class QWidget;

namespace brevant {

class ChoiceBox;
class Widget;
class WidgetTree;

// What the user does in the widgets of a tree's view, turned into the same calls on the records
// that code makes: a click, a typed text, a drag of a scroll bar, the focus gained and left, the
// arrows within a group of options and the wheel. It decides nothing; the view mirrors what the
// tree then holds.
class TreeInput : public QObject {
public:
    // view is the widget that shows the tree; applying counts the view's changes under way, whose
    // signals are not the user's; resync puts a record's widget back to what the tree holds.
    TreeInput(WidgetTree& tree, QWidget& view, const int& applying, std::function<void(Widget&)> resync);
    ~TreeInput() override;
    TreeInput(const TreeInput&) = delete;
    TreeInput& operator=(const TreeInput&) = delete;

    // Forwards what the user does in widget, which shows record.
    void connectInput(Widget& record, QWidget* widget);
    // Moves the window's vertical scroll bar by its small step per notch of the wheel.
    void wheelScroll(QWheelEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectChoice(Widget& record, ChoiceBox* box);
    void connectText(Widget& record, QWidget* widget);
    void connectScrollBar(Widget& record, QScrollBar* bar);
    // Sends the events of watched that the tree takes to record.
    void watch(QObject* watched, Widget& record);
    void focusIn(Widget& record, QObject* watched, const QFocusEvent& event);
    void focusOut(Widget& record, QObject* watched, const QFocusEvent& event);
    // True when the key was used.
    bool keyPress(Widget& record, const QKeyEvent& event);
    Widget* verticalBar();

    WidgetTree& m_tree;
    const int& m_applying;
    std::function<void(Widget&)> m_resync;
    // The record behind each widget that reports input through the event filter.
    QHash<const QObject*, Widget*> m_records;
    // A ring around the text box with the focus: the styles show little more than a blinking
    // caret there.
    QPointer<QFocusFrame> m_focusFrame;
    int m_wheelDelta = 0;
};

} // namespace brevant
