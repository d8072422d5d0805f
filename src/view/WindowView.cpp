#include "view/WindowView.h"

#include "view/TreeView.h"
#include "widgets/Form.h"
#include "widgets/WidgetTree.h"

#include <QCloseEvent>
#include <QMenuBar>

namespace brevant {

WindowView::WindowView(Form& form, QWidget* parent)
    : QMainWindow(parent), m_form(form), m_view(new TreeView(form, menuBar(), this))
{
    setCentralWidget(m_view);
    setWindowTitle(form.tree().caption());
    connect(m_view, &TreeView::captionChanged, this, &QWidget::setWindowTitle);
    connect(m_view, &TreeView::closeRequested, this, &QWidget::close);
    resize(sizeHint());
}

WindowView::~WindowView() = default;

QWidget* WindowView::widgetFor(const Widget& widget) const
{
    return m_view->widgetFor(widget);
}

QAction* WindowView::actionFor(const Widget& widget) const
{
    return m_view->actionFor(widget);
}

QWidget* WindowView::clientArea() const
{
    return m_view;
}

void WindowView::closeEvent(QCloseEvent* event)
{
    bool cancel = false;
    m_form.Form_Unload(cancel);
    if (cancel)
        event->ignore();
    else
        event->accept();
}

void WindowView::keyPressEvent(QKeyEvent* event)
{
    if (m_view->scrollKey(event))
        return;
    QMainWindow::keyPressEvent(event);
}

} // namespace brevant
