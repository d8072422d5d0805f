#include "view/DesktopStart.h"

#include "view/QtServices.h"
#include "view/WindowView.h"
#include "window/frmSteamOp.h"

namespace brevant {

std::unique_ptr<WindowView> showAssessmentWindow(QtServices& services, frmSteamOp& form)
{
    form.Form_Load();
    auto view = std::make_unique<WindowView>(form);
    services.setParentWidget(view.get());
    view->show();
    return view;
}

} // namespace brevant
