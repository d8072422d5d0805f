#include "cli/Console.h"

#include "files/CommandLine.h"
#include "files/FileError.h"
#include "files/FileSystem.h"
#include "files/OutputFile.h"

#include <cstdio>

namespace brevant {

QStringList commandLineArguments(int argc, char** argv)
{
    // Not QCoreApplication::arguments(): on Unix it decodes each as UTF-8 and loses the bytes
    // that are not, and the command is picked before there is an application object.
    return command_line::arguments(argc, argv);
}

void printError(const QString& line)
{
    const QByteArray bytes = file_system::toLocalBytes(line) + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    // Seen at once, before what follows on standard output, also where stderr is buffered.
    std::fflush(stderr);
}

int usageError(const QString& problem, const char* usage)
{
    printError(QStringLiteral("brevant-cli: ") + problem + u'\n');
    std::fputs(usage, stderr);
    return 2;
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
