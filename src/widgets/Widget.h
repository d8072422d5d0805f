#pragma once

#include <QString>

#include <cstdint>
#include <span>
#include <vector>

namespace brevant {

class WidgetTree;

enum class WidgetKind {
    Frame,
    Label,
    OptionButton,
    CheckBox,
    TextBox,
    PictureBox,
    ScrollBar,
    Toolbar,
    ToolbarButton,
    Menu,
    MenuItem,
};

enum class Alignment { Left, Center, Right };

// Which way a scroll bar runs.
enum class Orientation { Horizontal, Vertical };

// The platform's usual keys for a menu command.
enum class StandardShortcut { None, New, Open, Save, SaveAs, Print, Quit, Help };

// The steps of a scroll bar: SmallChange (an arrow, a wheel notch) and LargeChange (a page).
enum class ScrollStep { Small, Large };

// How a widget came by the keyboard focus: the keyboard (Tab, an arrow, an access key), a
// click of the pointer, or the program.
enum class FocusCause { Keyboard, Pointer, Program };

// The keys that move the page when the widget with the focus has no use for them.
enum class PageKey { PageUp, PageDown, Home, End };

// A colour as 0xRRGGBB; kDefaultColor leaves the look to the view's palette. A value with 0x80 in
// its high byte names a colour of the user's palette instead of fixed red, green and blue.
using Rgb = std::uint32_t;
inline constexpr Rgb kDefaultColor = 0xFF000000u;
inline constexpr Rgb kHighlightedTextColor = 0x8000000Eu; // the text of a selected item

struct FontSpec {
    QString face;
    double pointSize = 8.25;
    bool bold = false;
    bool italic = false;

    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// What assistive technology (a screen reader) is told about a widget beyond its kind and caption.
struct AccessibleInfo {
    // What the widget is called; empty: its caption.
    QString name{};
    // What more there is to know about it, read after the name.
    QString description{};
    // A label that heads what follows it, or a frame whose caption does, at this level (1 for a
    // page); 0 for neither.
    int headingLevel = 0;
    // The caption is a figure that changes as the user answers (a score): a change is announced.
    bool isValue = false;

    friend bool operator==(const AccessibleInfo&, const AccessibleInfo&) = default;
};

// What changed on a widget, so that a view can mirror just that.
enum class WidgetProperty {
    Caption,
    Tag,
    Geometry,
    Visible,
    Enabled,
    Value,
    Font,
    Colors,
    Picture,
    ZOrder,
    ScrollRange,
    Accessible,
};

// One widget of the window: a plain record of the questionnaire's widget tree.
// Positions are in twips relative to the container. Setters notify the tree's
// observers, and setting a value raises the same event that a user's action would,
// synchronously, before the setter returns.
class Widget {
public:
    Widget(WidgetTree& tree, WidgetKind kind, QString family, int index);
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    WidgetKind kind() const { return m_kind; }
    const QString& family() const { return m_family; }
    int index() const { return m_index; }
    // "opAnswer(42)", or the family alone for a widget that is not in an array.
    QString name() const;

    const QString& tag() const { return m_tag; }
    void setTag(const QString& tag);

    // The frame (or menu, or toolbar) that directly holds this widget; null for the window.
    Widget* container() { return m_container; }
    const Widget* container() const { return m_container; }
    // Children in z-order, back to front; creation order until something is brought to the front.
    std::span<Widget* const> children() { return m_children; }
    std::span<const Widget* const> children() const { return m_children; }
    bool isAncestorOf(const Widget& other) const;
    // The widget on the window itself that holds this one (this one when it is on the window).
    const Widget& outermost() const;

    // A page of the window: a frame that the window shows one at a time, the current one in front.
    bool isPage() const { return m_page; }
    void setPage(bool page) { m_page = page; }
    // Scroll bars: which way the bar runs.
    Orientation orientation() const { return m_orientation; }
    void setOrientation(Orientation orientation) { m_orientation = orientation; }
    // Menu items: whether the item shows a mark while its Value is set. The marked items of one
    // menu are one group, of which one at most is marked.
    bool isCheckable() const { return m_checkable; }
    void setCheckable(bool checkable) { m_checkable = checkable; }
    // Menu items: the platform's usual keys for the command, if it has any.
    StandardShortcut shortcut() const { return m_shortcut; }
    void setShortcut(StandardShortcut shortcut) { m_shortcut = shortcut; }

    int left() const { return m_left; }
    int top() const { return m_top; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    void setLeft(int left);
    void setTop(int top);
    void setWidth(int width);
    void setHeight(int height);
    void setGeometry(int left, int top, int width, int height);

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // The caption of a frame, label, button or menu item; the text of a text box.
    const QString& caption() const { return m_caption; }
    void setCaption(const QString& caption);
    const QString& text() const { return m_caption; }
    void setText(const QString& text) { setCaption(text); }

    // Selected (option button) or ticked (check box).
    bool value() const { return m_value; }
    // Selecting an option clears the other options of its container and raises the
    // selection event for the selected one only; every change of a check box raises
    // its change event. Setting the current value again raises nothing.
    void setValue(bool value);

    // Option buttons: the options of this one's container, the group of which one is selected,
    // in reading order (top to bottom, then left to right).
    std::vector<Widget*> optionGroup() const;
    // Whether Tab stops at this widget. A group of options is one stop: its selected option, or
    // its first while none is selected.
    bool isTabStop() const;

    const FontSpec& font() const { return m_font; }
    void setFont(const FontSpec& font);
    void setBold(bool bold);

    Rgb foreColor() const { return m_foreColor; }
    Rgb backColor() const { return m_backColor; }
    void setColors(Rgb fore, Rgb back);

    // Picture boxes: the picture shown from the box's top-left corner, by a name a view can
    // load (":/images/banner.ppm"); the rest of the box shows its back colour.
    const QString& picture() const { return m_picture; }
    void setPicture(const QString& picture);

    Alignment alignment() const { return m_alignment; }
    void setAlignment(Alignment alignment) { m_alignment = alignment; }
    bool isMultiLine() const { return m_multiLine; }
    void setMultiLine(bool multiLine) { m_multiLine = multiLine; }

    void bringToFront();

    const AccessibleInfo& accessible() const { return m_accessible; }
    void setAccessible(const AccessibleInfo& info);

    // Scroll bars: 16-bit range and steps. A range change moves Value into Min..Max
    // (to the nearer end); a Value that actually changes raises the change event.
    std::int16_t min() const { return m_min; }
    std::int16_t max() const { return m_max; }
    std::int16_t scrollValue() const { return m_scrollValue; }
    std::int16_t smallChange() const { return m_smallChange; }
    std::int16_t largeChange() const { return m_largeChange; }
    void setMin(std::int16_t min);
    void setMax(std::int16_t max);
    void setScrollValue(std::int16_t value);
    void setSmallChange(std::int16_t step);
    void setLargeChange(std::int16_t step);
    // Moves a visible scroll bar by count of its steps (negative: towards Min's end), held
    // inside the range, as the wheel and the Page Up and Page Down keys do. A hidden bar
    // does not move. True when the bar is there to take the steps.
    bool scrollBy(ScrollStep step, int count);

    // Moves the keyboard focus here from code, with the events a user's move raises.
    void setFocus();

    // What a user does, as the view reports it: the same events that code raises.
    void focus(FocusCause cause);  // the widget takes the keyboard focus
    void leave();                  // the widget loses the focus; a text box raises its event
    void choose();                 // a menu item is chosen
    void click();                  // a toolbar button, a picture box or a label is clicked
    void drag(std::int16_t value); // a scroll bar's thumb is dragged
    // An arrow key on an option: the option step places on in its group (wrapping at the ends,
    // passing over disabled and hidden ones) takes the focus and is selected, with the same
    // selection event as a click. True when another option took them.
    bool selectAdjacentOption(int step);

private:
    friend class WidgetTree;
    void notify(WidgetProperty property);
    void clampScrollValue();
    // Moves the value into the range; true when it changed.
    bool moveScrollValue(std::int16_t value);

    WidgetTree& m_tree;
    WidgetKind m_kind;
    QString m_family;
    int m_index;
    QString m_tag;
    Widget* m_container = nullptr;
    std::vector<Widget*> m_children;
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_visible = true;
    bool m_enabled = true;
    QString m_caption;
    bool m_value = false;
    FontSpec m_font;
    Rgb m_foreColor = kDefaultColor;
    Rgb m_backColor = kDefaultColor;
    QString m_picture;
    Alignment m_alignment = Alignment::Left;
    bool m_multiLine = false;
    bool m_page = false;
    Orientation m_orientation = Orientation::Vertical;
    StandardShortcut m_shortcut = StandardShortcut::None;
    bool m_checkable = false;
    AccessibleInfo m_accessible;
    std::int16_t m_min = 0;
    std::int16_t m_max = 32767;
    std::int16_t m_scrollValue = 0;
    std::int16_t m_smallChange = 1;
    std::int16_t m_largeChange = 1;
};

} // namespace brevant
