// The splash window's widgets: the banner picture box and the labels below the banner.
#include "content/ContentSplash.h"

namespace brevant {

namespace {

using enum WidgetKind;

const WidgetDef kSplash[] = {
    // A little larger than the client area, so that it covers all of it. The banner (720 x 145
    // pixels) is drawn from its top-left corner and runs past the right edge.
    {.kind = PictureBox, .family = "Picture1", .rect = {0, 0, 9495, 4212}, .picture = ":/images/banner.ppm"},
    {.family = "lblProductName",
     .inFamily = "Picture1",
     .caption = "Steam System Brevant",
     .rect = {2760, 2280, 4395, 375},
     .font = {.face = "Microsoft Sans Serif", .pointSize = 16.5, .bold = true},
     .foreColor = kHighlightedTextColor,
     .alignment = Alignment::Center},
    // Its caption is written when the window loads, with the program's version.
    {.family = "lblVersion",
     .inFamily = "Picture1",
     .caption = "Version 2.0",
     .rect = {4440, 2760, 975, 195},
     .font = {.face = "Microsoft Sans Serif", .pointSize = 7.5, .bold = true},
     .foreColor = kHighlightedTextColor,
     .alignment = Alignment::Center},
    {.family = "lblCompany",
     .inFamily = "Picture1",
     .caption = "Orvane",
     .rect = {3600, 3240, 3375, 255},
     .font = {.face = "Microsoft Sans Serif", .pointSize = 8.25, .bold = true},
     .foreColor = kHighlightedTextColor},
    {.family = "Label1",
     .inFamily = "Picture1",
     .caption = "Click anywhere on this frame to begin the assessment.",
     .rect = {1440, 3600, 6855, 375},
     .font = {.face = "MS Sans Serif", .pointSize = 12, .bold = true, .italic = true},
     .foreColor = kWhite,
     .alignment = Alignment::Center},
};

} // namespace

std::span<const WidgetDef> splashContent()
{
    return kSplash;
}

} // namespace brevant
