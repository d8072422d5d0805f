#include "cli/Console.h"

#include "files/FileSystem.h"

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

} // namespace brevant
