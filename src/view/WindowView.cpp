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
    showCaption(form.tree().caption());
    setWindowModified(form.tree().isModified());
    if (!form.tree().accessibleName().isEmpty())
        setAccessibleName(form.tree().accessibleName());
    connect(m_view, &TreeView::captionChanged, this, &WindowView::showCaption);
    connect(m_view, &TreeView::modifiedChanged, this, &QWidget::setWindowModified);
    connect(m_view, &TreeView::closeRequested, this, &QWidget::close);
    connect(m_view, &TreeView::statusChanged, this, &WindowView::showStatus);
    connect(m_view, &TreeView::placeChanged, this, &WindowView::showPlace);
    showPlace(form.tree().placeText());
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

QRect WindowView::pageInSight() const
{
    const QWidget* page = m_view->shownPage();
    const QRect inSight = page ? page->geometry().intersected(m_view->rect()) : m_view->rect();
    return {m_view->mapToGlobal(inSight.topLeft()), inSight.size()};
}

void WindowView::showCaption(const QString& caption)
{
    // The platform's mark of unsaved changes goes where "[*]" stands: an asterisk after the
    // caption, or the dot in the close button on macOS. A caption of the tree's own that holds
    // "[*]" (a file's name) is shown as it is.
    QString title = caption;
    title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    setWindowTitle(title + QStringLiteral("[*]"));
}

void WindowView::showPlace(const QString& text)
{
    if (!m_place) {
        if (text.isEmpty())
            return;
        m_place = new QLabel(statusBar());
        statusBar()->addPermanentWidget(m_place);
        // Nothing to drag: the window's own edges resize it.
        statusBar()->setSizeGripEnabled(false);
    }
    m_place->setText(text);
    updateStatusBar();
}

void WindowView::showStatus(const QString& text)
{
    // The text sits in a label of its own, so that the menus' passing hints do not wipe it.
    if (!m_status) {
        if (text.isEmpty())
            return;
        m_status = new QLabel(statusBar());
        m_status->setWordWrap(true);
        statusBar()->addWidget(m_status, 1);
    }
    m_status->setText(text);
    m_status->setVisible(!text.isEmpty());
    updateStatusBar();
}

void WindowView::updateStatusBar()
{
    // No empty bar below the page.
    const bool place = m_place && !m_place->text().isEmpty();
    const bool status = m_status && !m_status->text().isEmpty();
    statusBar()->setVisible(place || status);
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
