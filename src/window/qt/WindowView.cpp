/*
 * Builds a Qt main window that mirrors the WidgetTree owned by frmSteamOp. The constructor walks
 * every record once, making a QMenu or QAction for menu records and a QWidget for the rest, then
 * registers itself as the tree's observer. Each later change of the tree comes in through
 * widgetChanged, and apply routes it to a helper for that property. Every apply path holds an
 * ApplyGuard, so the Qt signals it sets off are not taken as input. User input goes the other way:
 * lambdas from connectInput and the event filter call the record's own methods, and resync then
 * puts the widget back to what the tree decided.
 */
#include "window/qt/WindowView.h"

#include "window/frmSteamOp.h"
#include "window/qt/ViewWidgets.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>

namespace brevant {

namespace {

// Marks the view as applying the tree's changes for as long as it lives.
class ApplyGuard {
public:
    // Guards nest as a count, so an inner guard ending does not clear the flag while an outer
    // apply is still running.
    explicit ApplyGuard(int& depth) : m_depth(depth) { ++m_depth; }
    ~ApplyGuard() { --m_depth; }
    ApplyGuard(const ApplyGuard&) = delete;
    ApplyGuard& operator=(const ApplyGuard&) = delete;

private:
    // Refers to the view's m_applying, so a guard must end before the view does.
    int& m_depth;
};

// The window's client area; its preferred size is the tree's client size.
class ClientArea : public QWidget {
public:
    // The tree is held by reference and must outlive this widget.
    ClientArea(const WidgetTree& tree, QWidget* parent) : QWidget(parent), m_tree(tree) {}
    QSize sizeHint() const override;

private:
    const WidgetTree& m_tree;
};

int toPixels(int twips)
{
    return static_cast<int>(std::lround(twips / static_cast<double>(WindowView::kTwipsPerPixel)));
}

QSize ClientArea::sizeHint() const
{
    // The constructor's resize(sizeHint()) depends on this hint to open the window at the tree's
    // client size.
    return {toPixels(m_tree.clientWidth()), toPixels(m_tree.clientHeight())};
}

// A record's box in pixels. The edges are rounded, not the size, so that boxes that meet in
// twips meet on screen too.
QRect pixelRect(const Widget& record)
{
    const int left = toPixels(record.left());
    const int top = toPixels(record.top());
    const int right = toPixels(record.left() + record.width());
    const int bottom = toPixels(record.top() + record.height());
    // Example: box A has left 7 and width 7 twips, and box B starts at 14. A covers pixel 0 up to
    // 1 and B starts at 1, so they still meet. If the size were rounded instead, A would get width
    // 0 and leave a gap. std::max keeps a negative extent from giving a negative size.
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

QFont toQFont(const FontSpec& spec)
{
    // An empty face falls back to the application font, and a point size of zero or less keeps
    // that font's size.
    QFont font = spec.face.isEmpty() ? QApplication::font() : QFont(spec.face);
    if (spec.pointSize > 0)
        font.setPointSizeF(spec.pointSize);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    return font;
}

QColor toQColor(Rgb rgb)
{
    // Rgb is read as 0xRRGGBB, with red in bits 16–23, green in 8–15 and blue in 0–7: 0x336699
    // gives (0x33, 0x66, 0x99).
    return QColor::fromRgb(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                           static_cast<int>(rgb & 0xFF));
}

Qt::Alignment toQtAlignment(Alignment alignment)
{
    // Left breaks out to the shared return, which also covers any value that is not one of the
    // listed enumerators.
    switch (alignment) {
    case Alignment::Center:
        return Qt::AlignHCenter;
    case Alignment::Right:
        return Qt::AlignRight;
    case Alignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

// A wizard page: the current one is the page frontmost in the window.
bool isPage(const Widget& record)
{
    // Only a top-level Frame of this family counts, so a nested frame of the same family stays an
    // ordinary frame.
    return record.kind() == WidgetKind::Frame && !record.container() && record.family() == u"fraWizard";
}

bool isSeparatorItem(const Widget& item)
{
    // A caption of exactly "-" turns a menu item into a separator, and applyToAction then clears
    // its text.
    return item.caption() == u"-";
}

// The platform's usual keys for the File menu's commands.
QKeySequence standardShortcut(const QString& family)
{
    // Matched on the family, not the name, so every item of these families gets the key. Any other
    // family gets an empty sequence, which leaves the action with no shortcut.
    if (family == u"mnOpen")
        return QKeySequence::Open;
    if (family == u"mnSave")
        return QKeySequence::Save;
    if (family == u"mnSaveAs")
        return QKeySequence::SaveAs;
    if (family == u"mnPrint")
        return QKeySequence::Print;
    return {};
}

// What a new widget takes over from its record.
constexpr std::array kAllProperties = {
    WidgetProperty::Caption, WidgetProperty::Font,  WidgetProperty::Colors, WidgetProperty::Geometry,
    WidgetProperty::Enabled, WidgetProperty::Value, WidgetProperty::Visible};

} // namespace

// Order matters here. createWidget looks up the container's widget, so a child is built only if
// its container came earlier in all().
WindowView::WindowView(frmSteamOp& form, QWidget* parent)
    : QMainWindow(parent), m_form(form), m_tree(form.tree()), m_client(new ClientArea(form.tree(), this))
{
    // Called before any font is applied, so the fonts set during creation already resolve through
    // the substitution.
    installFontSubstitutions();
    setCentralWidget(m_client);
    // The filter picks up the client area's resizes and wheel events, as handled in eventFilter.
    m_client->installEventFilter(this);

    for (const auto& record : m_tree.all()) {
        if (record->kind() == WidgetKind::Menu || record->kind() == WidgetKind::MenuItem)
            createMenuRecord(*record);
        else
            createWidget(*record);
    }
    // Runs once every widget exists. Pages skipped Visible in createWidget, so showFrontPage then
    // decides which single page shows.
    applyStacking();
    showFrontPage();
    // Done after the loop because menus may be created after a button in all()'s order.
    // applyCaption's earlier call could not yet see those menus.
    for (const auto& [record, widget] : m_widgets.asKeyValueRange()) {
        if (record->kind() == WidgetKind::ToolbarButton)
            settleButtonShortcut(static_cast<QToolButton*>(widget));
    }

    setWindowTitle(m_tree.caption());
    // The view becomes an observer only after every record has been built and applied directly.
    m_tree.addObserver(this);
    resize(sizeHint());
}

WindowView::~WindowView()
{
    // Removing the observer first means that no tree change reaches a view that is being torn
    // down.
    m_tree.removeObserver(this);
    // The child widgets outlive this part of the object; nothing they do from here on is input.
    for (QWidget* widget : std::as_const(m_widgets))
        widget->disconnect(this);
    for (QAction* action : std::as_const(m_actions))
        action->disconnect(this);
    // Event filters are removed for the same reason as the disconnects. The const_cast is needed
    // only because the hash keys are const.
    for (auto it = m_records.cbegin(); it != m_records.cend(); ++it)
        const_cast<QObject*>(it.key())->removeEventFilter(this);
    m_client->removeEventFilter(this);
    // Once this is empty, eventFilter's lookup finds no record for any event that still arrives.
    m_records.clear();
}

void WindowView::installFontSubstitutions()
{
    // QFont::insertSubstitution is process-wide, so the mapping affects every font the application
    // resolves afterwards.
    const QString installed = QStringLiteral("Liberation Sans");
    for (const char* designed : {"MS Sans Serif", "Microsoft Sans Serif"})
        QFont::insertSubstitution(QString::fromLatin1(designed), installed);
}

QWidget* WindowView::widgetFor(const Widget& widget) const
{
    // Returns null for records that have no QWidget: menus, menu items, and records that
    // createWidget skipped.
    return m_widgets.value(&widget);
}

QAction* WindowView::actionFor(const Widget& widget) const
{
    return m_actions.value(&widget);
}

void WindowView::createMenuRecord(Widget& record)
{
    // A top-level menu has no container, and the lookup then returns null, so the menu goes on the
    // menu bar. An item whose container is not a menu is dropped at the next check.
    QMenu* parentMenu = m_menus.value(record.container());
    if (record.kind() == WidgetKind::Menu) {
        QMenu* menu =
            parentMenu ? parentMenu->addMenu(record.caption()) : menuBar()->addMenu(record.caption());
        menu->setObjectName(record.name());
        m_menus.insert(&record, menu);
    } else {
        if (!parentMenu)
            return;
        QAction* action = parentMenu->addAction(record.caption());
        action->setObjectName(record.name());
        action->setShortcut(standardShortcut(record.family()));
        m_actions.insert(&record, action);
        Widget* item = &record;
        // The record pointer is captured, so the record must outlive the action.
        connect(action, &QAction::triggered, this, [item] { item->choose(); });
    }
    // Every property is passed on, but action and menu records only react to Caption, Visible and
    // Enabled.
    for (WidgetProperty property : kAllProperties)
        apply(record, property);
}

void WindowView::createWidget(Widget& record)
{
    // Top-level records go on the client area. A record whose container has no widget is skipped
    // with no widget of its own.
    QWidget* parent = record.container() ? m_widgets.value(record.container()) : m_client;
    if (!parent)
        return;
    QWidget* widget = nullptr;
    switch (record.kind()) {
    case WidgetKind::Frame:
        widget = new FrameBox(parent);
        break;
    case WidgetKind::Label: {
        auto* label = new QLabel(parent);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        // Labels wrap and sit at the top, so that text over several lines starts at the box's top
        // edge.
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
            widget = new QPlainTextEdit(parent);
        } else {
            auto* edit = new QLineEdit(parent);
            edit->setAlignment(toQtAlignment(record.alignment()) | Qt::AlignVCenter);
            widget = edit;
        }
        break;
    case WidgetKind::PictureBox: {
        auto* picture = new QFrame(parent);
        picture->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        widget = picture;
        break;
    }
    case WidgetKind::ScrollBar:
        // A family starting with 'V' makes a vertical bar; any other family makes a horizontal
        // one.
        widget = new QScrollBar(record.family().startsWith(u'V') ? Qt::Vertical : Qt::Horizontal, parent);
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
    // Menu records are built by createMenuRecord. Returning here keeps the null widget from being
    // used below.
    case WidgetKind::Menu:
    case WidgetKind::MenuItem:
        return;
    }
    widget->setObjectName(record.name());
    m_widgets.insert(&record, widget);
    for (WidgetProperty property : kAllProperties) {
        // Pages skip Visible here because which page shows is decided across all pages by
        // showFrontPage.
        if (property != WidgetProperty::Visible || !isPage(record))
            apply(record, property);
    }
    // Connected after the first apply, so the signals of the widget's own setup reach no handler.
    connectInput(record, widget);
}

void WindowView::connectInput(Widget& record, QWidget* widget)
{
    Widget* source = &record;
    switch (record.kind()) {
    case WidgetKind::OptionButton:
    case WidgetKind::CheckBox:
        connect(static_cast<ChoiceBox*>(widget), &ChoiceBox::clicked, this, [this, source](bool checked) {
            if (m_applying)
                return;
            // A click on an option always selects it; a check box takes the state clicked to.
            source->setValue(source->kind() == WidgetKind::OptionButton || checked);
            // The tree may refuse the change (an option cannot be unchecked), so the box is set
            // back to the record's value.
            resync(*source);
        });
        break;
    case WidgetKind::TextBox:
        // QLineEdit::textEdited fires only for the user's edits. QPlainTextEdit has only
        // textChanged, which also fires on setPlainText, so there m_applying alone keeps applied
        // text from being sent back.
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            connect(edit, &QLineEdit::textEdited, this, [this, source](const QString& text) {
                if (!m_applying)
                    source->setText(text);
            });
        } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
            connect(edit, &QPlainTextEdit::textChanged, this, [this, source, edit] {
                if (!m_applying)
                    source->setText(edit->toPlainText());
            });
        }
        // The filter sends FocusOut to record->leave(); see eventFilter.
        widget->installEventFilter(this);
        m_records.insert(widget, source);
        break;
    case WidgetKind::ScrollBar: {
        auto* bar = static_cast<QScrollBar*>(widget);
        connect(bar, &QScrollBar::sliderMoved, this, [this, source](int value) {
            if (m_applying)
                return;
            source->drag(static_cast<std::int16_t>(value));
            resync(*source);
        });
        connect(bar, &QScrollBar::valueChanged, this, [this, source, bar](int value) {
            // While the thumb is held, sliderMoved has told the tree already.
            if (m_applying || bar->isSliderDown())
                return;
            source->setScrollValue(static_cast<std::int16_t>(value));
            resync(*source);
        });
        if (bar->orientation() == Qt::Vertical) {
            // The wheel moves the page by the bar's small step, over the bar as over the page.
            bar->installEventFilter(this);
            m_records.insert(bar, source);
        }
        break;
    }
    case WidgetKind::ToolbarButton:
        // A toolbar click goes to the record's click(), with no resync because a button holds no
        // value.
        connect(static_cast<QToolButton*>(widget), &QToolButton::clicked, this, [this, source] {
            if (!m_applying)
                source->click();
        });
        break;
    default:
        break;
    }
}

void WindowView::widgetChanged(Widget& widget, WidgetProperty property)
{
    // The tree's observer callback for a single record's property.
    apply(widget, property);
}

void WindowView::windowCaptionChanged(const QString& caption)
{
    setWindowTitle(caption);
}

void WindowView::apply(Widget& record, WidgetProperty property)
{
    ApplyGuard guard(m_applying);
    // Action and menu records are checked first because they have no entry in m_widgets.
    if (QAction* action = m_actions.value(&record)) {
        applyToAction(record, action, property);
        return;
    }
    if (QMenu* menu = m_menus.value(&record)) {
        if (property == WidgetProperty::Caption)
            menu->setTitle(record.caption());
        else if (property == WidgetProperty::Visible)
            menu->menuAction()->setVisible(record.isVisible());
        else if (property == WidgetProperty::Enabled)
            menu->menuAction()->setEnabled(record.isEnabled());
        return;
    }
    QWidget* widget = m_widgets.value(&record);
    if (!widget)
        return;
    switch (property) {
    case WidgetProperty::Caption:
        applyCaption(record, widget);
        break;
    case WidgetProperty::Geometry:
        applyGeometry(record, widget);
        break;
    case WidgetProperty::Visible:
        // A page's own flag is not set directly: showFrontPage reconsiders all pages together.
        if (isPage(record))
            showFrontPage();
        else
            widget->setVisible(record.isVisible());
        break;
    case WidgetProperty::Enabled:
        widget->setEnabled(record.isEnabled());
        break;
    case WidgetProperty::Value:
    // applyValue sets the range, both steps and the value together, so either property refreshes
    // the whole bar.
    case WidgetProperty::ScrollRange:
        applyValue(record, widget);
        break;
    case WidgetProperty::Font:
        widget->setFont(toQFont(record.font()));
        break;
    case WidgetProperty::Colors:
        applyColors(record, widget);
        break;
    case WidgetProperty::ZOrder:
        widget->raise();
        // Raising a page can change which page is frontmost, so the page choice is made again.
        if (isPage(record))
            showFrontPage();
        break;
    // Tag has no form on screen.
    case WidgetProperty::Tag:
        break;
    }
}

void WindowView::applyToAction(const Widget& record, QAction* action, WidgetProperty property)
{
    switch (property) {
    case WidgetProperty::Caption:
        action->setSeparator(isSeparatorItem(record));
        action->setText(isSeparatorItem(record) ? QString() : record.caption());
        break;
    case WidgetProperty::Visible:
        action->setVisible(record.isVisible());
        break;
    case WidgetProperty::Enabled:
        action->setEnabled(record.isEnabled());
        break;
    default:
        break;
    }
}

void WindowView::applyCaption(const Widget& record, QWidget* widget)
{
    const QString& caption = record.caption();
    switch (record.kind()) {
    case WidgetKind::Frame:
        static_cast<FrameBox*>(widget)->setCaption(caption);
        break;
    case WidgetKind::Label:
        static_cast<QLabel*>(widget)->setText(caption);
        break;
    case WidgetKind::OptionButton:
    case WidgetKind::CheckBox:
        static_cast<ChoiceBox*>(widget)->setCaption(caption);
        break;
    case WidgetKind::TextBox:
        // Only a text that differs is put back, so that typing keeps its cursor.
        if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && edit->text() != caption)
            edit->setText(caption);
        else if (auto* area = qobject_cast<QPlainTextEdit*>(widget); area && area->toPlainText() != caption)
            area->setPlainText(caption);
        break;
    case WidgetKind::ToolbarButton:
        static_cast<QToolButton*>(widget)->setText(caption);
        // setText gives the button a new mnemonic shortcut, so a clash with a menu title is
        // checked again.
        settleButtonShortcut(static_cast<QToolButton*>(widget));
        break;
    default:
        break;
    }
}

void WindowView::settleButtonShortcut(QToolButton* button)
{
    // A toolbar button's access key gives way to a menu title with the same key.
    const QKeySequence key = QKeySequence::mnemonic(button->text());
    if (key.isEmpty())
        return;
    for (QMenu* menu : std::as_const(m_menus)) {
        if (QKeySequence::mnemonic(menu->title()) == key) {
            button->setShortcut(QKeySequence());
            return;
        }
    }
}

void WindowView::applyGeometry(const Widget& record, QWidget* widget)
{
    QRect rect = pixelRect(record);
    // The window's toolbar spans the client area, however wide the window is made.
    if (record.kind() == WidgetKind::Toolbar && !record.container())
        rect.setWidth(std::max(rect.width(), m_client->width()));
    widget->setGeometry(rect);
}

void WindowView::applyValue(const Widget& record, QWidget* widget)
{
    switch (record.kind()) {
    case WidgetKind::OptionButton:
    case WidgetKind::CheckBox:
        static_cast<ChoiceBox*>(widget)->setChecked(record.value());
        break;
    case WidgetKind::ScrollBar: {
        auto* bar = static_cast<QScrollBar*>(widget);
        // A range given with Min above Max runs backwards: Min stays at the top or left end.
        const bool backwards = record.min() > record.max();
        // Example: Min 100 and Max 0 give the range 0..100, drawn inverted, so a value of 100 sits
        // at the top.
        bar->setRange(std::min(record.min(), record.max()), std::max(record.min(), record.max()));
        bar->setInvertedAppearance(backwards);
        bar->setInvertedControls(backwards);
        bar->setSingleStep(record.smallChange());
        bar->setPageStep(record.largeChange());
        // The value is set after the range so it is not clamped to the old range.
        bar->setValue(record.scrollValue());
        break;
    }
    default:
        break;
    }
}

void WindowView::applyColors(const Widget& record, QWidget* widget)
{
    // Every role is set on the widget itself, so that a frame's colours do not run into the
    // widgets inside it. Disabled widgets keep the palette's disabled look.
    const QPalette standard = QApplication::palette(widget);
    QPalette palette = standard;
    const auto setRole = [&](QPalette::ColorRole role, Rgb rgb) {
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            // Active and Inactive take the record's colour unless it is kDefaultColor. Disabled
            // always keeps the standard colour.
            const bool own = rgb != kDefaultColor && group != QPalette::Disabled;
            palette.setColor(group, role, own ? toQColor(rgb) : standard.color(group, role));
        }
    };
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        setRole(role, record.foreColor());
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base})
        setRole(role, record.backColor());
    widget->setPalette(palette);
    const bool opaque = record.kind() == WidgetKind::Frame || record.kind() == WidgetKind::Toolbar;
    // Frames and toolbars always fill their background. Other widgets fill theirs only when they
    // have their own back colour.
    widget->setAutoFillBackground(opaque || record.backColor() != kDefaultColor);
}

void WindowView::applyStacking()
{
    ApplyGuard guard(m_applying);
    // Raising in list order leaves the last child frontmost. Top-level records come first, then
    // each record's children.
    const auto raiseAll = [this](const std::vector<Widget*>& children) {
        for (const Widget* child : children) {
            if (QWidget* widget = m_widgets.value(child))
                widget->raise();
        }
    };
    raiseAll(m_tree.topLevel());
    for (const auto& record : m_tree.all())
        raiseAll(record->children());
}

void WindowView::showFrontPage()
{
    ApplyGuard guard(m_applying);
    const Widget* front = nullptr;
    // The last visible page in topLevel's order wins. Every other page is hidden, and if no page
    // is visible, all pages are hidden.
    for (const Widget* record : m_tree.topLevel()) {
        if (isPage(*record) && record->isVisible())
            front = record;
    }
    for (const Widget* record : m_tree.topLevel()) {
        if (QWidget* widget = m_widgets.value(record); widget && isPage(*record))
            widget->setVisible(record == front);
    }
}

void WindowView::resync(Widget& record)
{
    ApplyGuard guard(m_applying);
    // Only the value is put back, since that is all the forwarded input can change.
    if (QWidget* widget = m_widgets.value(&record))
        applyValue(record, widget);
}

void WindowView::clientResized()
{
    {
        // The guard's scope ends before the tree and the form are told, so m_applying is back to
        // its outer value while Form_Resize runs.
        ApplyGuard guard(m_applying);
        for (const Widget* record : m_tree.topLevel()) {
            if (record->kind() == WidgetKind::Toolbar)
                applyGeometry(*record, m_widgets.value(record));
        }
    }
    // Pixels become twips: a client 600 pixels wide gives 9000 twips.
    m_tree.setClientSize(m_client->width() * kTwipsPerPixel, m_client->height() * kTwipsPerPixel);
    m_form.Form_Resize();
}

void WindowView::scrollVertically(int delta)
{
    // Acts only on the record named VScroll1. If that record is missing or hidden, or the delta is
    // zero, nothing happens.
    Widget* bar = m_tree.find(QStringLiteral("VScroll1"));
    if (!bar || !bar->isVisible() || delta == 0)
        return;
    const int low = std::min(bar->min(), bar->max());
    const int high = std::max(bar->min(), bar->max());
    // Clamped to the range whichever way it runs: with low 0, high 100, value 95 and delta +10,
    // the result is 100.
    bar->setScrollValue(static_cast<std::int16_t>(std::clamp(bar->scrollValue() + delta, low, high)));
}

void WindowView::wheelScroll(QWheelEvent* event)
{
    // Accepted even when there is no bar, so the wheel never reaches the window's parents.
    event->accept();
    m_wheelDelta += event->angleDelta().y();
    // Partial deltas add up, with 120 per notch: two events of 60 make one notch. Division
    // truncates toward zero, so -180 gives -1 notch and keeps -60.
    const int notches = m_wheelDelta / QWheelEvent::DefaultDeltasPerStep;
    m_wheelDelta -= notches * QWheelEvent::DefaultDeltasPerStep;
    if (const Widget* bar = m_tree.find(QStringLiteral("VScroll1")); bar && notches != 0)
        scrollVertically(-notches * bar->smallChange());
}

void WindowView::closeEvent(QCloseEvent* event)
{
    bool cancel = false;
    // Form_Unload may set cancel, which keeps the window open.
    m_form.Form_Unload(cancel);
    if (cancel)
        event->ignore();
    else
        event->accept();
}

void WindowView::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Only plain PageUp and PageDown with a visible bar are taken. Anything else goes to the base
    // handler.
    if ((key == Qt::Key_PageDown || key == Qt::Key_PageUp) && event->modifiers() == Qt::NoModifier) {
        if (const Widget* bar = m_tree.find(QStringLiteral("VScroll1")); bar && bar->isVisible()) {
            scrollVertically(key == Qt::Key_PageDown ? bar->largeChange() : -bar->largeChange());
            event->accept();
            return;
        }
    }
    QMainWindow::keyPressEvent(event);
}

bool WindowView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_client) {
        if (event->type() == QEvent::Resize) {
            clientResized();
        } else if (event->type() == QEvent::Wheel) {
            wheelScroll(static_cast<QWheelEvent*>(event));
            // Returning true consumes the wheel event after it has scrolled.
            return true;
        }
        return QMainWindow::eventFilter(watched, event);
    }
    // m_records holds text boxes and vertical scroll bars. Anything else goes to the base handler.
    Widget* record = m_records.value(watched);
    if (!record)
        return QMainWindow::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut && record->kind() == WidgetKind::TextBox) {
        // A menu that opens or another window that becomes active takes the focus only for a
        // while; the box is left when the focus moves to another widget of this window.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            record->leave();
    } else if (event->type() == QEvent::Wheel && record->kind() == WidgetKind::ScrollBar) {
        wheelScroll(static_cast<QWheelEvent*>(event));
        // The wheel over the bar is consumed, so QScrollBar's own wheel handling does not move the
        // bar a second time.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace brevant
