#pragma once

#include "widgets/BarChart.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace brevant::plain_text {

// The width of the text that the plan and the comparison write: an ordinary terminal's.
inline constexpr int kWidth = 80;

// text in lines of at most width characters, broken at spaces; a word longer than a line is
// cut. An empty text is one empty line.
QStringList wrap(const QString& text, int width);

// text wrapped within width and indented by indent spaces; the first line's indent is the
// text of first, which is indent characters wide.
QString indented(const QString& first, const QString& text, int indent, int width = kWidth);

// A change of score with its sign: "+30", "-5", "0".
QString signedNumber(int number);

// chart as lines of text width wide: each label (wrapped within a column), its figures, and
// a bar of "#" for the value and "." for the rest of the maximum, on a scale shared by all.
QString chart(const BarChart& chart, int width = kWidth);

// A CSV cell: quoted when it holds a comma, a quote or a line break.
QByteArray csvCell(const QString& text);
// A CSV cell of a text a user named (a file, a folder): one that a spreadsheet would run as a
// formula (it begins with "=", "+", "-", "@", a tab or a CR and is not a plain number) gets a
// leading apostrophe, so that it shows as text.
QByteArray csvTypedCell(const QString& text);
// A CSV line of cells, ended by CR LF.
QByteArray csvLine(const QStringList& cells);

} // namespace brevant::plain_text
