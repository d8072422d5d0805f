/*
 * Implements brevant-cli plan: one assessment file is read into a scorecard and turned into an
 * improvement plan once. That plan is rendered as text, CSV or JSON and passed to writeResults,
 * whose status becomes the exit status. A file that cannot be read is reported and ends the
 * command with 1 before any output is opened.
 */
#include "cli/PlanCommand.h"

#include "cli/Console.h"
#include "cli/ResultsOptions.h"
#include "files/FileError.h"
#include "plan/PlanFormat.h"
#include "window/frmSteamOp.h"

namespace brevant {

const char* const kPlanUsage =
    "Usage: brevant-cli plan [--format text|csv|json] [--output FILE] ASSESSMENT.txt\n"
    "\n"
    "Opens a Steam System Brevant assessment file exactly as the assessment window does\n"
    "and writes its improvement plan: for each of the 26 scored questions the points\n"
    "possible, scored and still to gain, the answer that would gain them, and the page,\n"
    "the topic and what to do. The questions with the most points to gain come first,\n"
    "those at full marks last, as strengths. The text form fits an 80-column terminal and\n"
    "begins with a chart of each scored page's score against its possible points.\n"
    "\n"
    "Options:\n"
    "  --format text|csv|json   output format (default: text)\n"
    "  --output FILE            write to FILE instead of standard output; a regular FILE\n"
    "                           is replaced only once all of it is written, a device or\n"
    "                           FIFO is written in place; FILE may not be the assessment\n"
    "\n"
    "A file that cannot be read is reported on standard error as 'FILE: line N: reason' or\n"
    "'FILE: reason'. Exit status: 0 when the plan was written, 1 when the file could not be\n"
    "read or the output not written, 2 for a usage error.\n";

int runPlan(const QStringList& args)
{
    ResultsOptions options;
    // A returned status ends the command at once. When none comes back, options.files holds the
    // file that constFirst reads below.
    if (const auto status =
            parseResultsOptions(args, kPlanUsage, 1, QStringLiteral("give one assessment file"), options))
        return *status;
    const QString& file = options.files.constFirst();
    FileError error;
    const auto scorecard = readScorecard(file, &error);
    if (!scorecard) {
        reportFileError(error);
        return 1;
    }
    const ImprovementPlan plan = improvementPlan(*scorecard);
    // CSV and JSON return inside the switch, JSON with the file name. Text and the unused Pdf
    // value break out to the text form, written as UTF-8.
    switch (options.format) {
    case ResultsOptions::Format::Csv:
        return writeResults(planCsv(plan), options);
    case ResultsOptions::Format::Json:
        return writeResults(planJson(plan, file), options);
    case ResultsOptions::Format::Text:
    case ResultsOptions::Format::Pdf: // not taken
        break;
    }
    return writeResults(planText(plan, file).toUtf8(), options);
}

} // namespace brevant
