#pragma once

#include "content/WidgetDef.h"

#include <span>

namespace brevant {

class WidgetTree;

// The window as designed: client area 11880 x 8310 twips, pages 9492 twips wide.
inline constexpr int kDesignClientWidth = 11880;
inline constexpr int kDesignClientHeight = 8310;
inline constexpr int kPageWidth = 9492;
inline constexpr const char* kWindowCaption = "Steam System Brevant";
// The title of the program's own message boxes.
inline constexpr const char* kAppTitle = "BRVT";

// The whole questionnaire, one record per widget, in creation order: the window's own
// widgets (toolbar, scroll bars, menus) and then the eight pages with everything on them. The
// records lie where each part of the table keeps them, in runs: no copy of them is made.
using ContentRuns = std::span<const std::span<const WidgetDef>>;
ContentRuns questionnaireContent();

// Creates one widget per record, in table order, with its designed state.
void createWidgets(WidgetTree& tree, std::span<const WidgetDef> content);
void createWidgets(WidgetTree& tree, ContentRuns content);

} // namespace brevant
