#pragma once

#include "support/WatchingServices.h"
#include "view/WindowView.h"
#include "window/frmSteamOp.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include <memory>

// A widget's left and top, in twips, measured from the top left of the page that holds it.
inline QPoint placeOnPage(const brevant::Widget& widget)
{
    QPoint place;
    for (const brevant::Widget* inner = &widget; inner->container(); inner = inner->container())
        place += QPoint(inner->left(), inner->top());
    return place;
}

// The index of the page that holds a widget; -1 for the toolbar and the scroll bars.
inline int pageOf(const brevant::Widget* widget)
{
    while (widget && widget->container())
        widget = widget->container();
    return widget && widget->isPage() ? widget->index() : -1;
}

// The assessment window after start-up, shown on the offscreen platform and active, with its
// records and their widgets at hand.
struct ShownWindow {
    WatchingServices services;
    brevant::frmSteamOp form{services};
    std::unique_ptr<brevant::WindowView> view;

    ShownWindow()
    {
        form.Form_Load();
        view = std::make_unique<brevant::WindowView>(form);
        view->show();
    }
    // False when the window did not become active (keys would go nowhere).
    bool isReady() const { return QTest::qWaitForWindowActive(view.get()); }

    brevant::WidgetTree& tree() { return form.tree(); }
    brevant::Widget& record(const char* family, int index = -1)
    {
        return tree().at(QString::fromLatin1(family), index);
    }
    QWidget* widget(const char* family, int index = -1) { return view->widgetFor(record(family, index)); }
    // The widget of a record, or the part of it that does the work (the button of an option).
    template <typename T> T* part(const char* family, int index = -1)
    {
        QWidget* shown = widget(family, index);
        auto* direct = qobject_cast<T*>(shown);
        return direct ? direct : shown->findChild<T*>();
    }
    QToolButton* toolbarButton(const char* key)
    {
        return qobject_cast<QToolButton*>(view->widgetFor(*tree().toolbarButton(QString::fromLatin1(key))));
    }
    QMenu* menu(const char* family) const
    {
        return view->menuBar()->findChild<QMenu*>(QString::fromLatin1(family));
    }
    // The record whose widget has the keyboard focus (an option's button counts as the option).
    const brevant::Widget* focusedRecord()
    {
        for (QWidget* focus = QApplication::focusWidget(); focus; focus = focus->parentWidget()) {
            for (const brevant::Widget* each : tree().all()) {
                if (view->widgetFor(*each) == focus)
                    return each;
            }
        }
        return nullptr;
    }
    // The part of the client area that the page shows through: below the toolbar, beside and
    // above the scroll bars that show.
    QRect pageArea()
    {
        QRect area = view->clientArea()->rect();
        area.setTop(widget("Toolbar1")->geometry().bottom() + 1);
        if (QWidget* bar = widget("VScroll1"); bar->isVisible())
            area.setRight(bar->geometry().left() - 1);
        if (QWidget* bar = widget("HScroll1"); bar->isVisible())
            area.setBottom(bar->geometry().top() - 1);
        return area;
    }
    // shown's box in the client area.
    QRect boxInClient(const QWidget* shown) const
    {
        return {shown->mapTo(view->clientArea(), QPoint(0, 0)), shown->size()};
    }
    bool isInSight(const QWidget* shown)
    {
        return shown->isVisible() && pageArea().contains(boxInClient(shown));
    }
};
