#pragma once

#include "widgets/BarChart.h"
#include "widgets/HeatMap.h"
#include "widgets/Widget.h"

#include <QRect>
#include <QString>

#include <vector>

namespace brevant {

// The mark drawn before an answer's caption: a circle for an option, a box for a check box,
// filled in when the answer is chosen.
enum class AnswerMark { Option, SelectedOption, CheckBox, TickedCheckBox };

// One line of a text wrapped to a width: the characters of the text it holds, and its bottom
// in device units below the top of the text.
struct TextLine {
    qsizetype start = 0;
    qsizetype length = 0;
    int bottom = 0;
};

// Paper to print sheets of text and charts on: a printer, a PDF file, or a recording. Rectangles are in the
// device's units, measured from the top-left corner of the sheet; text is black.
class Printer {
public:
    virtual ~Printer() = default;

    // Starts the job; false when it cannot start, with errorString() saying why.
    virtual bool startJob() = 0;
    // Twips (1440 to the inch) per device unit, across and down.
    virtual double twipsPerPixelX() const = 0;
    virtual double twipsPerPixelY() const = 0;
    // The height of a sheet and the bottom of its printable area (above the bottom margin),
    // in device units from the top edge.
    virtual int sheetHeight() const = 0;
    virtual int printableBottom() const = 0;

    virtual FontSpec font() const = 0;
    virtual void setFont(const FontSpec& font) = 0;
    // Draws text into rect at its top, aligned across as alignment says, wrapped at spaces and
    // clipped to rect. False when the device could not draw it.
    virtual bool drawText(const QRect& rect, const QString& text, Alignment alignment) = 0;
    // The height that drawText gives text in the current font when wrapped within width, in
    // device units: what a layout needs to place the next text below it.
    virtual int textHeight(int width, const QString& text) const = 0;
    // Whether drawText shows all of text in rect in the current font: no word wider than
    // rect, no line below it.
    virtual bool textFits(const QRect& rect, const QString& text) const = 0;
    // The lines of text in the current font wrapped within width, as a typed text wraps: at
    // spaces and line breaks, and inside a word only where the word alone is wider than width.
    // drawText draws each of them on one line within width.
    virtual std::vector<TextLine> wrapLines(int width, const QString& text) const = 0;
    // Draws mark centred in rect. False when the device could not draw it.
    virtual bool drawMark(const QRect& rect, AnswerMark mark) = 0;
    // Draws chart filling rect. False when the device could not draw it.
    virtual bool drawBarChart(const QRect& rect, const BarChart& chart) = 0;
    // Draws map filling rect. False when the device could not draw it.
    virtual bool drawHeatMap(const QRect& rect, const HeatMap& map) = 0;
    // Ends the sheet and starts the next one; false when the device cannot.
    virtual bool newSheet() = 0;
    // Ends the job; false when it failed, with errorString() saying why.
    virtual bool endJob() = 0;
    virtual QString errorString() const = 0;
};

} // namespace brevant
