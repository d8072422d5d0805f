#include "cli/Console.h"

#include "files/FileError.h"
#include "files/FileSystem.h"
#include "files/OutputFile.h"

#include <QCoreApplication>

#include <cstdio>

namespace brevant {

QStringList commandLineArguments(int argc, char** argv)
{
#ifdef Q_OS_UNIX
    // QCoreApplication::arguments() decodes each as UTF-8 and loses the bytes that are not.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << file_system::fromLocalBytes(QByteArray(argv[i]));
    return arguments;
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return QCoreApplication::arguments().mid(1);
#endif
}

void printError(const QString& line)
{
    const QByteArray bytes = file_system::toLocalBytes(line) + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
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
