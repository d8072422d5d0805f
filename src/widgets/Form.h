#pragma once

namespace brevant {

class WidgetTree;
enum class PageKey;

// A window as a view shows it: a tree of widgets and the window's own events. The widget
// events go to the tree's WidgetEvents; these are the events of the window itself.
class Form {
public:
    virtual ~Form() = default;

    virtual WidgetTree& tree() = 0;
    virtual const WidgetTree& tree() const = 0;

    // Runs once, before the window is first shown.
    virtual void Form_Load() = 0;
    // Makes ahead what Form_Load would make after its own first steps (a splash it waits on),
    // so that Form_Load then finds it done. Nothing by default.
    virtual void assemble() {}
    // The client area changed size; the view has set the tree's client size first. Also
    // runs when the window is first shown.
    virtual void Form_Resize() {}
    // The window is about to close; setting cancel keeps it open.
    virtual void Form_Unload(bool& cancel) { (void)cancel; }
    // A key press that produces a character, seen by the window before its widgets.
    virtual void Form_KeyPress(char16_t character) { (void)character; }
    // A key that moves the page, which the widget with the focus had no use for. True when the
    // window used it.
    virtual bool Form_KeyDown(PageKey key)
    {
        (void)key;
        return false;
    }
};

} // namespace brevant
