// Reports a portfolio of many sites with brevant-cli and sets its speed against scoring the
// same files with `score`: a folder of SITES site folders, each holding YEARS assessments
// with answers picked at random and completion dates a year apart, in the forms people type.
//
//   bench_portfolio [SITES] [YEARS]      (default 1000 sites, 5 assessments each)
//
// BENCH_KEEP_PDF=FILE keeps the PDF, to look at.
//
// Runs: portfolio as text, CSV, JSON and PDF on the folder of sites, and score on the same files.
#include "CliBench.h"
#include "support/ScriptedServices.h"
#include "window/frmSteamOp.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace brevant;

namespace {

// The completion date of a site's year-th assessment, in one of the forms people type.
QString completed(int year, int form)
{
    const QDate date(2021 + year, 1 + form % 12, 1 + form % 28);
    switch (form % 4) {
    case 0:
        return date.toString(Qt::ISODate);
    case 1:
        return date.toString(QStringLiteral("M/d/yyyy"));
    case 2:
        return QLocale::c().toString(date, QStringLiteral("MMMM d, yyyy"));
    default:
        return QLocale::c().toString(date, QStringLiteral("d MMMM yyyy"));
    }
}

// Writes sites folders of years assessments each under root, as the window saves them.
int generate(const QString& root, int sites, int years)
{
    ScriptedServices services;
    frmSteamOp form(services);
    form.Form_Load();
    QRandomGenerator random(20261213);
    int count = 0;
    for (int site = 0; site < sites; ++site) {
        const QString folder = QDir(root).filePath(QStringLiteral("site-%1").arg(site, 4, 10, QChar('0')));
        QDir().mkpath(folder);
        for (int year = 0; year < years; ++year) {
            form.resetAnswers();
            for (const auto& answer : form.colAnswers()) {
                Widget& control = *answer->Control();
                if (answer->Name == u"dCompDate")
                    control.setText(completed(year, site));
                else if (control.kind() == WidgetKind::TextBox)
                    control.setText(QString::number(random.bounded(1000)));
                else if (random.bounded(3) == 0)
                    control.setValue(true);
            }
            const QString path = QDir(folder).filePath(QStringLiteral("assessment-%1.txt").arg(2021 + year));
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(form.fileBytes()) < 0)
                qFatal("cannot write %s", qPrintable(path));
            ++count;
        }
    }
    return count;
}

void report(const char* what, int files, const Measured& run)
{
    std::printf("%-26s %6d files %8.3f s %8.0f files/s", what, files, run.seconds, files / run.seconds);
    if (run.cpuSeconds > 0)
        std::printf("  cpu %8.0f files/s", files / run.cpuSeconds);
    if (run.peakMiB >= 0)
        std::printf("  peak memory %6.1f MiB", run.peakMiB);
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int sites = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    const int years = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const QString cli = QStringLiteral(BREVANT_CLI);
    QTemporaryDir work;
    const QString root = QDir(work.path()).filePath(QStringLiteral("sites"));

    QElapsedTimer timer;
    timer.start();
    const int count = generate(root, sites, years);
    std::printf("generated %d sites of %d assessments (%d files) in %.2f s\n", sites, years, count,
                timer.nsecsElapsed() / 1e9);

    // The same files for score, from a list; each run once first so that every run reads from memory.
    QStringList files;
    for (const QString& site : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        for (const QString& name :
             QDir(QDir(root).filePath(site)).entryList({"*.txt"}, QDir::Files, QDir::Name))
            files << QDir(root).filePath(site + u'/' + name);
    }
    const QString list = QDir(work.path()).filePath(QStringLiteral("all.list"));
    QFile listFile(list);
    if (!listFile.open(QIODevice::WriteOnly) || listFile.write(files.join(u'\n').toUtf8() + '\n') < 0)
        qFatal("cannot write %s", qPrintable(list));
    listFile.close();
    (void)runCli(cli, {"score", "--files-from", list});

    report("score --files-from", count, runCli(cli, {"score", "--files-from", list}));
    report("portfolio (text)", count, runCli(cli, {"portfolio", root}));
    report("portfolio --format csv", count, runCli(cli, {"portfolio", "--format", "csv", root}));
    report("portfolio --format json", count, runCli(cli, {"portfolio", "--format", "json", root}));
    const QString pdf = QDir(work.path()).filePath(QStringLiteral("portfolio.pdf"));
    report("portfolio --format pdf", count,
           runCli(cli, {"portfolio", "--format", "pdf", "--output", pdf, root}));
    std::printf("the PDF: %lld bytes\n", static_cast<long long>(QFile(pdf).size()));
    if (qEnvironmentVariableIsSet("BENCH_KEEP_PDF"))
        QFile::copy(pdf, qEnvironmentVariable("BENCH_KEEP_PDF"));
    return 0;
}
