#include "cli/PdfCommand.h"

#include "files/AssessmentFile.h"
#include "print/PainterPrinter.h"
#include "widgets/ScriptedServices.h"
#include "window/frmSteamOp.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <optional>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

namespace brevant {

namespace {

constexpr const char* kUsage =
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

struct PdfOptions {
    std::optional<int> page; // 0 to 7
    QPageSize::PageSizeId paper = QPageSize::A4;
    QString output;
    QString file;
};

int usageError(const QString& problem)
{
    std::fprintf(stderr, "brevant-cli: %s\n\n%s", qPrintable(problem), kUsage);
    return 2;
}

bool standardOutputIsTerminal()
{
#ifdef Q_OS_WIN
    return _isatty(_fileno(stdout)) != 0;
#else
    return isatty(fileno(stdout)) != 0;
#endif
}

bool writeToStandardOutput(const QByteArray& bytes)
{
#ifdef Q_OS_WIN
    // A PDF is binary: no line-end translation.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    return std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout) ==
               static_cast<size_t>(bytes.size()) &&
           std::fflush(stdout) == 0;
}

void reportFileError(const FileError& error)
{
    if (error.line > 0)
        std::fprintf(stderr, "%s: line %d: %s\n", qPrintable(error.path), error.line,
                     qPrintable(error.reason));
    else
        std::fprintf(stderr, "%s: %s\n", qPrintable(error.path), qPrintable(error.reason));
}

} // namespace

const char* pdfUsage()
{
    return kUsage;
}

int runPdfCommand(int argc, char** argv)
{
    // The PDF is drawn without a display unless the caller asks for a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(2);

    PdfOptions options;
    options.paper = usualPaper(QLocale::system());
    QStringList files;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == u"-h" || arg == u"--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == u"--page" || arg == u"--paper" || arg == u"--output") {
            if (i + 1 >= args.size())
                return usageError(arg + QStringLiteral(" needs a value"));
            const QString& value = args[++i];
            if (arg == u"--output") {
                options.output = value;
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
    if (options.output.isEmpty() && standardOutputIsTerminal())
        return usageError(QStringLiteral("standard output is a terminal: give --output FILE"));

    ScriptedServices services;
    frmSteamOp form(services);
    form.Form_Load();
    FileError error;
    if (!form.readFromFile(options.file, &error)) {
        reportFileError(error);
        return 1;
    }
    if (options.page)
        form.mnNav_Click(static_cast<std::int16_t>(*options.page));

    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    const QString name = QFileInfo(options.file).fileName();
    auto printer = makePdfPrinter(pdf, QStringLiteral("Steam System Brevant - %1").arg(name), options.paper);
    QString reason;
    const bool printed = form.printAnswerRecord(
        *printer, options.page ? ExportScope::CurrentPage : ExportScope::WholeAssessment, name, &reason);
    printer.reset();
    if (!printed) {
        std::fprintf(stderr, "%s: the PDF cannot be made: %s\n", qPrintable(options.file),
                     qPrintable(reason));
        return 1;
    }
    if (options.output.isEmpty())
        return writeToStandardOutput(pdf.data()) ? 0 : 1;
    if (!assessment_file::writeAtomically(options.output, pdf.data(), &error)) {
        reportFileError(error);
        return 1;
    }
    return 0;
}

} // namespace brevant
