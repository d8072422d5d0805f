#pragma once

#include "widgets/WidgetEvents.h"

#include <QAccessible>
#include <QHash>
#include <QSet>
#include <QWidget>

#include <memory>
#include <span>

class QAction;
class QActionGroup;
class QKeyEvent;
class QMenu;
class QMenuBar;
class QToolButton;
class QWheelEvent;

namespace brevant {

class Form;
class TreeInput;
class Widget;
class WidgetTree;

// The client area of a window on screen, mirroring the window's widget tree: one QWidget per
// record (and, given a menu bar, one menu or action per menu record), every change of the tree
// applied to it; what the user does in those widgets its TreeInput turns into the same calls on
// the tree that code makes. It decides nothing itself: every rule lives in the form and its tree.
class TreeView : public QWidget, private WidgetObserver, private QAccessible::ActivationObserver {
    Q_OBJECT
public:
    // Positions and sizes in the tree are twips; on screen 15 twips make one pixel.
    static constexpr int kTwipsPerPixel = 15;

    TreeView(Form& form, QMenuBar* menuBar, QWidget* parent = nullptr);
    ~TreeView() override;

    // The widget that shows a record: null for menus, menu items and unknown records. The
    // widgets of a page are made when it first shows, or when one of them is asked for.
    QWidget* widgetFor(const Widget& widget);
    // The action of a menu item record, or null.
    QAction* actionFor(const Widget& widget) const;

    // The widget of the page shown; null for a window without pages.
    QWidget* shownPage() const;

    // The tree's client size.
    QSize sizeHint() const override;

    // The keys that move the page (Page Up, Page Down, Home, End) when no widget took them,
    // passed to the form. True when the key was used.
    bool scrollKey(QKeyEvent* event);

signals:
    void captionChanged(const QString&);
    void statusChanged(const QString&);
    void modifiedChanged(bool);
    void placeChanged(const QString&);
    // The window has asked to be closed.
    void closeRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void widgetChanged(Widget& widget, WidgetProperty property) override;
    void windowCaptionChanged(const QString& caption) override;
    void windowStatusChanged(const QString& status) override;
    void windowModifiedChanged(bool modified) override;
    void windowPlaceChanged(const QString& place) override;
    void windowCloseRequested() override;
    void focusMoved(Widget* widget) override;
    // A screen reader hears of changes on every page, shown or not: with one listening, every
    // page is made.
    void accessibilityActiveChanged(bool active) override;

    // The page a record sits on, or null for a record outside the pages and for a page itself.
    static const Widget* pageAround(const Widget& record);
    // Makes the widgets of a page that has not shown yet.
    void makePage(const Widget& page);
    void createMenuRecord(Widget& record);
    void createWidget(Widget& record);
    void apply(Widget& record, WidgetProperty property);
    void applyToAction(const Widget& record, QAction* action, WidgetProperty property);
    void applyCaption(const Widget& record, QWidget* widget);
    void applyValue(const Widget& record, QWidget* widget);
    void applyColors(const Widget& record, QWidget* widget);
    void applyAccessible(const Widget& record, QWidget* widget);
    void applyStacking();
    // Stacks the widgets of children in their order, the last on top.
    void raiseInOrder(std::span<const Widget* const> children);
    void settleButtonShortcut(QToolButton* button);
    void showFrontPage();
    // Puts the Qt side of an input widget back to what the tree holds after forwarding a
    // user's action, since the tree may have decided otherwise (an option stays selected).
    void resync(Widget& record);

    Form& m_form;
    WidgetTree& m_tree;
    QMenuBar* m_menuBar;
    QHash<const Widget*, QWidget*> m_widgets;
    QHash<const Widget*, QMenu*> m_menus;
    QHash<const Widget*, QAction*> m_actions;
    // The pages whose widgets are made.
    QSet<const Widget*> m_madePages;
    // The group of each menu's marked items, of which one at most is marked.
    QHash<const QMenu*, QActionGroup*> m_markGroups;
    // Non-zero while the view applies the tree's changes: Qt's signals then are not the user's.
    int m_applying = 0;
    // What the user does, forwarded to the tree.
    std::unique_ptr<TreeInput> m_input;
};

} // namespace brevant
