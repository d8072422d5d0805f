#pragma once

#include "widgets/Widget.h"

namespace brevant {

// Design geometry in twips, relative to the container.
struct DesignRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct DesignFont {
    const char* face = "MS Sans Serif";
    double pointSize = 8.25;
    bool bold = false;
    bool italic = false;
};

// One widget of the questionnaire as designed. Texts are UTF-8. A container family of
// nullptr places the widget on the window itself. Members are in designated-initialiser
// order, so an entry names only what differs from the defaults.
struct WidgetDef {
    WidgetKind kind = WidgetKind::Label;
    const char* family = "";
    int index = -1;
    const char* inFamily = nullptr;
    int inIndex = -1;
    const char* caption = "";
    const char* tag = "";
    DesignRect rect{};
    DesignFont font{};
    Rgb foreColor = kDefaultColor;
    Rgb backColor = kDefaultColor;
    Alignment alignment = Alignment::Left;
    bool visible = true;
    bool value = false;
    bool multiLine = false;
    bool enabled = true;
    bool page = false;                                  // a wizard page of the window
    Orientation orientation = Orientation::Vertical;    // scroll bars
    StandardShortcut shortcut = StandardShortcut::None; // menu items
    bool checkable = false;                             // menu items: one of a marked group
    const char* picture = "";                           // picture boxes
};

inline constexpr Rgb kBrown = 0x804000; // headings and question keys
inline constexpr Rgb kWhite = 0xFFFFFF;
inline constexpr Rgb kRed = 0xFF0000;

} // namespace brevant
