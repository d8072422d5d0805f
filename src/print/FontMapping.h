#pragma once

#include "widgets/Widget.h"

#include <QColor>
#include <QFont>

namespace brevant {

// A font record as a QFont. The designed faces (MS Sans Serif, Microsoft Sans Serif) are drawn
// with an installed face of the same metrics, so that screen and paper show the same text on
// every machine. A record without a face takes the application's font.
QFont toQFont(const FontSpec& spec);

// The faces the designed faces are drawn with, first choice first: Liberation Sans, and on
// Windows the TrueType Microsoft Sans Serif (and Liberation Sans where that is missing: Wine).
QStringList installedFaces();

// Maps the designed faces onto the installed faces; toQFont does it on first use.
void installFontSubstitutions();

// A colour record (0xRRGGBB) as a QColor.
QColor toQColor(Rgb rgb);

// An alignment record across a line as Qt's horizontal alignment.
Qt::Alignment toQtAlignment(Alignment alignment);

} // namespace brevant
