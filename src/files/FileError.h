#pragma once

#include <QString>

namespace brevant {

// Why a file command failed: the file, the line when one line is at fault, and the reason
// ("cannot be opened: No such file or directory", "names no answer of this questionnaire").
struct FileError {
    QString path;
    // 1-based; 0 when no one line is at fault. 64 bits, so no file can count past it.
    qint64 line = 0;
    QString reason;

    // The sentence a user is shown: 'Line 3 of "plant.txt" names no answer ...'.
    QString message() const;
};

} // namespace brevant
