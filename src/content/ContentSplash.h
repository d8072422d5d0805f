#pragma once

#include "content/WidgetDef.h"

#include <span>

namespace brevant {

// The splash window as designed: no caption, a client area of 9480 x 4200 twips (632 x 280
// pixels), covered by the picture box Picture1 with the banner and four labels on it.
inline constexpr int kSplashClientWidth = 9480;
inline constexpr int kSplashClientHeight = 4200;
// The colour of the picture box around the banner, RGB(206, 101, 0).
inline constexpr Rgb kSplashBackColor = 0xCE6500;

// Picture1 and its labels, in creation order.
std::span<const WidgetDef> splashContent();

} // namespace brevant
