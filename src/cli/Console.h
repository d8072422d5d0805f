#pragma once

#include <QString>
#include <QStringList>

namespace brevant {

// The program's arguments, without its own name, as paths the local file system can open:
// on Unix a name that is not valid UTF-8 is kept byte for byte.
QStringList commandLineArguments(int argc, char** argv);

// Writes a line to standard error, names in the bytes the local file system uses.
void printError(const QString& line);

// Reports a usage problem and the usage text; the exit status of a usage error.
int usageError(const QString& problem, const char* usage);

} // namespace brevant
