#pragma once

namespace brevant {

// Tells Qt's accessibility how to present the view's own widgets to a screen reader: a frame
// as a group named by its caption (with the caption as a heading where it heads a page or a
// topic), a label as text, a heading or a changing figure, and the button of an option or a
// check box as a radio button or check box named by the caption beside it. Safe to call more
// than once; the first call installs.
void installAccessibleWidgets();

} // namespace brevant
