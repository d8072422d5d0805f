/*
 * Implements brevant-cli portfolio: the files found under the given paths are read one by one into
 * assessment records, gathered into a portfolio, and rendered as text, CSV, JSON or a PDF before
 * writeResults writes them. Options are parsed before any Qt application exists. The format then
 * picks a core application, or for the PDF a Gui one that draws offscreen unless a platform is
 * set. Files that fail to read are reported and left out, yet they still make the exit status 1.
 */
#include "cli/PortfolioCommand.h"

#include "cli/Console.h"
#include "cli/ResultsOptions.h"
#include "files/CommandLine.h"
#include "files/FileSystem.h"
#include "portfolio/PortfolioFormat.h"
#include "portfolio/PortfolioReader.h"
#include "portfolio/PortfolioSheets.h"
#include "print/PainterPrinter.h"
#include "report/PrintReport.h"
#include "widgets/WidgetTree.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QGuiApplication>

#include <memory>

namespace brevant {

const char* const kPortfolioUsage =
    "Usage: brevant-cli portfolio [--format text|csv|json|pdf] [--output FILE] PATH...\n"
    "\n"
    "Compares the Steam System Brevant assessments of many sites with each other and over\n"
    "time. A PATH is an assessment file or a folder: the folder's *.txt files and those of\n"
    "its folders one level down (a folder of site folders). A file's site is the name of the\n"
    "folder that holds it, and its date its completion date, read as 2025-06-15, 6/15/2025,\n"
    "June 15, 2025 or 15 June 2025; an assessment whose date does not read comes after the\n"
    "dated ones of its site, by file name, and the report says so.\n"
    "\n"
    "The report ranks the sites by the total of their newest assessment, with the change\n"
    "from the one before and the trend of every assessment, then lists the 26 questions by\n"
    "the points the sites' newest assessments still miss together, with how many sites are\n"
    "below full marks. CSV has one row per assessment; the PDF adds a trend chart per site\n"
    "and a heat map of the questions by site, and each question's advice.\n"
    "\n"
    "Options:\n"
    "  --format text|csv|json|pdf  output format (default: text, 80 columns wide)\n"
    "  --output FILE               write to FILE instead of standard output; a regular FILE\n"
    "                              is replaced only once all of it is written, a device or\n"
    "                              FIFO is written in place; FILE may not be an assessment\n"
    "  -h, --help                  show this help\n"
    "\n"
    "A file that cannot be read is reported on standard error as 'FILE: line N: reason' or\n"
    "'FILE: reason' and left out; the others are still reported. Exit status: 0 when every\n"
    "file was read and the report written, 1 when a file could not be read or the output\n"
    "not written, 2 for a usage error.\n";

namespace {

// The report as a PDF: its sheets, with a footer naming the portfolio and the sheet.
std::optional<QByteArray> pdfOf(const Portfolio& portfolio, const QuestionCatalogue& catalogue,
                                QString* reason)
{
    // The PDF is built in memory, so a failed print leaves nothing to write and no output file is
    // touched.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    const QString title = QStringLiteral("Portfolio: ") + portfolioSummary(portfolio);
    auto printer = makePdfPrinter(pdf, QStringLiteral("Steam System Brevant - Portfolio"),
                                  usualPaper(QLocale::system()));
    const PortfolioSheets sheets(portfolio, catalogue, QLocale::c());
    // An empty widget tree and an empty page list leave the portfolio sheets as the only content
    // printed.
    const WidgetTree noPages;
    const bool printed =
        PrintReport(noPages).printAnswerRecord(*printer, {}, QStringLiteral("Portfolio"), reason, &sheets);
    // The printer is released before pdf.data() is taken below.
    printer.reset();
    if (!printed)
        return std::nullopt;
    return pdf.data();
}

int run(const ResultsOptions& options)
{
    // An output that exists may not be an assessment in a folder read: found before reading.
    const bool checkOutput =
        !options.output.isEmpty() && file_system::kindOf(options.output) == file_system::FileKind::Regular;
    PortfolioReader scorer;
    std::vector<AssessmentRecord> records;
    bool failed = false;
    QString conflict;
    forEachPortfolioFile(
        options.files,
        [&](const PortfolioFile& file) {
            // Once a conflict is found, the remaining files are skipped, neither read nor
            // reported.
            if (!conflict.isEmpty())
                return;
            if (checkOutput && file_system::sameFile(file.path, options.output)) {
                conflict = file.path;
                return;
            }
            FileError error;
            // A failed file is reported and left out while reading goes on. failed changes only
            // the exit status at the end.
            if (auto record = scorer.read(file, &error)) {
                records.push_back(*std::move(record));
            } else {
                failed = true;
                reportFileError(error);
            }
        },
        [&](const FileError& error) {
            failed = true;
            reportFileError(error);
        });
    // The conflict is a usage error with status 2, and nothing is rendered or written.
    if (!conflict.isEmpty()) {
        return usageError(
            QStringLiteral("the output %1 is %2, an assessment to read").arg(options.output, conflict));
    }
    const Portfolio portfolio = makePortfolio(std::move(records));
    QByteArray bytes;
    switch (options.format) {
    case ResultsOptions::Format::Csv:
        bytes = portfolioCsv(portfolio);
        break;
    case ResultsOptions::Format::Json:
        bytes = portfolioJson(portfolio, scorer.catalogue());
        break;
    // A PDF that cannot be drawn ends the command with 1 before writeResults, so the output is
    // never opened.
    case ResultsOptions::Format::Pdf: {
        QString reason;
        const auto pdf = pdfOf(portfolio, scorer.catalogue(), &reason);
        if (!pdf) {
            printError(QStringLiteral("brevant-cli: the PDF cannot be made: ") + reason);
            return 1;
        }
        bytes = *pdf;
        break;
    }
    case ResultsOptions::Format::Text:
        bytes = portfolioText(portfolio, scorer.catalogue()).toUtf8();
        break;
    }
    const int status = writeResults(bytes, options);
    // A write failure's status wins. Once the output is written, any file that could not be read
    // still gives 1. For example, with three files and one failed read, the report covers two and
    // the command exits 1.
    return status != 0 ? status : (failed ? 1 : 0);
}

} // namespace

int runPortfolio(int argc, char** argv)
{
    ResultsOptions options;
    const QStringList args = command_line::arguments(argc, argv).mid(1);
    // The options are read before the application is made: a PDF needs one of Qt Gui.
    if (const auto status = parseResultsOptions(
            args, kPortfolioUsage, 0, QStringLiteral("give an assessment file or folder"), options, true))
        return *status;
    // Text, CSV and JSON need no Gui, so a core application serves them and lives until run
    // returns.
    if (options.format != ResultsOptions::Format::Pdf) {
        const QCoreApplication app(argc, argv);
        return run(options);
    }
    // Drawn without a display unless the caller asks for a platform, as the pdf command draws.
#ifndef Q_OS_WIN
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    // It is made after QT_QPA_PLATFORM is set, so the offscreen platform is the one it loads.
    const QGuiApplication app(argc, argv);
    return run(options);
}

} // namespace brevant
