// brevant-cli: work on assessment files without a display.
#include "cli/PdfCommand.h"
#include "cli/ScoreReport.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

using namespace brevant;

namespace {

constexpr const char* kUsage =
    "Usage: brevant-cli score [--format csv|json] [--output FILE] ASSESSMENT.txt...\n"
    "\n"
    "Scores Steam System Brevant assessment files exactly as the assessment window does\n"
    "when it opens them, and writes one row (CSV) or object (JSON) per file: the score of\n"
    "each of the 26 questions, of the four scored pages, the total and its percentage of\n"
    "340, the completion date and the Basic Data answers as typed.\n"
    "\n"
    "Options:\n"
    "  --format csv|json   output format (default: csv)\n"
    "  --output FILE       write the table to FILE instead of standard output; FILE is\n"
    "                      replaced only once the whole table is written\n"
    "  -h, --help          show this help\n"
    "\n"
    "A file that cannot be read is reported on standard error as 'FILE: line N: reason' or\n"
    "'FILE: reason' and gets no row; the others are still scored.\n"
    "Exit status: 0 when every file was scored, 1 when any failed, 2 for a usage error.\n";

int usageError(const QString& problem)
{
    std::fprintf(stderr, "brevant-cli: %s\n\n%s\n%s", qPrintable(problem), kUsage, pdfUsage());
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "pdf") == 0)
        return runPdfCommand(argc, argv);
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        std::printf("%s\n%s", kUsage, pdfUsage());
        return 0;
    }
    if (args.isEmpty() || args.takeFirst() != QStringLiteral("score"))
        return usageError(QStringLiteral("the command must be 'score' or 'pdf'"));

    QString format = QStringLiteral("csv");
    QString output;
    QStringList files;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QStringLiteral("--format") || arg == QStringLiteral("--output")) {
            if (i + 1 >= args.size())
                return usageError(arg + QStringLiteral(" needs a value"));
            (arg == QStringLiteral("--format") ? format : output) = args[++i];
        } else if (arg == QStringLiteral("--")) {
            files << args.mid(i + 1);
            break;
        } else if (arg.startsWith(QStringLiteral("--"))) {
            return usageError(QStringLiteral("unknown option ") + arg);
        } else {
            files << arg;
        }
    }
    if (format != QStringLiteral("csv") && format != QStringLiteral("json"))
        return usageError(QStringLiteral("the format must be csv or json"));
    if (files.isEmpty())
        return usageError(QStringLiteral("no assessment file given"));

    AssessmentScorer scorer;
    std::vector<ScoredFile> scored;
    bool failed = false;
    for (const QString& file : files) {
        FileError error;
        if (auto result = scorer.score(file, &error)) {
            scored.push_back(std::move(*result));
            continue;
        }
        failed = true;
        if (error.line > 0)
            std::fprintf(stderr, "%s: line %d: %s\n", qPrintable(file), error.line, qPrintable(error.reason));
        else
            std::fprintf(stderr, "%s: %s\n", qPrintable(file), qPrintable(error.reason));
    }

    const QByteArray table =
        format == QStringLiteral("json") ? toJson(scored) : toCsv(scored, scorer.basicDataKeys());
    if (output.isEmpty()) {
        std::fwrite(table.constData(), 1, static_cast<size_t>(table.size()), stdout);
        if (std::fflush(stdout) != 0)
            return 1;
    } else {
        FileError error;
        if (!assessment_file::writeAtomically(output, table, &error)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(output), qPrintable(error.reason));
            return 1;
        }
    }
    return failed ? 1 : 0;
}
