// Scores many generated assessment files with brevant-cli in one run and sets the time
// against reading the same bytes alone.
//
//   bench_score [COUNT]      (default 10000)
//
// Starting the tool, building the questionnaire and its model, is part of the run measured;
// it is also shown on its own as the time of a run over a single file.
#include "widgets/ScriptedServices.h"
#include "window/frmSteamOp.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

using namespace brevant;

namespace {

// Writes count assessments with answers picked at random, through the window's own writer.
QStringList generate(const QString& folder, int count)
{
    ScriptedServices services;
    frmSteamOp form(services);
    form.Form_Load();
    QRandomGenerator random(20261213);
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        form.resetAnswers();
        for (const auto& answer : form.colAnswers()) {
            Widget& control = *answer->Control();
            if (control.kind() == WidgetKind::TextBox)
                control.setText(QString::number(random.bounded(1000)));
            else if (random.bounded(3) == 0)
                control.setValue(true);
        }
        const QString path = QDir(folder).filePath(QStringLiteral("plant-%1.txt").arg(i, 5, 10, QChar('0')));
        if (!form.writeToFile(path))
            qFatal("cannot write %s", qPrintable(path));
        paths << path;
    }
    return paths;
}

double runCli(const QString& cli, const QStringList& files)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(cli, QStringList{"score"} + files);
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        qFatal("brevant-cli failed: %s", process.readAllStandardError().constData());
    return timer.nsecsElapsed() / 1e9;
}

double readAlone(const QStringList& files, qint64* bytes)
{
    QElapsedTimer timer;
    timer.start();
    *bytes = 0;
    for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(path));
        *bytes += file.readAll().size();
    }
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    const QString cli = QStringLiteral(BREVANT_CLI);
    QTemporaryDir folder;

    QElapsedTimer timer;
    timer.start();
    const QStringList files = generate(folder.path(), count);
    std::printf("generated %d assessment files in %.2f s\n", count, timer.nsecsElapsed() / 1e9);

    qint64 bytes = 0;
    readAlone(files, &bytes); // warm the page cache, so both runs read from memory
    const double startup = runCli(cli, files.mid(0, 1));
    const double all = runCli(cli, files);
    const double read = readAlone(files, &bytes);

    std::printf("brevant-cli score, 1 file (start-up and one file): %8.1f ms\n", startup * 1e3);
    std::printf("brevant-cli score, %d files in one run:         %8.3f s\n", count, all);
    std::printf("  files per second:                        %10.0f\n", count / all);
    std::printf("  time per file:                           %10.1f us\n", all / count * 1e6);
    std::printf("reading the same %lld bytes alone:          %8.3f s\n", static_cast<long long>(bytes), read);
    std::printf("  time per file:                           %10.1f us\n", read / count * 1e6);
    std::printf("scoring costs %.0f times the reading alone\n", all / read);
    return 0;
}
