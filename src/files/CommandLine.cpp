#include "files/CommandLine.h"

#include "files/FileSystem.h"

#include <QCoreApplication>

#ifdef Q_OS_WIN
#include <qt_windows.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#endif

namespace brevant::command_line {

#ifdef Q_OS_WIN

namespace {

constexpr size_t kConsoleBuffer = size_t(64) * 1024;

} // namespace

QStringList arguments(int argc, char** argv)
{
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    // Once an application object exists it knows which arguments Qt took for itself.
    if (QCoreApplication::instance())
        return QCoreApplication::arguments().mid(1);
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    QStringList arguments;
    for (int i = 1; wide && i < count; ++i)
        arguments << QString::fromWCharArray(wide[i]);
    LocalFree(wide);
    return arguments;
}

StandardStreams::StandardStreams()
{
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // A console shows a character only when all its bytes reach it in one write, and Wine's C
    // runtime writes an unbuffered stream byte by byte: on a console the streams are buffered.
    for (FILE* stream : {stdout, stderr}) {
        DWORD mode = 0;
        if (GetConsoleMode(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream))), &mode))
            std::setvbuf(stream, nullptr, _IOFBF, kConsoleBuffer);
    }
    m_inputCodePage = GetConsoleCP();
    m_outputCodePage = GetConsoleOutputCP();
    if (m_inputCodePage != 0 && m_inputCodePage != CP_UTF8)
        SetConsoleCP(CP_UTF8);
    if (m_outputCodePage != 0 && m_outputCodePage != CP_UTF8)
        SetConsoleOutputCP(CP_UTF8);
}

StandardStreams::~StandardStreams()
{
    std::fflush(stdout);
    std::fflush(stderr);
    if (m_inputCodePage != 0 && m_inputCodePage != CP_UTF8)
        SetConsoleCP(m_inputCodePage);
    if (m_outputCodePage != 0 && m_outputCodePage != CP_UTF8)
        SetConsoleOutputCP(m_outputCodePage);
}

void useParentConsole()
{
    // A windowed program has a standard handle only when its starter gave it one.
    const auto given = [](DWORD stream) {
        const HANDLE handle = GetStdHandle(stream);
        return handle != nullptr && handle != INVALID_HANDLE_VALUE;
    };
    const bool output = given(STD_OUTPUT_HANDLE);
    const bool error = given(STD_ERROR_HANDLE);
    if ((output && error) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (!output)
        (void)std::freopen("CONOUT$", "w", stdout);
    if (!error)
        (void)std::freopen("CONOUT$", "w", stderr);
}

#else

QStringList arguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << file_system::fromLocalBytes(QByteArray(argv[i]));
    return arguments;
}

StandardStreams::StandardStreams() = default;

void useParentConsole() {}

#endif

} // namespace brevant::command_line
