#pragma once

#include <memory>

namespace brevant {

class QtServices;
class WindowView;
class frmSteamOp;

// The desktop program's start: the splash, then the assessment window on screen. Returns the
// window shown, the parent of the program's dialogs from then on.
std::unique_ptr<WindowView> showAssessmentWindow(QtServices& services, frmSteamOp& form);

} // namespace brevant
