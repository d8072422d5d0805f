#pragma once

#include "files/AnswerReader.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace brevant {

class AnswerScoring;
class ChangeFlag;
class Services;
class Widget;
class WidgetTree;
struct FileError;
struct Registries;

// The assessment file commands: Open, Save and Save As, the reset of every answer, and the
// unsaved-changes prompt when the window closes. A command that fails says why in a message
// box and leaves the window as it was, and the file it would have replaced as that was. Save
// writes nothing that Open would refuse or read otherwise.
class FileCommands {
public:
    FileCommands(WidgetTree& tree, const Registries& registries, Services& services, AnswerScoring& scoring,
                 ChangeFlag& fileChanged);

    // The path of the assessment file in use; empty until one is saved or opened.
    const QString& strFilePathName() const { return m_strFilePathName; }

    // Each returns whether the command completed (a new assessment begun, saved, or opened).
    // New asks about unsaved changes first, then puts every answer back to its start with no
    // file in use, as the window opens.
    bool doNew();
    bool doSave();
    bool doSaveAs();
    bool doOpen();
    // Open without its dialog, for a file named when the program started. A file that cannot
    // be opened is reported as Open reports it, and the window stays as it was.
    bool openAtStart(const QString& path);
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
    // Applies answers that were never saved (a recovery copy's bytes, read from copyPath) as
    // Open applies a file, then takes on filePath, the file they belong to (empty for a new
    // assessment), with its caption, and leaves the assessment marked changed. A copy that
    // cannot be applied whole leaves the window as it was.
    bool restoreUnsaved(const QByteArray& bytes, const QString& copyPath, const QString& filePath,
                        FileError* error);
    // The same for a file's bytes already read; path names the file in errors.
    bool readFromBytes(const QByteArray& bytes, const QString& path, FileError* error = nullptr);
    // resetAnswers, then readFromBytes, as Open does once it has read the file: the scores and
    // every caption roll up once, at the end. A file that fails changes nothing.
    bool resetAndRead(const QByteArray& bytes, const QString& path, FileError* error = nullptr);
    // The window is about to close: asks about unsaved changes; setting cancel keeps it open.
    void Form_Unload(bool& cancel);

private:
    // What Open does once it has the path.
    bool openPath(const QString& path);
    void applyCaptionRule(const QString& path);
    void reportFileError(const FileError& error);
    // Sets every answer a file read sets, in file order, and rolls the scores up once.
    void apply(const std::vector<AnswerReader::Setting>& settings);
    // The prompt about unsaved changes; true when the caller may go on.
    bool confirmDiscardOrSave();
    QString askSavePath();

    WidgetTree& m_tree;
    const Registries& m_registries;
    Services& m_services;
    AnswerScoring& m_scoring;
    ChangeFlag& m_fileChanged;
    QString m_strFilePathName;
    // The name the file dialog holds from one use to the next.
    QString m_dlgFileName;
    // What the reset sets, found at its first run.
    std::vector<Widget*> m_zeroPointOptions;
    std::vector<Widget*> m_yourScoreLabels;
    AnswerReader m_reader;
};

} // namespace brevant
