#pragma once

#include "files/AnswerReader.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace brevant {

class AnswerScoring;
class Widget;
class WidgetTree;
struct FileError;
struct Registries;

// The answers as an assessment file holds them: every answer back to its start, the bytes that
// Save writes, and a file's lines applied to the answers, with the scores rolled up once. It
// asks nobody anything; the file commands add the dialogs.
class AnswerFile {
public:
    AnswerFile(WidgetTree& tree, const Registries& registries, AnswerScoring& scoring);

    // Every answer back to its starting state: boxes empty and unticked, each single-choice
    // question on its 0-point option.
    void resetAnswers();
    // The bytes that Save writes: every answer, in the assessment file format.
    QByteArray fileBytes() const;
    // Why Save would write nothing now: the answers would not read back as they are
    // (AnswerReader::whyUnreadable). Nothing when Save can write them.
    std::optional<QString> whyUnsavable() const;
    // Writes every answer to path, replacing the file only once all of it is written; nothing
    // when whyUnsavable says why. On failure returns false and sets error.
    bool writeToFile(const QString& path, FileError* error = nullptr) const;
    // Applies every line of the file at path to its answer. On failure (the file cannot be
    // read, or a line that no answer can take) returns false and applies nothing.
    bool readFromFile(const QString& path, FileError* error = nullptr);
    // The same for a file's bytes already read; path names the file in errors.
    bool readFromBytes(const QByteArray& bytes, const QString& path, FileError* error = nullptr);
    // resetAnswers, then readFromBytes, as Open does once it has read the file: the scores and
    // every caption roll up once, at the end. A file that fails changes nothing.
    bool resetAndRead(const QByteArray& bytes, const QString& path, FileError* error = nullptr);

private:
    // Sets every answer a file read sets, in file order, and rolls the scores up once.
    void apply(const std::vector<AnswerReader::Setting>& settings);

    WidgetTree& m_tree;
    const Registries& m_registries;
    AnswerScoring& m_scoring;
    // What the reset sets, found at its first run.
    std::vector<Widget*> m_zeroPointOptions;
    std::vector<Widget*> m_yourScoreLabels;
    AnswerReader m_reader;
};

} // namespace brevant
