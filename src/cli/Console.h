#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace brevant {

class OutputFile;
struct FileError;

// Writes a line to standard error, names in the bytes the local file system uses.
void printError(const QString& line);

// Reports a usage problem on one line and where to read more, as Unix tools do; the exit status
// of a usage error.
int usageError(const QString& problem);

// Takes the value of --output into output; an empty one names no file and is a usage error,
// whose exit status it returns.
std::optional<int> takeOutput(const QString& value, QString& output);

// Reports a file that cannot be read: "FILE: line N: reason", or "FILE: reason".
void reportFileError(const FileError& error);

// Reports that out, standard output when output is empty, cannot be written; the exit status.
int outputFailure(const OutputFile& out, const QString& output);

} // namespace brevant
