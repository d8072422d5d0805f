#include "view/TreeInput.h"

#include "view/ViewWidgets.h"
#include "widgets/WidgetTree.h"

#include <QApplication>
#include <QFocusFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

namespace brevant {

namespace {

// How a focus change on screen came about, in the tree's terms.
FocusCause toFocusCause(Qt::FocusReason reason)
{
    return reason == Qt::MouseFocusReason ? FocusCause::Pointer : FocusCause::Keyboard;
}

// A menu, the menu bar or another window takes the focus only for a while and gives it back:
// the widget is not left.
bool isPassingFocusReason(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
           reason == Qt::MenuBarFocusReason;
}

// Up and Left step back through a group of options, Down and Right on.
int arrowStep(const QKeyEvent& event)
{
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return 0;
    switch (event.key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        return -1;
    case Qt::Key_Down:
    case Qt::Key_Right:
        return 1;
    default:
        return 0;
    }
}

} // namespace

TreeInput::TreeInput(WidgetTree& tree, QWidget& view, const int& applying,
                     std::function<void(Widget&)> resync)
    : m_tree(tree), m_applying(applying), m_resync(std::move(resync)), m_focusFrame(new QFocusFrame(&view))
{
    // The ring takes the palette's highlight, not the fore colour of the frame it lands in.
    QPalette ring = QApplication::palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        ring.setColor(group, QPalette::WindowText, ring.color(group, QPalette::Highlight));
    m_focusFrame->setPalette(ring);
}

TreeInput::~TreeInput()
{
    for (auto it = m_records.cbegin(); it != m_records.cend(); ++it)
        const_cast<QObject*>(it.key())->removeEventFilter(this);
}

void TreeInput::connectInput(Widget& record, QWidget* widget)
{
    switch (record.kind()) {
    case WidgetKind::OptionButton:
    case WidgetKind::CheckBox:
        connectChoice(record, static_cast<ChoiceBox*>(widget));
        break;
    case WidgetKind::TextBox:
        connectText(record, widget);
        break;
    case WidgetKind::ScrollBar:
        connectScrollBar(record, static_cast<QScrollBar*>(widget));
        break;
    case WidgetKind::ToolbarButton:
        connect(static_cast<QToolButton*>(widget), &QToolButton::clicked, this, [this, source = &record] {
            if (!m_applying)
                source->click();
        });
        watch(widget, record);
        break;
    case WidgetKind::Label:
    case WidgetKind::PictureBox:
        watch(widget, record);
        break;
    default:
        break;
    }
}

void TreeInput::connectChoice(Widget& record, ChoiceBox* box)
{
    connect(box, &ChoiceBox::clicked, this, [this, source = &record](bool checked) {
        if (m_applying)
            return;
        // A click on an option always selects it; a check box takes the state clicked to.
        source->setValue(source->kind() == WidgetKind::OptionButton || checked);
        m_resync(*source);
    });
    // The focus and the keys go to the button beside the caption.
    watch(box->button(), record);
}

void TreeInput::connectText(Widget& record, QWidget* widget)
{
    Widget* source = &record;
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        connect(edit, &QLineEdit::textEdited, this, [this, source](const QString& text) {
            if (!m_applying)
                source->setText(text);
        });
    } else if (auto* area = qobject_cast<TextArea*>(widget)) {
        connect(area, &TextArea::edited, this, [this, source, area] {
            if (!m_applying)
                source->setText(area->text());
        });
    }
    watch(widget, record);
}

void TreeInput::connectScrollBar(Widget& record, QScrollBar* bar)
{
    Widget* source = &record;
    connect(bar, &QScrollBar::sliderMoved, this, [this, source](int value) {
        if (m_applying)
            return;
        source->drag(static_cast<std::int16_t>(value));
        m_resync(*source);
    });
    connect(bar, &QScrollBar::valueChanged, this, [this, source, bar](int value) {
        // While the thumb is held, sliderMoved has told the tree already.
        if (m_applying || bar->isSliderDown())
            return;
        source->setScrollValue(static_cast<std::int16_t>(value));
        m_resync(*source);
    });
    // The wheel moves the page by the bar's small step, over the bar as over the page.
    if (bar->orientation() == Qt::Vertical)
        watch(bar, record);
}

void TreeInput::watch(QObject* watched, Widget& record)
{
    watched->installEventFilter(this);
    m_records.insert(watched, &record);
}

Widget* TreeInput::verticalBar()
{
    for (Widget* record : m_tree.topLevel()) {
        if (record->kind() == WidgetKind::ScrollBar && record->orientation() == Orientation::Vertical)
            return record;
    }
    return nullptr;
}

void TreeInput::wheelScroll(QWheelEvent* event)
{
    event->accept();
    m_wheelDelta += event->angleDelta().y();
    const int notches = m_wheelDelta / QWheelEvent::DefaultDeltasPerStep;
    m_wheelDelta -= notches * QWheelEvent::DefaultDeltasPerStep;
    if (Widget* bar = verticalBar(); bar && notches != 0)
        bar->scrollBy(ScrollStep::Small, -notches);
}

void TreeInput::focusIn(Widget& record, QObject* watched, const QFocusEvent& event)
{
    if (record.kind() == WidgetKind::TextBox && m_focusFrame)
        m_focusFrame->setWidget(static_cast<QWidget*>(watched));
    // Also while the view applies the tree: Qt moves the focus on by itself when it hides or
    // disables the widget that has it, and the tree follows.
    record.focus(toFocusCause(event.reason()));
}

void TreeInput::focusOut(Widget& record, QObject* watched, const QFocusEvent& event)
{
    if (isPassingFocusReason(event.reason()))
        return;
    if (m_focusFrame && m_focusFrame->widget() == watched)
        m_focusFrame->setWidget(nullptr);
    // The widget is left when the focus moves to another widget of this window, not when a menu
    // or another window borrows it, nor when the tree itself moved it.
    if (!m_applying)
        record.leave();
}

bool TreeInput::keyPress(Widget& record, const QKeyEvent& event)
{
    // The arrows choose within a group of options; they never leave it.
    const int step = record.kind() == WidgetKind::OptionButton ? arrowStep(event) : 0;
    if (step == 0)
        return false;
    record.selectAdjacentOption(step);
    return true;
}

bool TreeInput::eventFilter(QObject* watched, QEvent* event)
{
    Widget* record = m_records.value(watched);
    if (!record)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        focusIn(*record, watched, *static_cast<QFocusEvent*>(event));
        break;
    case QEvent::FocusOut:
        focusOut(*record, watched, *static_cast<QFocusEvent*>(event));
        break;
    case QEvent::KeyPress:
        if (keyPress(*record, *static_cast<QKeyEvent*>(event)))
            return true;
        break;
    case QEvent::Wheel:
        if (record->kind() == WidgetKind::ScrollBar) {
            wheelScroll(static_cast<QWheelEvent*>(event));
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if ((record->kind() == WidgetKind::Label || record->kind() == WidgetKind::PictureBox) &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            record->click();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace brevant
