#include "view/DialogView.h"

#include "view/TreeView.h"
#include "widgets/Form.h"
#include "widgets/WidgetTree.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace brevant {

DialogView::DialogView(Form& form, QWidget* parent)
    : QDialog(parent), m_form(form), m_view(new TreeView(form, nullptr, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The window's keys reach the form through the client area.
    m_view->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_view);
    setWindowTitle(form.tree().caption());
    if (!form.tree().accessibleName().isEmpty())
        setAccessibleName(form.tree().accessibleName());
    setWindowFlag(Qt::FramelessWindowHint, !form.tree().hasTitleBar());
    connect(m_view, &TreeView::captionChanged, this, &QWidget::setWindowTitle);
    connect(m_view, &TreeView::closeRequested, this, &QDialog::accept);
    if (form.tree().isCentredOnScreen()) {
        // Placed before it is first shown, so that Qt does not centre it on its owner instead.
        adjustSize();
        const QScreen* shown = parent ? parent->screen() : QGuiApplication::primaryScreen();
        QRect frame = geometry();
        frame.moveCenter(shown->availableGeometry().center());
        move(frame.topLeft());
    }
}

void DialogView::closeEvent(QCloseEvent* event)
{
    bool cancel = false;
    m_form.Form_Unload(cancel);
    if (cancel) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void DialogView::keyPressEvent(QKeyEvent* event)
{
    // Keys are the form's to handle: Escape and Enter do not close the window by themselves.
    event->ignore();
}

} // namespace brevant
