#pragma once

#include "content/WidgetDef.h"

#include <span>

namespace brevant::content {

// The parts of the questionnaire table, one per window area, in creation order.
std::span<const WidgetDef> windowWidgets();    // toolbar, scroll bars, menus
std::span<const WidgetDef> introductionPage(); // fraWizard(0)
std::span<const WidgetDef> basicDataPage();    // fraWizard(1)
std::span<const WidgetDef> profilingPage();    // fraWizard(2)
std::span<const WidgetDef> operatingPage();    // fraWizard(3)
std::span<const WidgetDef> boilerPlantPage();  // fraWizard(4)
std::span<const WidgetDef> distributionPage(); // fraWizard(5)
std::span<const WidgetDef> summaryPage();      // fraWizard(6)
std::span<const WidgetDef> nextStepsPage();    // fraWizard(7)

} // namespace brevant::content
