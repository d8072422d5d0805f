#pragma once

#include <QStringView>
#include <QTextOption>

namespace brevant {

// A run of more characters than this without a space makes a typed text wrap anywhere.
inline constexpr qsizetype kLongestWord = 1000;

// How a typed text wraps, on screen and on paper alike: at word boundaries, and inside a word
// only where the word alone is wider than the line. A text that holds a run of more than
// kLongestWord characters without a space wraps anywhere instead: Qt looks for the end of
// such a run afresh on each of its lines, at a cost that grows with the square of its length
// (a megabyte without a space takes about a minute), and a text like that reads no worse.
QTextOption::WrapMode typedTextWrap(QStringView text);

} // namespace brevant
