/*
 * Implements brevant-cli compare: both assessment files are read into scorecards, compared, and
 * the comparison is rendered as text, CSV or JSON and handed to writeResults, whose status is
 * returned. A file that cannot be read is reported on standard error and ends the command with
 * status 1 before anything is written.
 */
#include "cli/CompareCommand.h"

#include "cli/Console.h"
#include "cli/ResultsOptions.h"
#include "files/FileError.h"
#include "plan/ComparisonFormat.h"
#include "window/frmSteamOp.h"

namespace brevant {

const char* const kCompareUsage =
    "Usage: brevant-cli compare [--format text|csv|json] [--output FILE] BEFORE.txt AFTER.txt\n"
    "\n"
    "Opens two Steam System Brevant assessment files exactly as the assessment window does,\n"
    "an earlier one and a later one, and writes each question's, each scored page's and the\n"
    "total score in both with the change from BEFORE to AFTER: the questions that gained or\n"
    "lost the most come first. The text form fits an 80-column terminal.\n"
    "\n"
    "Options:\n"
    "  --format text|csv|json   output format (default: text)\n"
    "  --output FILE            write to FILE instead of standard output; a regular FILE\n"
    "                           is replaced only once all of it is written, a device or\n"
    "                           FIFO is written in place; FILE may not be an assessment\n"
    "\n"
    "A file that cannot be read is reported on standard error as 'FILE: line N: reason' or\n"
    "'FILE: reason'. Exit status: 0 when the comparison was written, 1 when a file could\n"
    "not be read or the output not written, 2 for a usage error.\n";

int runCompare(const QStringList& args)
{
    ResultsOptions options;
    if (const auto status = parseResultsOptions(
            args, kCompareUsage, 2, QStringLiteral("give two assessment files: before and after"), options))
        return *status;
    const QString& before = options.files.at(0);
    const QString& after = options.files.at(1);
    FileError error;
    const auto first = readScorecard(before, &error);
    // AFTER is read only when BEFORE was, so error holds the single failure. If BEFORE cannot be
    // read, AFTER is never opened and error names BEFORE. An empty second covers both cases.
    const auto second = first ? readScorecard(after, &error) : std::nullopt;
    if (!second) {
        reportFileError(error);
        return 1;
    }
    const ScoreComparison comparison = compareScores(*first, *second);
    // CSV and JSON return from inside the switch. Text and the Pdf value break out to the text
    // form below, which is converted to UTF-8 bytes.
    switch (options.format) {
    case ResultsOptions::Format::Csv:
        return writeResults(comparisonCsv(comparison), options);
    case ResultsOptions::Format::Json:
        return writeResults(comparisonJson(comparison, before, after), options);
    case ResultsOptions::Format::Text:
    case ResultsOptions::Format::Pdf: // not taken
        break;
    }
    return writeResults(comparisonText(comparison, before, after).toUtf8(), options);
}

} // namespace brevant
