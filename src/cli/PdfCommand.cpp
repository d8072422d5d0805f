#include "cli/PdfCommand.h"

#include "cli/Console.h"
#include "content/Families.h"
#include "engine/AssessmentEngine.h"
#include "files/CommandLine.h"
#include "files/FileSystem.h"
#include "files/OutputFile.h"
#include "plan/PlanSheets.h"
#include "print/PainterPrinter.h"
#include "report/PrintReport.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGuiApplication>
#include <qlogging.h>

#include <cstdio>
#include <optional>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace brevant {

const char* const kPdfUsage =
    "Usage: brevant-cli pdf [--page N] [--paper a4|letter] [--output FILE] ASSESSMENT.txt\n"
    "\n"
    "Opens a Steam System Brevant assessment file exactly as the assessment window does and\n"
    "writes the record of its answers as a PDF: every page as the window shows it, each chosen\n"
    "answer marked before its caption, typed texts as typed, and a footer on every sheet with\n"
    "the file name, the page's title and the sheet number. Needs no display.\n"
    "\n"
    "Options:\n"
    "  --page N            only page N, 1 to 8 as the Navigate menu numbers them\n"
    "                      (default: all eight pages in order)\n"
    "  --paper a4|letter   the paper size (default: letter where the locale measures in\n"
    "                      US units, a4 elsewhere)\n"
    "  --output FILE       write the PDF to FILE, replaced only once all of it is written\n"
    "                      (default: standard output, when that is not a terminal)\n"
    "\n"
    "A file that cannot be read is reported on standard error as 'FILE: line N: reason' or\n"
    "'FILE: reason'. Exit status: 0 when the PDF was written, 1 when it was not, 2 for a\n"
    "usage error.\n";

namespace {

struct PdfOptions {
    std::optional<int> page; // 0 to 7
    QPageSize::PageSizeId paper = QPageSize::A4;
    QString output;
    QString file;
};

bool standardOutputIsTerminal()
{
#ifdef Q_OS_WIN
    return _isatty(_fileno(stdout)) != 0;
#else
    return isatty(fileno(stdout)) != 0;
#endif
}

// The options, or the exit status of a usage error (or of --help).
std::optional<int> parse(const QStringList& args, PdfOptions& options)
{
    options.paper = usualPaper(QLocale::system());
    QStringList files;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == u"-h" || arg == u"--help") {
            std::fputs(kPdfUsage, stdout);
            return 0;
        }
        if (arg == u"--page" || arg == u"--paper" || arg == u"--output") {
            if (i + 1 >= args.size())
                return usageError(arg + QStringLiteral(" needs a value"));
            const QString& value = args[++i];
            if (arg == u"--output") {
                if (const auto status = takeOutput(value, options.output))
                    return status;
            } else if (arg == u"--paper") {
                if (value.compare(u"a4", Qt::CaseInsensitive) == 0)
                    options.paper = QPageSize::A4;
                else if (value.compare(u"letter", Qt::CaseInsensitive) == 0)
                    options.paper = QPageSize::Letter;
                else
                    return usageError(QStringLiteral("the paper must be a4 or letter"));
            } else {
                bool number = false;
                const int page = value.toInt(&number);
                if (!number || page < 1 || page > 8)
                    return usageError(QStringLiteral("the page must be a number from 1 to 8"));
                options.page = page - 1;
            }
        } else if (arg == u"--") {
            files << args.mid(i + 1);
            break;
        } else if (arg.startsWith(u'-') && arg.size() > 1) {
            return usageError(QStringLiteral("unknown option ") + arg);
        } else {
            files << arg;
        }
    }
    if (files.size() != 1)
        return usageError(QStringLiteral("give one assessment file"));
    options.file = files.constFirst();
    if (!options.output.isEmpty() && file_system::sameFile(options.file, options.output))
        return usageError(QStringLiteral("the output %1 is the assessment file").arg(options.output));
    if (options.output.isEmpty() && standardOutputIsTerminal())
        return usageError(QStringLiteral("standard output is a terminal: give --output FILE"));
    return std::nullopt;
}

QtMessageHandler g_qtMessages = nullptr;

// Qt's notes to a desktop session that this tool, which draws without a display, does not have:
// a user's terminal gets them only from Qt's own message handler, unasked, so they are dropped.
// Everything else Qt says goes on as before.
void withoutSessionNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    g_qtMessages(type, context, message);
}

} // namespace

int runPdf(int argc, char** argv)
{
    g_qtMessages = qInstallMessageHandler(withoutSessionNotes);
    // The PDF is drawn without a display unless the caller asks for a platform. Windows's own
    // needs none, and it has the system's fonts, which the offscreen one there does not find.
#ifndef Q_OS_WIN
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    const QGuiApplication app(argc, argv);
    PdfOptions options;
    if (const auto status = parse(command_line::arguments(argc, argv).mid(1), options))
        return *status;

    AssessmentEngine engine;
    FileError error;
    if (!engine.answers().readFromFile(options.file, &error)) {
        reportFileError(error);
        return 1;
    }
    // One page, or all eight in order and the improvement plan after them.
    std::vector<const Widget*> pages;
    for (const Widget* page : std::as_const(engine.tree()).family(family::fraWizard)) {
        if (!options.page || page->index() == *options.page)
            pages.push_back(page);
    }
    const PlanSheets plan([&engine] { return improvementPlan(engine.scorecard()); },
                          [] { return QLocale::c(); });

    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    const QString name = QFileInfo(options.file).fileName();
    auto printer = makePdfPrinter(pdf, QStringLiteral("Steam System Brevant - %1").arg(name), options.paper);
    QString reason;
    const bool printed =
        PrintReport(engine.tree())
            .printAnswerRecord(*printer, pages, name, &reason, options.page ? nullptr : &plan);
    printer.reset();
    if (!printed) {
        printError(QStringLiteral("%1: the PDF cannot be made: %2").arg(options.file, reason));
        return 1;
    }

    // Written as the score command writes its table: a regular file replaced only once whole,
    // a device or a FIFO in place, and every write checked.
    OutputFile out;
    const bool opened = options.output.isEmpty() ? out.openStandardOutput() : out.open(options.output);
    if (opened && out.write(pdf.data()) && out.commit())
        return 0;
    return outputFailure(out, options.output);
}

} // namespace brevant
