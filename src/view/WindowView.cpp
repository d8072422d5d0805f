#include "view/WindowView.h"

#include "view/TreeView.h"
#include "widgets/Form.h"
#include "widgets/WidgetTree.h"

#include <QCloseEvent>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QStatusBar>

namespace brevant {

WindowView::WindowView(Form& form, QWidget* parent)
    : QMainWindow(parent), m_form(form), m_view(new TreeView(form, menuBar(), this))
{
    setCentralWidget(m_view);
    setWindowTitle(form.tree().caption());
    if (!form.tree().accessibleName().isEmpty())
        setAccessibleName(form.tree().accessibleName());
    connect(m_view, &TreeView::captionChanged, this, &QWidget::setWindowTitle);
    connect(m_view, &TreeView::closeRequested, this, &QWidget::close);
    connect(m_view, &TreeView::statusChanged, this, &WindowView::showStatus);
    showStatus(form.tree().statusText());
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

void WindowView::prepareToShow()
{
    ensurePolished();
    if (layout())
        layout()->activate();
    create();
    // Painted once where no one sees it: the text of the page is laid out and its letters drawn
    // into the font caches, which the first paint on screen then finds filled.
    QImage unseen(size() * devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
    unseen.setDevicePixelRatio(devicePixelRatio());
    render(&unseen);
}

void WindowView::showStatus(const QString& text)
{
    // No empty bar below the page while all is well. The text sits in a label of its own, so
    // that the menus' passing hints do not wipe it.
    if (!m_status) {
        if (text.isEmpty())
            return;
        m_status = new QLabel(statusBar());
        m_status->setWordWrap(true);
        statusBar()->addWidget(m_status, 1);
    }
    m_status->setText(text);
    statusBar()->setVisible(!text.isEmpty());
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
