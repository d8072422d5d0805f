#pragma once

#include <QStringList>

namespace brevant::command_line {

// The program's arguments, without its own name, as paths the local file system can open. On
// Unix a name that is not valid UTF-8 is kept byte for byte (file_system::fromLocalBytes); on
// Windows they come from the wide command line, since argv holds them in the ANSI code page,
// which cannot spell most of Unicode.
QStringList arguments(int argc, char** argv);

// For the lifetime of the object, the standard streams carry bytes as the program writes them:
// on Windows no CR is added before LF and no Ctrl-Z ends an input, and a console shows (and
// reads) UTF-8; its code pages are put back when the object goes. Elsewhere there is nothing to do.
class StandardStreams {
public:
    StandardStreams();
#ifdef Q_OS_WIN
    ~StandardStreams();
#else
    ~StandardStreams() = default;
#endif
    StandardStreams(const StandardStreams&) = delete;
    StandardStreams& operator=(const StandardStreams&) = delete;

private:
#ifdef Q_OS_WIN
    unsigned m_inputCodePage = 0; // 0: no console
    unsigned m_outputCodePage = 0;
#endif
};

// For a windowed program, which Windows starts without a console: when its output is not
// redirected, standard output and error go to the console of the program that started it, if
// any, so that what it prints there is seen. Elsewhere, and when the output is redirected, the
// streams are left as they are.
void useParentConsole();

} // namespace brevant::command_line
