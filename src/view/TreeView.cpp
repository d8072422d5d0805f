/*
 * Shows a form's widget tree as Qt widgets, menus and menu actions, and keeps them in step with
 * the tree. Records become widgets at construction, except those inside a page: those are made
 * when their page first shows, when a caller asks for one, or when accessibility turns on. As the
 * tree's observer it sends each changed property through apply to the record's action, menu or
 * widget, and re-emits window-level changes as signals. Everything the view does to its widgets
 * runs under an ApplyGuard, which TreeInput reads to tell the view's own signals from the user's.
 * Resize, wheel and page keys go to the tree and the form.
 */
#include "view/TreeView.h"

#include "print/FontMapping.h"
#include "view/AccessibleWidgets.h"
#include "view/TextContrast.h"
#include "view/TreeInput.h"
#include "view/ViewWidgets.h"
#include "widgets/Form.h"
#include "widgets/WidgetTree.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace brevant {

namespace {

// Marks the view as applying the tree's changes for as long as it lives.
class ApplyGuard {
public:
    // A count, not a flag, because guards nest. For example, apply may call showFrontPage, which
    // makes a page and applies every property of each new widget. The view stays marked until the
    // outermost guard ends.
    explicit ApplyGuard(int& depth) : m_depth(depth) { ++m_depth; }
    ~ApplyGuard() { --m_depth; }
    ApplyGuard(const ApplyGuard&) = delete;
    ApplyGuard& operator=(const ApplyGuard&) = delete;

private:
    int& m_depth;
};

int toPixels(int twips)
{
    // Rounds to the nearest pixel, with halves away from zero, instead of truncating.
    return static_cast<int>(std::lround(twips / static_cast<double>(TreeView::kTwipsPerPixel)));
}

// A record's box in pixels. The edges are rounded, not the size, so that boxes that meet in
// twips meet on screen too.
QRect pixelRect(const Widget& record)
{
    const int left = toPixels(record.left());
    const int top = toPixels(record.top());
    // Two boxes that share an edge in twips both compute that edge with the same toPixels call.
    // They therefore neither overlap nor leave a gap, which rounding each width on its own could
    // not promise.
    const int right = toPixels(record.left() + record.width());
    const int bottom = toPixels(record.top() + record.height());
    // A negative width or height in twips yields an empty rectangle rather than a negative size.
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

bool isSeparatorItem(const Widget& item)
{
    // A menu item whose caption is exactly "-" is drawn as a separator line.
    return item.caption() == u"-";
}

// The platform's keys for a command. Where the platform has none for Save As (Windows), the
// keys common elsewhere stand in.
QList<QKeySequence> toKeySequences(StandardShortcut shortcut)
{
    switch (shortcut) {
    case StandardShortcut::New:
        return QKeySequence::keyBindings(QKeySequence::New);
    case StandardShortcut::Open:
        return QKeySequence::keyBindings(QKeySequence::Open);
    case StandardShortcut::Save:
        return QKeySequence::keyBindings(QKeySequence::Save);
    case StandardShortcut::SaveAs:
        if (auto keys = QKeySequence::keyBindings(QKeySequence::SaveAs); !keys.isEmpty())
            return keys;
        // Ctrl+Shift+S is used only when the platform lists no keys for Save As.
        return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)};
    case StandardShortcut::Print:
        return QKeySequence::keyBindings(QKeySequence::Print);
    case StandardShortcut::Quit:
        // None on Windows, where Alt+F4 closes the window and so leaves the program.
        return QKeySequence::keyBindings(QKeySequence::Quit);
    case StandardShortcut::Help:
        return QKeySequence::keyBindings(QKeySequence::HelpContents);
    case StandardShortcut::None:
        break;
    }
    // StandardShortcut::None, or any value not listed, yields an empty list, so setShortcuts
    // clears the action's keys.
    return {};
}

// The page keys, without modifiers; Home and End also with Ctrl.
std::optional<PageKey> toPageKey(const QKeyEvent& event)
{
    // The keypad flag is dropped, so the keypad's Page Up or Home counts as a plain key.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    const bool plain = modifiers == Qt::NoModifier;
    switch (event.key()) {
    case Qt::Key_PageUp:
        return plain ? std::optional(PageKey::PageUp) : std::nullopt;
    case Qt::Key_PageDown:
        return plain ? std::optional(PageKey::PageDown) : std::nullopt;
    case Qt::Key_Home:
        return plain || modifiers == Qt::ControlModifier ? std::optional(PageKey::Home) : std::nullopt;
    case Qt::Key_End:
        return plain || modifiers == Qt::ControlModifier ? std::optional(PageKey::End) : std::nullopt;
    default:
        return std::nullopt;
    }
}

// What a new widget takes over from its record.
constexpr std::array kAllProperties = {
    WidgetProperty::Caption, WidgetProperty::Font,     WidgetProperty::Colors,
    WidgetProperty::Picture, WidgetProperty::Geometry, WidgetProperty::Enabled,
    WidgetProperty::Value,   WidgetProperty::Visible,  WidgetProperty::Accessible};

} // namespace

TreeView::TreeView(Form& form, QMenuBar* menuBar, QWidget* parent)
    : QWidget(parent), m_form(form), m_tree(form.tree()), m_menuBar(menuBar),
      m_input(
          std::make_unique<TreeInput>(m_tree, *this, m_applying, [this](Widget& record) { resync(record); }))
{
    installAccessibleWidgets();
    // The widgets on the pages are made when their page first shows.
    for (Widget* record : m_tree.all()) {
        // Menus and menu items never become child widgets; they go to the menu bar. Since the loop
        // runs in the tree's order, a menu exists before the items it holds are looked up.
        if (record->kind() == WidgetKind::Menu || record->kind() == WidgetKind::MenuItem)
            createMenuRecord(*record);
        else if (!pageAround(*record))
            createWidget(*record);
    }
    // Stacking is applied only once every widget outside the pages exists, so raise can put
    // siblings in the tree's order.
    applyStacking();
    // Makes the front page's widgets and hides every other page.
    showFrontPage();
    // Done after the loop because a button's access key is checked against all the menu titles,
    // and a menu may come later in the tree than the button.
    for (const auto& [record, widget] : m_widgets.asKeyValueRange()) {
        if (record->kind() == WidgetKind::ToolbarButton)
            settleButtonShortcut(static_cast<QToolButton*>(widget));
    }
    // The view observes the tree only once it has widgets to apply changes to.
    m_tree.addObserver(this);
    QAccessible::installActivationObserver(this);
    // If an assistive tool is already running, every page is made now instead of waiting for the
    // next activation.
    accessibilityActiveChanged(QAccessible::isActive());
}

TreeView::~TreeView()
{
    // Stops the calls from the tree and from accessibility before the object is torn down.
    QAccessible::removeActivationObserver(this);
    m_tree.removeObserver(this);
    // The child widgets outlive this part of the object; nothing they do from here on is input.
    // (The menu bar's actions may be gone already; their connections end with this object.)
    m_input.reset();
}

QWidget* TreeView::widgetFor(const Widget& widget)
{
    // A record on a page that has not shown yet gets its widgets made here, so callers still
    // receive a widget. The result is null for menu records and for records whose container has no
    // widget.
    if (const Widget* page = pageAround(widget))
        makePage(*page);
    return m_widgets.value(&widget);
}

const Widget* TreeView::pageAround(const Widget& record)
{
    // The search starts at the container, not the record itself. A top-level page therefore has no
    // page around it and is made at construction.
    for (const Widget* outer = record.container(); outer; outer = outer->container()) {
        if (outer->isPage())
            return outer;
    }
    return nullptr;
}

void TreeView::makePage(const Widget& page)
{
    // Each page is made once; a second call would create a second set of widgets for the same
    // records.
    if (m_madePages.contains(&page))
        return;
    m_madePages.insert(&page);
    // In the tree's order, so that containers come before what they hold and the focus moves
    // through the page as it does through the tree.
    std::vector<const Widget*> made;
    for (Widget* record : m_tree.all()) {
        if (pageAround(*record) == &page) {
            createWidget(*record);
            made.push_back(record);
        }
    }
    // Raising happens only after all of the page's widgets exist. applyStacking skipped them
    // because they had not been made yet.
    raiseInOrder(page.children());
    for (const Widget* record : made)
        raiseInOrder(record->children());
}

QAction* TreeView::actionFor(const Widget& widget) const
{
    return m_actions.value(&widget);
}

QWidget* TreeView::shownPage() const
{
    // Returns the first visible page in the tree's order, or null when no page is shown.
    for (const Widget* record : m_tree.topLevel()) {
        QWidget* widget = m_widgets.value(record);
        if (widget && record->isPage() && widget->isVisible())
            return widget;
    }
    return nullptr;
}

QSize TreeView::sizeHint() const
{
    // The tree's client size, converted from twips to pixels.
    return {toPixels(m_tree.clientWidth()), toPixels(m_tree.clientHeight())};
}

void TreeView::accessibilityActiveChanged(bool active)
{
    if (!active)
        return;
    // Makes every top-level page at once, so its widgets exist for the assistive tool even if the
    // page has never been shown.
    for (const Widget* record : m_tree.topLevel()) {
        if (record->isPage())
            makePage(*record);
    }
}

void TreeView::createMenuRecord(Widget& record)
{
    // Without a menu bar the record gets no menu or action, and apply finds nothing for it.
    if (!m_menuBar)
        return;
    // A container that is not a menu gives null here. That puts a Menu on the bar and drops a
    // MenuItem.
    QMenu* parentMenu = m_menus.value(record.container());
    if (record.kind() == WidgetKind::Menu) {
        QMenu* menu =
            parentMenu ? parentMenu->addMenu(record.caption()) : m_menuBar->addMenu(record.caption());
        menu->setObjectName(record.name());
        m_menus.insert(&record, menu);
    } else {
        if (!parentMenu)
            return;
        QAction* action = parentMenu->addAction(record.caption());
        action->setObjectName(record.name());
        action->setShortcuts(toKeySequences(record.shortcut()));
        if (record.isCheckable()) {
            action->setCheckable(true);
            // There is one exclusive group per parent menu; the reference stays null until the
            // first checkable item in that menu arrives.
            QActionGroup*& group = m_markGroups[parentMenu];
            if (!group) {
                group = new QActionGroup(parentMenu);
                // The tree clears one mark and sets another in either order.
                group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
            }
            group->addAction(action);
        }
        m_actions.insert(&record, action);
        Widget* item = &record;
        connect(action, &QAction::triggered, this, [this, item] {
            item->choose();
            // The mark is the tree's to set, whatever the click did to it.
            if (QAction* chosen = m_actions.value(item))
                applyToAction(*item, chosen, WidgetProperty::Value);
        });
    }
    // Every property goes through apply, which sends it to applyToAction or the menu branch,
    // whichever now holds the record.
    for (WidgetProperty property : kAllProperties)
        apply(record, property);
}

void TreeView::createWidget(Widget& record)
{
    // The container's widget must already exist. The tree's order puts containers first; a record
    // inside a menu, or inside an unmade page, is skipped.
    QWidget* parent = record.container() ? m_widgets.value(record.container()) : this;
    if (!parent)
        return;
    QWidget* widget = nullptr;
    switch (record.kind()) {
    case WidgetKind::Frame:
        widget = new FrameBox(parent);
        break;
    case WidgetKind::Label: {
        auto* label = new TextLabel(parent);
        label->setAlignment(toQtAlignment(record.alignment()) | Qt::AlignTop);
        widget = label;
        break;
    }
    case WidgetKind::OptionButton:
    case WidgetKind::CheckBox: {
        auto* box = new ChoiceBox(record.kind() == WidgetKind::OptionButton ? ChoiceBox::Kind::Option
                                                                            : ChoiceBox::Kind::Check,
                                  parent);
        box->setCaptionAlignment(toQtAlignment(record.alignment()));
        widget = box;
        break;
    }
    case WidgetKind::TextBox:
        if (record.isMultiLine()) {
            auto* area = new TextArea(parent);
            // Tab moves on to the next field here too; a tab typed into the text would end up
            // in the assessment file.
            area->setTabChangesFocus(true);
            // A multi-line text box becomes a TextArea; a single-line one becomes the QLineEdit
            // below.
            widget = area;
        } else {
            auto* edit = new QLineEdit(parent);
            // A line edit keeps no more than its maximum length of any text it is given, 32,767
            // characters unless told otherwise; the box holds whatever the record holds.
            edit->setMaxLength(std::numeric_limits<int>::max());
            edit->setAlignment(toQtAlignment(record.alignment()) | Qt::AlignVCenter);
            widget = edit;
        }
        break;
    case WidgetKind::PictureBox:
        widget = new PictureBox(parent);
        break;
    case WidgetKind::ScrollBar:
        widget = new QScrollBar(record.orientation() == Orientation::Vertical ? Qt::Vertical : Qt::Horizontal,
                                parent);
        break;
    case WidgetKind::Toolbar:
        widget = new ToolbarStrip(parent);
        break;
    case WidgetKind::ToolbarButton: {
        auto* button = new QToolButton(parent);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        widget = button;
        break;
    }
    case WidgetKind::Menu:
    case WidgetKind::MenuItem:
        // These kinds are handled by createMenuRecord. Returning here keeps widget from being used
        // while null.
        return;
    }
    widget->setObjectName(record.name());
    m_widgets.insert(&record, widget);
    // A page's visibility is left to showFrontPage, which shows one page only. apply would
    // otherwise call showFrontPage once for each page as it is made.
    for (WidgetProperty property : kAllProperties) {
        if (property != WidgetProperty::Visible || !record.isPage())
            apply(record, property);
    }
    // Input is connected after the widget has taken the record's state, so the setup produces no
    // input.
    m_input->connectInput(record, widget);
}

void TreeView::widgetChanged(Widget& widget, WidgetProperty property)
{
    apply(widget, property);
}

// Window-level changes from the tree are re-emitted as signals for whatever holds the view.
void TreeView::windowCaptionChanged(const QString& caption)
{
    emit captionChanged(caption);
}

void TreeView::windowStatusChanged(const QString& status)
{
    emit statusChanged(status);
}

void TreeView::windowModifiedChanged(bool modified)
{
    emit modifiedChanged(modified);
}

void TreeView::windowPlaceChanged(const QString& place)
{
    emit placeChanged(place);
}

void TreeView::windowCloseRequested()
{
    emit closeRequested();
}

void TreeView::focusMoved(Widget* widget)
{
    // widgetFor makes the record's page first if needed. A null record, or one with no widget,
    // puts the focus on the view itself.
    QWidget* shown = widget ? widgetFor(*widget) : nullptr;
    // Under the guard, TreeInput does not report the losing widget's focus-out as the user leaving
    // it.
    ApplyGuard guard(m_applying);
    (shown ? shown : this)->setFocus(Qt::OtherFocusReason);
}

void TreeView::apply(Widget& record, WidgetProperty property)
{
    ApplyGuard guard(m_applying);
    // Lookup order is actions, then menus, then widgets; a record appears in only one of the three
    // maps.
    if (QAction* action = m_actions.value(&record)) {
        applyToAction(record, action, property);
        return;
    }
    if (QMenu* menu = m_menus.value(&record)) {
        // A menu takes only its title, visibility and enablement; other properties have no effect
        // on it.
        if (property == WidgetProperty::Caption)
            menu->setTitle(record.caption());
        else if (property == WidgetProperty::Visible)
            menu->menuAction()->setVisible(record.isVisible());
        else if (property == WidgetProperty::Enabled)
            menu->menuAction()->setEnabled(record.isEnabled());
        return;
    }
    QWidget* widget = m_widgets.value(&record);
    // A record on an unmade page has no widget yet. createWidget applies all its properties when
    // the page is made.
    if (!widget)
        return;
    switch (property) {
    case WidgetProperty::Caption:
        applyCaption(record, widget);
        break;
    case WidgetProperty::Geometry:
        widget->setGeometry(pixelRect(record));
        break;
    case WidgetProperty::Visible:
        // For a page, visibility decides which page is at the front, so it goes to showFrontPage
        // instead of the widget itself.
        if (record.isPage())
            showFrontPage();
        else
            widget->setVisible(record.isVisible());
        break;
    case WidgetProperty::Enabled:
        widget->setEnabled(record.isEnabled());
        break;
    case WidgetProperty::Value:
    case WidgetProperty::ScrollRange:
        applyValue(record, widget);
        break;
    case WidgetProperty::Font:
        widget->setFont(toQFont(record.font()));
        break;
    case WidgetProperty::Colors:
        applyColors(record, widget);
        break;
    case WidgetProperty::Picture:
        if (auto* picture = qobject_cast<PictureBox*>(widget))
            picture->setPicture(record.picture());
        break;
    case WidgetProperty::ZOrder:
        // Puts the widget above its siblings. For a page, the front page is chosen again.
        widget->raise();
        if (record.isPage())
            showFrontPage();
        break;
    case WidgetProperty::Accessible:
        applyAccessible(record, widget);
        break;
    case WidgetProperty::Tag:
        // The tag does not appear on screen.
        break;
    }
}

void TreeView::applyToAction(const Widget& record, QAction* action, WidgetProperty property)
{
    switch (property) {
    case WidgetProperty::Caption:
        // A separator item shows no text. If the caption later changes from "-", it becomes an
        // ordinary item again.
        action->setSeparator(isSeparatorItem(record));
        action->setText(isSeparatorItem(record) ? QString() : record.caption());
        break;
    case WidgetProperty::Visible:
        action->setVisible(record.isVisible());
        break;
    case WidgetProperty::Enabled:
        action->setEnabled(record.isEnabled());
        break;
    case WidgetProperty::Value:
        // Only checkable items take the record's value as their check mark.
        if (action->isCheckable())
            action->setChecked(record.value());
        break;
    default:
        break;
    }
}

void TreeView::applyCaption(const Widget& record, QWidget* widget)
{
    const QString& caption = record.caption();
    switch (record.kind()) {
    case WidgetKind::Frame:
        static_cast<FrameBox*>(widget)->setCaption(caption);
        break;
    case WidgetKind::Label:
        static_cast<TextLabel*>(widget)->setCaption(caption);
        break;
    case WidgetKind::OptionButton:
    case WidgetKind::CheckBox:
        static_cast<ChoiceBox*>(widget)->setCaption(caption);
        break;
    case WidgetKind::TextBox:
        // Only a text that differs is put back, so that typing keeps its cursor.
        if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && edit->text() != caption)
            edit->setText(caption);
        else if (auto* area = qobject_cast<TextArea*>(widget); area && area->text() != caption)
            area->setText(caption);
        break;
    case WidgetKind::ToolbarButton:
        static_cast<QToolButton*>(widget)->setText(caption);
        // QAbstractButton makes a shortcut from the ampersand in the new text, so the clash with
        // menu titles has to be checked again.
        settleButtonShortcut(static_cast<QToolButton*>(widget));
        break;
    default:
        break;
    }
}

void TreeView::settleButtonShortcut(QToolButton* button)
{
    // A toolbar button's access key gives way to a menu title with the same key.
    const QKeySequence key = QKeySequence::mnemonic(button->text());
    // Empty when the text has no access key; nothing can clash then.
    if (key.isEmpty())
        return;
    // m_menus holds submenus as well as the bar's menus, so a clash with any menu title clears the
    // button's key.
    for (QMenu* menu : std::as_const(m_menus)) {
        if (QKeySequence::mnemonic(menu->title()) == key) {
            button->setShortcut(QKeySequence());
            return;
        }
    }
}

void TreeView::applyValue(const Widget& record, QWidget* widget)
{
    switch (record.kind()) {
    case WidgetKind::OptionButton:
        static_cast<ChoiceBox*>(widget)->setChecked(record.value());
        // Which option of the group Tab stops at follows the selection.
        for (const Widget* option : record.optionGroup()) {
            // Options of the group whose widgets are not made yet give null and are skipped.
            if (auto* box = static_cast<ChoiceBox*>(m_widgets.value(option)))
                box->setTabStop(option->isTabStop());
        }
        break;
    case WidgetKind::CheckBox:
        static_cast<ChoiceBox*>(widget)->setChecked(record.value());
        break;
    case WidgetKind::ScrollBar: {
        auto* bar = static_cast<QScrollBar*>(widget);
        // A range given with Min above Max runs backwards: Min stays at the top or left end.
        const bool backwards = record.min() > record.max();
        bar->setRange(std::min(record.min(), record.max()), std::max(record.min(), record.max()));
        bar->setInvertedAppearance(backwards);
        bar->setInvertedControls(backwards);
        bar->setSingleStep(record.smallChange());
        bar->setPageStep(record.largeChange());
        // The value is set after the range, so it is not clamped to the old range.
        bar->setValue(record.scrollValue());
        break;
    }
    default:
        break;
    }
}

void TreeView::applyColors(const Widget& record, QWidget* widget)
{
    // Every role is set on the widget itself, so that a frame's colours do not run into the
    // widgets inside it. Disabled widgets keep the palette's disabled look.
    const QPalette standard = QApplication::palette(widget);
    QPalette palette = standard;
    const auto setRole = [&](QPalette::ColorRole role, Rgb rgb) {
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            // The designed colour reaches the Active and Inactive groups only. The default colour
            // marker and the Disabled group take the standard palette's colour for the same role.
            if (rgb == kDefaultColor || group == QPalette::Disabled)
                palette.setColor(group, role, standard.color(group, role));
            else if (rgb == kHighlightedTextColor)
                palette.setColor(group, role, standard.color(group, QPalette::HighlightedText));
            else
                palette.setColor(group, role, toQColor(rgb));
        }
    };
    // A designed text colour that would hardly show on the user's background gives way to the
    // palette's own text colour.
    const Rgb fore = readableForeColor(record, standard);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        setRole(role, fore);
    // Base is the role that text boxes paint their field with, so a designed back colour reaches
    // it too.
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base})
        setRole(role, record.backColor());
    widget->setPalette(palette);
    const bool opaque = record.kind() == WidgetKind::Frame || record.kind() == WidgetKind::Toolbar ||
                        record.kind() == WidgetKind::PictureBox;
    // Frames, toolbars and picture boxes always paint their background. Other widgets paint it
    // only when a back colour is designed, and otherwise show their container through.
    widget->setAutoFillBackground(opaque || record.backColor() != kDefaultColor);
}

void TreeView::applyAccessible(const Widget& record, QWidget* widget)
{
    const AccessibleInfo& info = record.accessible();
    QWidget* heard = widget;
    if (auto* frame = qobject_cast<FrameBox*>(widget)) {
        // Frames and labels carry a heading level; a label can also be marked as a value.
        frame->setHeadingLevel(info.headingLevel);
    } else if (auto* label = qobject_cast<TextLabel*>(widget)) {
        label->setHeadingLevel(info.headingLevel);
        label->setValue(info.isValue);
    } else if (auto* box = qobject_cast<ChoiceBox*>(widget)) {
        // An option or a check box is heard through its button.
        heard = box->button();
    }
    // The name and description go on the widget the tool reads: the button for an option or check
    // box, and the widget itself otherwise.
    heard->setAccessibleName(info.name);
    heard->setAccessibleDescription(info.description);
}

void TreeView::applyStacking()
{
    // Each raise puts a widget above its siblings, so the last record in each list ends up in
    // front.
    raiseInOrder(m_tree.topLevel());
    for (const Widget* record : std::as_const(m_tree).all())
        raiseInOrder(record->children());
}

void TreeView::raiseInOrder(std::span<const Widget* const> children)
{
    ApplyGuard guard(m_applying);
    for (const Widget* child : children) {
        if (QWidget* widget = m_widgets.value(child))
            widget->raise();
    }
}

void TreeView::showFrontPage()
{
    ApplyGuard guard(m_applying);
    const Widget* front = nullptr;
    for (const Widget* record : m_tree.topLevel()) {
        if (record->isPage() && record->isVisible())
            front = record;
    }
    if (front)
        makePage(*front);
    for (const Widget* record : m_tree.topLevel()) {
        if (QWidget* widget = m_widgets.value(record); widget && record->isPage())
            widget->setVisible(record == front);
    }
}

void TreeView::resync(Widget& record)
{
    ApplyGuard guard(m_applying);
    // After the user acts, the widget's value is put back to what the tree now holds. A click on
    // an option stays checked because the tree selected it. The guard stops the resulting signals
    // from reaching the tree again.
    if (QWidget* widget = m_widgets.value(&record))
        applyValue(record, widget);
}

void TreeView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A whole number of pixels converts to twips exactly; the form is told to lay out only after
    // the tree has the new size.
    m_tree.setClientSize(width() * kTwipsPerPixel, height() * kTwipsPerPixel);
    m_form.Form_Resize();
}

void TreeView::wheelEvent(QWheelEvent* event)
{
    // Wheel turns anywhere over the view scroll the vertical bar through TreeInput's notch count.
    m_input->wheelScroll(event);
}

bool TreeView::scrollKey(QKeyEvent* event)
{
    const std::optional<PageKey> key = toPageKey(*event);
    // False when the key is not a page key or the form does not take it; the key then gets
    // ordinary handling.
    if (!key || !m_form.Form_KeyDown(*key))
        return false;
    event->accept();
    return true;
}

void TreeView::keyPressEvent(QKeyEvent* event)
{
    if (scrollKey(event)) {
        event->accept();
        return;
    }
    if (!event->text().isEmpty())
        m_form.Form_KeyPress(event->text().front().unicode());
    QWidget::keyPressEvent(event);
}

} // namespace brevant
