/*
 * Tracks the current run of non-space characters, stopping at the first run longer than
 * kLongestWord.
 */
#include "print/TextWrap.h"

namespace brevant {

QTextOption::WrapMode typedTextWrap(QStringView text)
{
    qsizetype run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > kLongestWord)
            return QTextOption::WrapAnywhere;
    }
    return QTextOption::WrapAtWordBoundaryOrAnywhere;
}

} // namespace brevant
