#pragma once

#include <QMainWindow>

class QAction;
class QLabel;

namespace brevant {

class Form;
class TreeView;
class Widget;

// A window with a menu bar on screen: the shell of the assessment window. Its client area is a
// TreeView of the form's widgets, its menus are the tree's menu records, its caption the
// tree's (marked while the tree has unsaved changes), its status bar the page shown and the
// tree's status text while there is one, and closing it asks the form first.
class WindowView : public QMainWindow {
    Q_OBJECT
public:
    explicit WindowView(Form& form, QWidget* parent = nullptr);
    ~WindowView() override;

    // The widget that shows a record: null for menus, menu items and unknown records.
    QWidget* widgetFor(const Widget& widget) const;
    // The action of a menu item record, or null.
    QAction* actionFor(const Widget& widget) const;
    // The area below the menu bar whose size is the tree's client size.
    QWidget* clientArea() const;
    // Does now what the first show would do before the window can paint: styles every widget,
    // lays the window out, makes its native window and fills the font caches.
    void prepareToShow();
    // The part of the screen where the page shown is in sight, in the screen's coordinates.
    QRect pageInSight() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showCaption(const QString& caption);
    void showStatus(const QString& text);
    void showPlace(const QString& text);
    void updateStatusBar();

    Form& m_form;
    TreeView* m_view;
    // The status text in the status bar; made with the bar when there is first something to say.
    QLabel* m_status = nullptr;
    // Where the user is: the page shown, at the bar's right end.
    QLabel* m_place = nullptr;
};

} // namespace brevant
