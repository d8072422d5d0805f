#include "view/DesktopStart.h"

#include "view/QtServices.h"
#include "view/WindowView.h"
#include "window/frmSteamOp.h"

namespace brevant {

std::unique_ptr<WindowView> showAssessmentWindow(QtServices& services, frmSteamOp& form)
{
    // The user reads the splash for a while: the window is made meanwhile, and the key or the
    // click that closes the splash only has it shown. Closed at once, what is left is made then,
    // and the window is not painted ahead.
    std::unique_ptr<WindowView> view;
    services.whileNextModalWaits({
        [&form] { form.assemble(); },
        [&form, &view] { view = std::make_unique<WindowView>(form); },
        [&view] { view->prepareToShow(); },
    });
    form.Form_Load();
    if (!view)
        view = std::make_unique<WindowView>(form);
    services.setParentWidget(view.get());
    view->show();
    return view;
}

} // namespace brevant
