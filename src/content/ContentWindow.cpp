// The window's own widgets: the toolbar with its two buttons, the two scroll bars and the menus.
#include "content/ContentPages.h"

namespace brevant::content {

namespace {

using enum WidgetKind;

// The window's records in creation order. Each container comes before what it holds (Toolbar1
// before its two buttons, each Menu before its items), because createWidgets finds a container by
// looking it up in the tree as it goes. The scroll bars frame the page area of the 11880 x 8310
// client: the vertical one runs from 420, under the toolbar, to the bottom (420 + 7890 = 8310) at
// 11880 - 252; the horizontal one lies along the bottom (8058 + 252 = 8310) and stops where the
// vertical one begins.
const WidgetDef kWindow[] = {
    {.kind = Toolbar, .family = "Toolbar1", .rect = {0, 0, 11880, 420}},
    {.kind = ToolbarButton,
     .family = "Button",
     .index = 1,
     .inFamily = "Toolbar1",
     .caption = "< &Back",
     .tag = "Back",
     .rect = {60, 30, 1200, 360}},
    {.kind = ToolbarButton,
     .family = "Button",
     .index = 2,
     .inFamily = "Toolbar1",
     .caption = "&Next >",
     .tag = "Next",
     .rect = {1290, 30, 1200, 360}},
    {.kind = ScrollBar,
     .family = "VScroll1",
     .rect = {11628, 420, 252, 7890},
     .orientation = Orientation::Vertical},
    {.kind = ScrollBar,
     .family = "HScroll1",
     .rect = {0, 8058, 11628, 252},
     .orientation = Orientation::Horizontal},

    {.kind = Menu, .family = "mnFile", .caption = "&File"},
    {.kind = MenuItem,
     .family = "mnOpen",
     .inFamily = "mnFile",
     .caption = "&Open",
     .shortcut = StandardShortcut::Open},
    {.kind = MenuItem,
     .family = "mnSave",
     .inFamily = "mnFile",
     .caption = "&Save",
     .shortcut = StandardShortcut::Save},
    {.kind = MenuItem,
     .family = "mnSaveAs",
     .inFamily = "mnFile",
     .caption = "Save &As",
     .shortcut = StandardShortcut::SaveAs},
    {.kind = MenuItem,
     .family = "mnPrint",
     .inFamily = "mnFile",
     .caption = "&Print",
     .shortcut = StandardShortcut::Print},
    {.kind = MenuItem, .family = "mnPrintPreview", .inFamily = "mnFile", .caption = "Print Pre&view..."},
    {.kind = MenuItem, .family = "mnExportPdf", .inFamily = "mnFile", .caption = "&Export as PDF..."},

    {.kind = Menu, .family = "mnNavigate", .caption = "&Navigate"},
    {.kind = MenuItem, .family = "mnNext", .inFamily = "mnNavigate", .caption = "&Next"},
    {.kind = MenuItem, .family = "mnBack", .inFamily = "mnNavigate", .caption = "&Back"},
    {.kind = MenuItem, .family = "mnSep2", .inFamily = "mnNavigate", .caption = "-"},
    {.kind = MenuItem,
     .family = "mnNav",
     .index = 0,
     .inFamily = "mnNavigate",
     .caption = "&1. Introduction"},
    {.kind = MenuItem,
     .family = "mnNav",
     .index = 1,
     .inFamily = "mnNavigate",
     .caption = "&2. Steam System Basic Data"},
    {.kind = MenuItem,
     .family = "mnNav",
     .index = 2,
     .inFamily = "mnNavigate",
     .caption = "&3. Steam System Profiling"},
    {.kind = MenuItem,
     .family = "mnNav",
     .index = 3,
     .inFamily = "mnNavigate",
     .caption = "&4. SSOP - Total Steam System"},
    {.kind = MenuItem,
     .family = "mnNav",
     .index = 4,
     .inFamily = "mnNavigate",
     .caption = "&5. SSOP - Boiler Plant"},
    {.kind = MenuItem,
     .family = "mnNav",
     .index = 5,
     .inFamily = "mnNavigate",
     .caption = "&6. SSOP - Dist, End Use, Recovery"},
    {.kind = MenuItem,
     .family = "mnNav",
     .index = 6,
     .inFamily = "mnNavigate",
     .caption = "&7. Summary Results"},
    {.kind = MenuItem, .family = "mnNav", .index = 7, .inFamily = "mnNavigate", .caption = "&8. Next Steps!"},

    {.kind = Menu, .family = "mnResults", .caption = "&Results"},
    {.kind = MenuItem, .family = "mnPlan", .inFamily = "mnResults", .caption = "Improvement &Plan..."},
    {.kind = MenuItem, .family = "mnCompare", .inFamily = "mnResults", .caption = "&Compare With..."},
    {.kind = MenuItem, .family = "mnPortfolio", .inFamily = "mnResults", .caption = "Port&folio..."},
};

} // namespace

// A view of the static table, so the records stay valid for the whole run and are never copied.
// The mnNav items, indexed 0 to 7, follow the eight fraWizard pages that ContentPages.h lists with
// the same indices.
std::span<const WidgetDef> windowWidgets()
{
    return kWindow;
}

} // namespace brevant::content
