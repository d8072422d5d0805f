#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// What a run of a program gave: its exit status (-1 when it crashed) and what it wrote.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs a program in the fixture folder, so that file names in its output are as given; its
// standard output goes to stdoutFile when one is named.
inline Run runProgram(const QString& program, const QStringList& args,
                      const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                      const QString& stdoutFile = {})
{
    QProcess process;
    process.setWorkingDirectory(BREVANT_TEST_DATA);
    process.setProcessEnvironment(environment);
    if (!stdoutFile.isEmpty())
        process.setStandardOutputFile(stdoutFile);
    process.start(program, args);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

// Runs brevant-cli as a user runs it.
inline Run runCli(const QStringList& args)
{
    return runProgram(BREVANT_CLI, args);
}
