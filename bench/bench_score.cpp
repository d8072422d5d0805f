// Scores many generated assessment files with brevant-cli and sets the time against reading
// the same bytes alone, in this process and as a process of its own (cat); shows the peak memory of each run,
// which must not grow with the number of files. Next to the time on the clock it shows the processor time
// (user and system) that each run took, which other work on a busy machine does not swell.
//
//   bench_score [COUNT]      (default 10000)
//
// Runs: one file (the start-up: building the questionnaire and its model), 1,000 files and
// COUNT files from a --files-from list, and COUNT files as a folder argument.
#include "CliBench.h"
#include "support/ScriptedServices.h"
#include "window/frmSteamOp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace brevant;

namespace {

// Writes count assessments with answers picked at random, as the window saves them.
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
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(form.fileBytes()) < 0)
            qFatal("cannot write %s", qPrintable(path));
        paths << path;
    }
    return paths;
}

void writeList(const QString& path, const QStringList& files)
{
    QFile list(path);
    if (!list.open(QIODevice::WriteOnly) || list.write(files.join(u'\n').toUtf8() + '\n') < 0)
        qFatal("cannot write %s", qPrintable(path));
}

Measured readAlone(const QStringList& files, qint64* bytes)
{
    QElapsedTimer timer;
    timer.start();
    const double cpu = ownCpuSeconds();
    *bytes = 0;
    for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(path));
        *bytes += file.readAll().size();
    }
    return {timer.nsecsElapsed() / 1e9, cpu < 0 ? -1 : ownCpuSeconds() - cpu};
}

void report(const char* what, int files, const Measured& run)
{
    std::printf("%-28s %6d files %8.3f s %7.1f us/file", what, files, run.seconds, run.seconds / files * 1e6);
    if (run.cpuSeconds >= 0)
        std::printf("  cpu %7.1f us/file", run.cpuSeconds / files * 1e6);
    if (run.peakMiB >= 0)
        std::printf("  peak memory %5.1f MiB", run.peakMiB);
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    const QString cli = QStringLiteral(BREVANT_CLI);
    QTemporaryDir work;
    const QString folder = QDir(work.path()).filePath(QStringLiteral("plants"));
    QDir().mkpath(folder);

    QElapsedTimer timer;
    timer.start();
    const QStringList files = generate(folder, count);
    std::printf("generated %d assessment files in %.2f s\n", count, timer.nsecsElapsed() / 1e9);
    const QStringList few = files.mid(0, std::min(1000, count));
    const QString fewList = QDir(work.path()).filePath(QStringLiteral("few.list"));
    const QString allList = QDir(work.path()).filePath(QStringLiteral("all.list"));
    writeList(fewList, few);
    writeList(allList, files);

    qint64 bytes = 0;
    readAlone(files, &bytes); // warm the page cache, so every run reads from memory
    report("score, one file (start-up)", 1, runCli(cli, {"score", files.first()}));
    report("score --files-from", int(few.size()), runCli(cli, {"score", "--files-from", fewList}));
    const Measured all = runCli(cli, {"score", "--files-from", allList});
    report("score --files-from", count, all);
    report("score FOLDER", count, runCli(cli, {"score", folder}));
    const Measured read = readAlone(files, &bytes);
    std::printf("reading the same %lld bytes alone: %.3f s, %.1f us/file", static_cast<long long>(bytes),
                read.seconds, read.seconds / count * 1e6);
    if (read.cpuSeconds >= 0)
        std::printf(", cpu %.1f us/file", read.cpuSeconds / count * 1e6);
    std::printf("\n");
    std::printf("score --files-from %d files: %.0f files/s, %.1f times the cost of reading them (clock)\n",
                count, count / all.seconds, all.seconds / read.seconds);
    if (all.cpuSeconds > 0 && read.cpuSeconds > 0)
        std::printf("score --files-from %d files: %.0f files/s, %.1f times the cost of reading them (cpu)\n",
                    count, count / all.cpuSeconds, all.cpuSeconds / read.cpuSeconds);
    // A whole process against a whole process: cat starts, reads the same files and ends too.
    const QString cat = QStandardPaths::findExecutable(QStringLiteral("cat"));
    if (!cat.isEmpty()) {
        const Measured catAll = runCli(cat, files);
        report("cat of the same files", count, catAll);
        std::printf("score --files-from %d files: %.1f times the cost of cat of them (clock)\n", count,
                    all.seconds / catAll.seconds);
        if (all.cpuSeconds > 0 && catAll.cpuSeconds > 0)
            std::printf("score --files-from %d files: %.1f times the cost of cat of them (cpu)\n", count,
                        all.cpuSeconds / catAll.cpuSeconds);
    }
    return 0;
}
