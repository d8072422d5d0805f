// The assessment file reader under a fuzzer: any bytes in. The reader takes them as Open does
// (all of a file, or none of it), brevant-cli builds its rows from what was read, and the
// answers left on the form are saved and read back. Save must take whatever a file set; a
// saved file must always read, give the same bytes when saved again and the same scores: so
// Open, Save and a reopen can never disagree about an assessment.
#include "cli/ScoreReport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace brevant;

namespace {

void require(bool condition, const char* broken)
{
    if (condition)
        return;
    std::fprintf(stderr, "fuzz_reader: %s\n", broken);
    std::abort();
}

// The CLI's CSV row and JSON object of the answers on the form; the JSON must parse.
QByteArray rows(const AssessmentScorer& scorer, const QString& name)
{
    const ScoredFile scored = scorer.current(name);
    ScoreTable csv(ScoreTable::Format::Csv, scorer.columns());
    ScoreTable json(ScoreTable::Format::Json, scorer.columns());
    const QByteArray object = json.row(scored);
    QJsonParseError error{};
    const QJsonArray array = QJsonDocument::fromJson(json.header() + object + json.footer(), &error).array();
    require(error.error == QJsonParseError::NoError && array.size() == 1, "the JSON row parses");
    require(array.first().toObject().value(QStringLiteral("total")).toInt() == scored.total,
            "the JSON row carries the total");
    return csv.row(scored) + object;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static AssessmentScorer scorer;
    const QString name = QStringLiteral("fuzz.txt");
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));

    FileError error;
    const QByteArray before = scorer.fileBytes();
    if (!scorer.read(bytes, name, &error)) {
        require(error.path == name && !error.reason.isEmpty(), "a failed read says why");
        require(error.line >= 1 || error.reason == QLatin1String("holds no answers"),
                "a failed read names its line, or finds no answers at all");
        require(scorer.fileBytes() == before, "a failed read changes no answer");
    }
    const QByteArray scores = rows(scorer, name);

    // Whatever the reader left is what Save writes: it never refuses what a file set.
    require(!scorer.whyUnsavable(), "what a file set can be saved");
    const QByteArray saved = scorer.fileBytes();
    require(scorer.read(saved, name, &error), "a saved file reads back");
    require(rows(scorer, name) == scores, "a saved file reads back to the same scores");
    require(scorer.fileBytes() == saved, "a saved file reads back to the same bytes");
    return 0;
}
