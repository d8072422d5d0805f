#pragma once

#include "window/WidgetTree.h"

#include <QHash>
#include <QMainWindow>

class QAction;
class QMenu;
class QToolButton;

namespace brevant {

class frmSteamOp;

// The Qt window over the assessment window's widget tree. It creates one QWidget per record,
// mirrors every change of the tree onto it, and turns what the user does into the same calls
// on the tree that code makes. It decides nothing itself: every rule lives in frmSteamOp.
class WindowView : public QMainWindow, private WidgetObserver {
    Q_OBJECT
public:
    // Positions and sizes in the tree are twips; on screen 15 twips make one pixel.
    static constexpr int kTwipsPerPixel = 15;

    explicit WindowView(frmSteamOp& form, QWidget* parent = nullptr);
    ~WindowView() override;

    // The widget that shows a record: null for menus, menu items and unknown records.
    QWidget* widgetFor(const Widget& widget) const;
    // The action of a menu item record, or null.
    QAction* actionFor(const Widget& widget) const;
    // The area below the menu bar whose size is the tree's client size.
    QWidget* clientArea() const { return m_client; }

    // Maps the designed faces onto an installed face with the same metrics.
    static void installFontSubstitutions();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void widgetChanged(Widget& widget, WidgetProperty property) override;
    void windowCaptionChanged(const QString& caption) override;

    void createMenuRecord(Widget& record);
    void createWidget(Widget& record);
    void connectInput(Widget& record, QWidget* widget);
    void apply(Widget& record, WidgetProperty property);
    void applyToAction(const Widget& record, QAction* action, WidgetProperty property);
    void applyCaption(const Widget& record, QWidget* widget);
    void applyGeometry(const Widget& record, QWidget* widget);
    void applyValue(const Widget& record, QWidget* widget);
    void applyColors(const Widget& record, QWidget* widget);
    void applyStacking();
    void settleButtonShortcut(QToolButton* button);
    void showFrontPage();
    // Puts the Qt side of an input widget back to what the tree holds after forwarding a
    // user's action, since the tree may have decided otherwise (an option stays selected).
    void resync(Widget& record);

    void clientResized();
    void scrollVertically(int delta);
    void wheelScroll(QWheelEvent* event);

    frmSteamOp& m_form;
    WidgetTree& m_tree;
    QWidget* m_client;
    QHash<const Widget*, QWidget*> m_widgets;
    QHash<const Widget*, QMenu*> m_menus;
    QHash<const Widget*, QAction*> m_actions;
    // The record behind each widget that reports input through the event filter.
    QHash<const QObject*, Widget*> m_records;
    // Non-zero while the view applies the tree's changes: Qt's signals then are not the user's.
    int m_applying = 0;
    int m_wheelDelta = 0;
};

} // namespace brevant
