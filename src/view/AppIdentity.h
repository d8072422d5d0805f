#pragma once

#include <QIcon>

namespace brevant {

// The program's icon at every size it is drawn in, from the same artwork as the splash banner.
QIcon applicationIcon();

// Tells the window system who the program is: its name and version, the desktop entry its
// windows belong to, and the icon that every window of it shows. Called once the application
// object exists.
void setApplicationIdentity();

} // namespace brevant
