#pragma once

#include "widgets/Form.h"
#include "widgets/WidgetEvents.h"
#include "widgets/WidgetTree.h"

namespace brevant {

// The splash window: the banner with the program's name, version and publisher, shown modally
// before the assessment window loads. A click anywhere on it, or a key that types a character,
// closes it. It holds no state and returns nothing.
class frmSplash : public Form, public WidgetEvents {
public:
    frmSplash();
    ~frmSplash() override;
    frmSplash(const frmSplash&) = delete;
    frmSplash& operator=(const frmSplash&) = delete;

    WidgetTree& tree() override { return m_tree; }
    const WidgetTree& tree() const override { return m_tree; }

    // Writes the program's version into lblVersion and colours the area around the banner.
    void Form_Load() override;
    // Any character closes the window; which one does not matter.
    void Form_KeyPress(char16_t character) override;
    void Picture1_Click();

    // A click on the picture box or on a label on it: both close the window.
    void clicked(Widget& widget) override;

private:
    WidgetTree m_tree;
};

} // namespace brevant
