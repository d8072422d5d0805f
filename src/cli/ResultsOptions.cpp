/*
 * Parses the options shared by the commands that report on whole assessments, and writes their
 * finished output. parseResultsOptions reads the arguments once, keeping the format as text and
 * the files in order. Only after that loop does it check the format, the number of files and that
 * the output is none of the inputs. writeResults then opens the named output or standard output
 * and writes all the bytes in one call before committing.
 */
#include "cli/ResultsOptions.h"

#include "cli/Console.h"
#include "files/FileSystem.h"
#include "files/OutputFile.h"

#include <cstdio>

namespace brevant {

std::optional<int> parseResultsOptions(const QStringList& args, const char* usage, qsizetype files,
                                       const QString& problem, ResultsOptions& options, bool pdf)
{
    // Kept as text until every argument is read, so the last --format wins and a bad value is
    // reported only after the loop.
    QString format = QStringLiteral("text");
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == u"-h" || arg == u"--help") {
            std::fputs(usage, stdout);
            return 0;
        }
        if (arg == u"--format" || arg == u"--output") {
            // A value must follow: --format or --output as the last argument is a usage error
            // instead of an index past the end.
            if (i + 1 >= args.size())
                return usageError(arg + QStringLiteral(" needs a value"));
            if (arg == u"--format")
                format = args[++i];
            else if (const auto status = takeOutput(args[++i], options.output))
                return status;
        } else if (arg == u"--") {
            options.files << args.mid(i + 1);
            break;
        } else if (arg.startsWith(u'-') && arg.size() > 1) {
            return usageError(QStringLiteral("unknown option ") + arg);
        } else {
            options.files << arg;
        }
    }
    if (format == u"text")
        options.format = ResultsOptions::Format::Text;
    else if (format == u"csv")
        options.format = ResultsOptions::Format::Csv;
    else if (format == u"json")
        options.format = ResultsOptions::Format::Json;
    else if (pdf && format == u"pdf")
        options.format = ResultsOptions::Format::Pdf;
    else if (pdf)
        return usageError(QStringLiteral("the format must be text, csv, json or pdf"));
    else
        return usageError(QStringLiteral("the format must be text, csv or json"));
    // With files 0, any number of files but none passes; otherwise the count must match exactly,
    // so files 2 with three names fails with problem.
    if (files == 0 ? options.files.isEmpty() : options.files.size() != files)
        return usageError(problem);
    for (const QString& file : options.files) {
        if (!options.output.isEmpty() && file_system::sameFile(file, options.output))
            return usageError(
                QStringLiteral("the output %1 is an assessment file to read").arg(options.output));
    }
    return std::nullopt;
}

int writeResults(const QByteArray& bytes, const ResultsOptions& options)
{
    OutputFile out;
    const bool opened = options.output.isEmpty() ? out.openStandardOutput() : out.open(options.output);
    // Commit runs only after the whole write succeeds; a failure at any step returns
    // outputFailure's status for the output named.
    if (opened && out.write(bytes) && out.commit())
        return 0;
    return outputFailure(out, options.output);
}

} // namespace brevant
