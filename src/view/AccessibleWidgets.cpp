/*
 * Gives Qt's accessibility layer its own interfaces for frames, labels, choice boxes and a choice
 * box's button, through a factory that installAccessibleWidgets registers once. A frame with a
 * heading level and a non-blank caption gets a heading child placed first, which moves its real
 * children along by one index. Labels report as text or headings, and they offer a value interface
 * when marked as values. A choice box exposes only its button, which takes its name from the box's
 * label.
 */
#include "view/AccessibleWidgets.h"

#include "view/ViewWidgets.h"
#include "widgets/NumberText.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QPointer>

namespace brevant {

namespace {

// A frame's caption where it heads the frame: a part of the frame with no widget of its own.
class FrameHeadingAccessible : public QAccessibleInterface {
public:
    // A heading with no QObject of its own; FrameAccessible registers it in Qt's registry.
    explicit FrameHeadingAccessible(FrameBox* frame) : m_frame(frame) {}

    // The QPointer turns null when the frame is destroyed, so the heading then reports itself
    // invalid.
    bool isValid() const override { return m_frame; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_frame ? m_frame->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_frame); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && m_frame ? m_frame->caption().trimmed() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    // The caption rectangle is in frame coordinates, so its corner is mapped to the screen and its
    // size is kept.
    QRect rect() const override
    {
        if (!m_frame)
            return {};
        const QRect caption = m_frame->captionRect();
        return {m_frame->mapToGlobal(caption.topLeft()), caption.size()};
    }
    QAccessible::Role role() const override { return QAccessible::Heading; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        // Hidden when the frame is gone or not visible.
        state.invisible = !m_frame || !m_frame->isVisible();
        state.readOnly = true;
        return state;
    }

private:
    QPointer<FrameBox> m_frame;
};

// A frame: a group named by its caption, whose first part is the caption as a heading when it
// heads what the frame holds.
class FrameAccessible : public QAccessibleWidget {
public:
    explicit FrameAccessible(FrameBox* frame) : QAccessibleWidget(frame, QAccessible::Grouping) {}
    ~FrameAccessible() override
    {
        // An id of 0 means the heading was never asked for, so there is nothing to delete.
        if (m_headingId)
            QAccessible::deleteAccessibleInterface(m_headingId);
    }
    FrameAccessible(const FrameAccessible&) = delete;
    FrameAccessible& operator=(const FrameAccessible&) = delete;

    QString text(QAccessible::Text t) const override
    {
        // An explicit accessible name wins; otherwise the trimmed caption names the group.
        if (t == QAccessible::Name && frame()->accessibleName().isEmpty())
            return frame()->caption().trimmed();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return QAccessibleWidget::childCount() + (hasHeading() ? 1 : 0); }
    QAccessibleInterface* child(int index) const override
    {
        if (!hasHeading())
            return QAccessibleWidget::child(index);
        // With a heading, index 0 is the heading and index 2 is the base's child 1.
        return index == 0 ? heading() : QAccessibleWidget::child(index - 1);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!hasHeading())
            return QAccessibleWidget::indexOfChild(child);
        if (child == heading())
            return 0;
        const int index = QAccessibleWidget::indexOfChild(child);
        // A base index of 1 becomes 2; a negative "not found" result is passed on unchanged.
        return index < 0 ? index : index + 1;
    }

private:
    FrameBox* frame() const { return static_cast<FrameBox*>(widget()); }
    // Both conditions are needed: a level of 0 or a blank caption means no heading child.
    bool hasHeading() const { return frame()->headingLevel() > 0 && !frame()->caption().trimmed().isEmpty(); }
    QAccessibleInterface* heading() const
    {
        // Made when first asked for, and kept by Qt's registry until the frame goes.
        if (!m_headingId)
            m_headingId = QAccessible::registerAccessibleInterface(new FrameHeadingAccessible(frame()));
        return QAccessible::accessibleInterface(m_headingId);
    }

    // Mutable because the heading is created lazily inside the const heading().
    mutable QAccessible::Id m_headingId = 0;
};

// A label: text, a heading, or a changing figure that tells its value.
class TextLabelAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit TextLabelAccessible(TextLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QAccessible::Role role() const override
    {
        return label()->headingLevel() > 0 ? QAccessible::Heading : QAccessible::StaticText;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && label()->accessibleName().isEmpty())
            return label()->text();
        // A value is reported only for labels marked as values; other labels leave Value to the
        // base class.
        if (t == QAccessible::Value && label()->isValue())
            return label()->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Without the value flag, a screen reader sees only plain text.
        if (type == QAccessible::ValueInterface && label()->isValue())
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The value is parsed from the shown text. Writes are ignored, the minimum is 0, and no
    // maximum or step is given.
    QVariant currentValue() const override { return valueOfText(label()->text()); }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return {}; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return {}; }

private:
    TextLabel* label() const { return static_cast<TextLabel*>(widget()); }
};

// The button of an option or check box: a radio button or check box named by the caption
// beside it (the button shows only its indicator, and options do not group themselves).
class ChoiceButtonAccessible : public QAccessibleWidget {
public:
    // The role is fixed once, at construction, from whether the box is an option.
    ChoiceButtonAccessible(QAbstractButton* button, const ChoiceBox* box)
        : QAccessibleWidget(button, box->isOption() ? QAccessible::RadioButton : QAccessible::CheckBox),
          m_box(box)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && button()->accessibleName().isEmpty())
            return m_box ? m_box->label()->text() : QString();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = button()->isChecked();
        return state;
    }
    QStringList actionNames() const override
    {
        // The click action comes first, ahead of the base class's actions.
        return QStringList{clickAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& actionName) override
    {
        // A disabled button does not click; the action is handed to the base class instead.
        if (actionName == clickAction() && button()->isEnabled())
            button()->click();
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
    QString clickAction() const
    {
        return role() == QAccessible::RadioButton ? pressAction() : toggleAction();
    }

    QPointer<const ChoiceBox> m_box;
};

// An option or check box as a whole: only its button is heard; the caption beside it names
// the button and is not read a second time.
class ChoiceBoxAccessible : public QAccessibleWidget {
public:
    // A single child, the button, keeps the caption label from being read a second time.
    explicit ChoiceBoxAccessible(ChoiceBox* box) : QAccessibleWidget(box, QAccessible::Client) {}

    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(box()->button()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Only the interface whose object is the box's own button has an index.
        return child && child->object() == box()->button() ? 0 : -1;
    }

private:
    ChoiceBox* box() const { return static_cast<ChoiceBox*>(widget()); }
};

// A button gets ChoiceButtonAccessible only when its parent is a ChoiceBox and that box's button()
// is this button. Any other object returns null and falls back to Qt's default interface.
QAccessibleInterface* accessibleFor(const QString& className, QObject* object)
{
    (void)className;
    if (auto* frame = qobject_cast<FrameBox*>(object))
        return new FrameAccessible(frame);
    if (auto* label = qobject_cast<TextLabel*>(object))
        return new TextLabelAccessible(label);
    if (auto* box = qobject_cast<ChoiceBox*>(object))
        return new ChoiceBoxAccessible(box);
    if (auto* button = qobject_cast<QAbstractButton*>(object)) {
        if (const auto* box = qobject_cast<const ChoiceBox*>(button->parent());
            box && box->button() == button)
            return new ChoiceButtonAccessible(button, box);
    }
    return nullptr;
}

} // namespace

void installAccessibleWidgets()
{
    // A function-local static is initialised once, so later calls skip installing the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFor);
        return true;
    }();
    (void)installed;
}

} // namespace brevant
