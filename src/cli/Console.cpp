/*
 * Shared console helpers for the brevant-cli commands: error lines on standard error and the exit
 * statuses that go with them, 2 for usage and 1 for output that cannot be written.
 */
#include "cli/Console.h"

#include "files/FileError.h"
#include "files/FileSystem.h"
#include "files/OutputFile.h"

#include <cstdio>

namespace brevant {

void printError(const QString& line)
{
    // Paths in the line reach the terminal in the local encoding. The newline is added here, so
    // callers pass a line without one.
    const QByteArray bytes = file_system::toLocalBytes(line) + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    // Seen at once, before what follows on standard output, also where stderr is buffered.
    std::fflush(stderr);
}

int usageError(const QString& problem)
{
    printError(QStringLiteral("brevant-cli: ") + problem);
    printError(QStringLiteral("Try 'brevant-cli --help' for more information."));
    return 2;
}

std::optional<int> takeOutput(const QString& value, QString& output)
{
    if (value.isEmpty())
        return usageError(QStringLiteral("--output needs a file name"));
    output = value;
    return std::nullopt;
}

void reportFileError(const FileError& error)
{
    if (error.line > 0)
        printError(QStringLiteral("%1: line %2: %3").arg(error.path).arg(error.line).arg(error.reason));
    else
        printError(QStringLiteral("%1: %2").arg(error.path, error.reason));
}

int outputFailure(const OutputFile& out, const QString& output)
{
    if (output.isEmpty())
        printError(QStringLiteral("brevant-cli: cannot write the output: ") + out.systemReason());
    else
        printError(
            QStringLiteral("brevant-cli: cannot write the output to %1: %2").arg(output, out.systemReason()));
    return 1;
}

} // namespace brevant
