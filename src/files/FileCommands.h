#pragma once

#include <QByteArray>
#include <QString>

namespace brevant {

class AnswerScoring;
class Services;
class WidgetTree;
struct FileError;
struct Registries;

// The assessment file commands: Open, Save and Save As, the reset of every answer, and the
// unsaved-changes prompt when the window closes. A command that fails says why in a message
// box and leaves the file it would have replaced as it was.
class FileCommands {
public:
    FileCommands(WidgetTree& tree, const Registries& registries, Services& services, AnswerScoring& scoring,
                 bool& fileChanged);

    // The path of the assessment file in use; empty until one is saved or opened.
    const QString& strFilePathName() const { return m_strFilePathName; }

    // Each returns whether the command completed (saved, or opened).
    bool doSave();
    bool doSaveAs();
    bool doOpen();
    // Every answer back to its starting state: boxes empty and unticked, each single-choice
    // question on its 0-point option.
    void resetAnswers();
    // Writes every answer to path, replacing the file only once all of it is written.
    // On failure returns false and sets error.
    bool writeToFile(const QString& path, FileError* error = nullptr) const;
    // Applies every line of the file at path to its answer. On failure (the file cannot be
    // read, or a line that no answer can take) returns false; lines before it stay applied.
    bool readFromFile(const QString& path, FileError* error = nullptr);
    // The same for a file's bytes already read; path names the file in errors.
    bool readFromBytes(const QByteArray& bytes, const QString& path, FileError* error = nullptr);
    // Every answer as the file that writeToFile writes holds it.
    QByteArray fileBytes() const;
    // The window is about to close: asks about unsaved changes; setting cancel keeps it open.
    void Form_Unload(bool& cancel);

private:
    void applyCaptionRule(const QString& path);
    void reportFileError(const FileError& error);
    // Applies the lines of a file's bytes to their answers, up to the first that fails.
    bool applyLines(const QByteArray& bytes, const QString& path, FileError* error);
    // The prompt about unsaved changes; true when the caller may go on.
    bool confirmDiscardOrSave();
    QString askSavePath();

    WidgetTree& m_tree;
    const Registries& m_registries;
    Services& m_services;
    AnswerScoring& m_scoring;
    bool& m_fileChanged;
    QString m_strFilePathName;
    // The name the file dialog holds from one use to the next.
    QString m_dlgFileName;
};

} // namespace brevant
