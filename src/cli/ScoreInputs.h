#pragma once

#include "files/FileError.h"

#include <QString>

#include <functional>
#include <vector>

namespace brevant {

// One place the files to score come from, in the order of the command line.
struct InputSource {
    enum class Kind {
        Path, // a file, or a folder: its *.txt files sorted by name
        List, // a file with one path a line, each taken as a Path; "-" is standard input
    };
    Kind kind = Kind::Path;
    QString value;
};

// Hands each file to score to visit, one at a time, so that no list is held whole. A folder or
// a list that cannot be read goes to fail and the rest goes on; a line of a list that cannot
// name a file (longer than any path, or holding a NUL byte) goes to fail and ends the walk.
// visit returns false to stop; forEachInput then returns false.
bool forEachInput(const std::vector<InputSource>& sources, const std::function<bool(const QString&)>& visit,
                  const std::function<void(const FileError&)>& fail);

} // namespace brevant
