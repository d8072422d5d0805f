#pragma once

#include "engine/AssessmentEngine.h"
#include "files/AssessmentFile.h"
#include "widgets/NumberText.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace brevant {

// The scores and typed data of one assessment file.
struct ScoredFile {
    QString file;
    std::vector<std::pair<QString, int>> questions; // in the order of the summary page
    std::vector<std::pair<QString, int>> sections;  // SecSP, SecSS, SecBP, SecDE
    int total = 0;
    QString percent; // one decimal, "." as decimal point
    QString completed;
    std::vector<std::pair<QString, QString>> basicData; // answer key and text as typed
};

// The columns of a score table after the file's name: the scored questions in the
// questionnaire's order, the scored pages, then the Basic Data answers in the order of the file.
struct ScoreColumns {
    QStringList questions;
    QStringList sections;
    QStringList basicData;
};

// Scores assessment files through one assessment engine, loaded once: each file is read as
// Open reads it, after a reset of every answer.
class AssessmentScorer {
public:
    AssessmentScorer();

    std::optional<ScoredFile> score(const QString& path, FileError* error);
    // Resets every answer and reads a file's bytes; path names the file in errors. A file that
    // fails changes no answer, as a failed Open leaves the window.
    bool read(const QByteArray& bytes, const QString& path, FileError* error);
    // The scores and typed data of the answers set now, filed under path.
    ScoredFile current(const QString& path) const;
    // The answers set now, as a saved assessment file holds them, and why the window's Save
    // would refuse to write them (nothing when it would write them).
    QByteArray fileBytes() const { return m_engine.answers().fileBytes(); }
    std::optional<QString> whyUnsavable() const { return m_engine.answers().whyUnsavable(); }
    // What a row holds, in order, for the header: the Basic Data answers by their keys
    // (BD7_1), or by their names as a person gives them ("F. Coal").
    enum class BasicDataHeader { Keys, Names };
    ScoreColumns columns(BasicDataHeader header = BasicDataHeader::Keys) const;

private:
    AssessmentEngine m_engine;
    // What a row reads, found once: the scored questions and pages in the order of the
    // columns, the possible total, the completion date and the Basic Data answers.
    std::vector<std::pair<QString, const Question*>> m_questions;
    std::vector<std::pair<QString, const Section*>> m_sections;
    int m_possible = 0;
    PercentFormat m_percentFormat;
    const Answer* m_completed = nullptr;
    std::vector<const Answer*> m_basicData;
};

// Scored files as a table, written piece by piece so that nothing is kept between files: the
// header, one row per file, then the footer. CSV has a header row, RFC 4180 quoting and CR LF
// line ends; a typed text that a spreadsheet would take for a formula (it begins with "=",
// "+", "-", "@", a tab or a CR and is not a plain number) gets a leading apostrophe. JSON is
// an array of one object per file, texts as typed.
class ScoreTable {
public:
    enum class Format { Csv, Json };
    ScoreTable(Format format, ScoreColumns columns);

    QByteArray header() const;
    QByteArray row(const ScoredFile& file);
    QByteArray footer() const;

private:
    Format m_format;
    ScoreColumns m_columns;
    qint64 m_rows = 0;
};

} // namespace brevant
