#pragma once

// Runs of brevant-cli for the benchmarks: the time on the clock, the processor time and the peak
// memory of one run, with its output thrown away.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <vector>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

struct Measured {
    double seconds = 0;
    double cpuSeconds = -1; // user and system time; -1: not known on this system
    double peakMiB = -1;    // -1: not known on this system
};

#ifdef Q_OS_UNIX
inline double seconds(const timeval& time)
{
    return double(time.tv_sec) + double(time.tv_usec) / 1e6;
}

// The processor time this process has taken so far.
inline double ownCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}
#else
inline double ownCpuSeconds()
{
    return -1;
}
#endif

// One run of a program (the tool, or cat to compare) with its output thrown away: its time and its peak
// resident memory.
inline Measured runCli(const QString& cli, const QStringList& args)
{
    QElapsedTimer timer;
    timer.start();
#ifdef Q_OS_UNIX
    std::vector<QByteArray> bytes{QFile::encodeName(cli)};
    bytes.reserve(static_cast<size_t>(args.size()) + 1);
    for (const QString& arg : args)
        bytes.push_back(QFile::encodeName(arg));
    std::vector<char*> argv;
    argv.reserve(bytes.size() + 1);
    for (QByteArray& each : bytes)
        argv.push_back(each.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        qFatal("%s failed", qPrintable(cli));
#ifdef Q_OS_MACOS
    const double peakMiB = double(usage.ru_maxrss) / (1024.0 * 1024.0); // bytes
#else
    const double peakMiB = double(usage.ru_maxrss) / 1024.0; // KiB
#endif
    return {timer.nsecsElapsed() / 1e9, seconds(usage.ru_utime) + seconds(usage.ru_stime), peakMiB};
#else
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(cli, args);
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        qFatal("brevant-cli failed: %s", process.readAllStandardError().constData());
    return {timer.nsecsElapsed() / 1e9, -1, -1};
#endif
}
