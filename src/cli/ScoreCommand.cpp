/*
 * Implements the score command: it parses the options, rejects an existing regular output that is
 * also an input, then streams a table with one row per file as each file is scored. Paths come
 * from forEachInput into the score lambda, which scores them with one AssessmentScorer and writes
 * each row through ScoreTable to the OutputFile. The header is written before the walk, and the
 * footer and commit after it; a conflict found during the walk cancels the output instead. A file
 * that cannot be scored is reported and makes the exit status 1, but the other files still get
 * rows.
 */
#include "cli/ScoreCommand.h"

#include "cli/Console.h"
#include "cli/ScoreInputs.h"
#include "cli/ScoreReport.h"
#include "files/FileSystem.h"
#include "files/OutputFile.h"

#include <cstdio>
#include <optional>

namespace brevant {

const char* const kScoreUsage =
    "Usage: brevant-cli score [--format csv|json] [--output FILE] [--files-from LIST]\n"
    "                         [ASSESSMENT.txt | FOLDER]...\n"
    "\n"
    "Scores Steam System Brevant assessment files exactly as the assessment window does\n"
    "when it opens them, and writes one row (CSV) or object (JSON) per file as soon as it\n"
    "is scored: the score of each of the 26 questions, of the four scored pages, the total\n"
    "and its percentage of 340, the completion date and the Basic Data answers as typed.\n"
    "A FOLDER is scored file by file: its *.txt files, sorted by name.\n"
    "\n"
    "Options:\n"
    "  --format csv|json   output format (default: csv)\n"
    "  --output FILE       write the table to FILE instead of standard output; a regular\n"
    "                      FILE is replaced only once the whole table is written, a device\n"
    "                      or FIFO is written in place; FILE may not be one of the inputs\n"
    "  --files-from LIST   also score the files (or folders) named in LIST, one path a\n"
    "                      line; '-' reads the list from standard input\n"
    "  --header keys|names head the Basic Data columns of the CSV with the answers' keys\n"
    "                      (BD7_1; the default) or with their names (F. Coal)\n"
    "  -h, --help          show this help\n"
    "\n"
    "In CSV, a typed text that begins with '=', '+', '-', '@', a tab or a CR and is not a\n"
    "plain number gets a leading apostrophe, so that a spreadsheet shows it as text.\n"
    "\n"
    "A file that cannot be read is reported on standard error as 'FILE: line N: reason' or\n"
    "'FILE: reason' and gets no row; the others are still scored. Only regular files of at\n"
    "most 1 MiB are read.\n"
    "Exit status: 0 when every file was scored, 1 when any failed or the output could not be\n"
    "written, 2 for a usage error.\n";

namespace {

// The parsed options; sources keep the command-line order of paths and lists, which is the order
// in which rows are written.
struct ScoreOptions {
    ScoreTable::Format format = ScoreTable::Format::Csv;
    bool names = false;
    QString output;
    std::vector<InputSource> sources;
};

// The options, or the exit status of a usage error (or of --help).
std::optional<int> parse(const QStringList& args, ScoreOptions& options)
{
    // CSV unless --format says otherwise; the value is checked only after the loop, so the last
    // --format wins.
    QString format = QStringLiteral("csv");
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == u"-h" || arg == u"--help") {
            std::fputs(kScoreUsage, stdout);
            return 0;
        }
        // Each of these four options takes the next argument as its value, even one that begins
        // with '-'.
        if (arg == u"--format" || arg == u"--output" || arg == u"--files-from" || arg == u"--header") {
            if (i + 1 >= args.size())
                return usageError(arg + QStringLiteral(" needs a value"));
            const QString& value = args[++i];
            if (arg == u"--format") {
                format = value;
            } else if (arg == u"--header") {
                if (value != u"keys" && value != u"names")
                    return usageError(QStringLiteral("the header must be keys or names"));
                options.names = value == u"names";
            } else if (arg == u"--output") {
                if (const auto status = takeOutput(value, options.output))
                    return status;
            } else {
                // --files-from may be given more than once; each list becomes its own source at
                // that place in the order.
                options.sources.push_back({InputSource::Kind::List, value});
            }
        } else if (arg == u"--") {
            // After '--', every argument is a path, even one that begins with '-'.
            for (const QString& path : args.mid(i + 1))
                options.sources.push_back({InputSource::Kind::Path, path});
            break;
        } else if (arg.startsWith(QStringLiteral("--"))) {
            return usageError(QStringLiteral("unknown option ") + arg);
        } else {
            options.sources.push_back({InputSource::Kind::Path, arg});
        }
    }
    if (format == u"json")
        options.format = ScoreTable::Format::Json;
    else if (format != u"csv")
        return usageError(QStringLiteral("the format must be csv or json"));
    // A list counts as a source, so --files-from alone passes here even if the list later names no
    // file.
    if (options.sources.empty())
        return usageError(QStringLiteral("no assessment file given"));
    return std::nullopt;
}

// The file of source that is the existing output, if there is one. A list counts too: it is
// read while the table is written.
QString outputAmong(const InputSource& source, const QString& output)
{
    const QString& path = source.value;
    // A list, or any path that is not a folder, is compared with the output directly; a folder is
    // compared file by file, over the same *.txt files the walk would score.
    if (source.kind == InputSource::Kind::List || file_system::kindOf(path) != file_system::FileKind::Folder)
        return file_system::sameFile(path, output) ? path : QString();
    // A folder that cannot be listed gives no conflict here; the walk hands the same failure to
    // inputFailed later.
    const auto files = file_system::textFilesIn(path, nullptr);
    if (!files)
        return {};
    for (const QString& name : *files) {
        QString file = file_system::pathIn(path, name);
        if (file_system::sameFile(file, output))
            return file;
    }
    return {};
}

int outputConflict(const QString& input, const QString& output)
{
    // The input is named separately only when its text differs from the output's, e.g. a file
    // found inside a folder or another spelling of the same path.
    const QString problem =
        input == output ? QStringLiteral("the output %1 is one of the files to score").arg(output)
                        : QStringLiteral("the output %1 is %2, one of the files to score").arg(output, input);
    return usageError(problem);
}

} // namespace

int runScore(const QStringList& args)
{
    ScoreOptions options;
    if (const auto status = parse(args, options))
        return *status;

    // An output that exists may not be read as an input: found before anything is written.
    const bool checkOutput =
        !options.output.isEmpty() && file_system::kindOf(options.output) == file_system::FileKind::Regular;
    if (checkOutput) {
        for (const InputSource& source : options.sources) {
            const QString input = outputAmong(source, options.output);
            if (!input.isEmpty())
                return outputConflict(input, options.output);
        }
    }

    OutputFile out;
    // Opened before anything is scored, so an output that cannot be opened fails before any file
    // is read.
    if (!(options.output.isEmpty() ? out.openStandardOutput() : out.open(options.output)))
        return outputFailure(out, options.output);
    AssessmentScorer scorer;
    ScoreTable table(options.format, scorer.columns(options.names ? AssessmentScorer::BasicDataHeader::Names
                                                                  : AssessmentScorer::BasicDataHeader::Keys));
    // For JSON this is the opening '[', for CSV the header row.
    if (!out.write(table.header()))
        return outputFailure(out, options.output);

    bool failed = false;
    QString conflict;
    // Returning false stops forEachInput. That happens on a conflict or a failed write; a file
    // that fails to score returns true so the walk goes on.
    const auto score = [&](const QString& path) {
        // A list is read as it goes, so its paths are checked here, before they are read.
        if (checkOutput && file_system::sameFile(path, options.output)) {
            conflict = path;
            return false;
        }
        FileError error;
        if (const auto scored = scorer.score(path, &error))
            return out.write(table.row(*scored));
        failed = true;
        reportFileError(error);
        return true;
    };
    // Folders and lists that cannot be read, and list lines that cannot be paths, come here and
    // only mark the run as failed.
    const auto inputFailed = [&](const FileError& error) {
        failed = true;
        reportFileError(error);
    };
    forEachInput(options.sources, score, inputFailed);
    // A conflict found during the walk cancels the output instead of committing it, and is
    // returned as a usage error.
    if (!conflict.isEmpty()) {
        out.cancel();
        return outputConflict(conflict, options.output);
    }
    if (!out.write(table.footer()) || !out.commit())
        return outputFailure(out, options.output);
    // Output failures were returned above; here the status is 1 only if some file or source
    // failed.
    return failed ? 1 : 0;
}

} // namespace brevant
