#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace brevant {

// The options of the commands that write results of whole assessments (plan, compare,
// portfolio): [--format text|csv|json] [--output FILE] and the assessment files.
struct ResultsOptions {
    enum class Format { Text, Csv, Json, Pdf };
    Format format = Format::Text;
    QString output;
    QStringList files;
};

// Reads args (after the command's name) wanting exactly files assessment files (one or more
// when files is 0), problem naming what is wanted when their number is wrong; --format pdf is
// taken when pdf says so. Returns the exit status of --help or of a usage error (after printing
// usage), or nothing when the command is to run.
std::optional<int> parseResultsOptions(const QStringList& args, const char* usage, qsizetype files,
                                       const QString& problem, ResultsOptions& options, bool pdf = false);

// Writes bytes to the output that options name, as score writes its table: a regular file
// replaced only once whole, a device or FIFO in place, standard output when none is named.
// Returns the exit status.
int writeResults(const QByteArray& bytes, const ResultsOptions& options);

} // namespace brevant
