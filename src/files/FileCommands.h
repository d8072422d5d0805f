#pragma once

#include "files/AnswerFile.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace brevant {

class ChangeFlag;
class Services;
class WidgetTree;
struct FileError;

// The assessment file commands: Open, Save and Save As, the reset of every answer, and the
// unsaved-changes prompt when the window closes. A command that fails says why in a message
// box and leaves the window as it was, and the file it would have replaced as that was. Save
// writes nothing that Open would refuse or read otherwise.
class FileCommands {
public:
    FileCommands(WidgetTree& tree, AnswerFile& answers, Services& services, ChangeFlag& fileChanged);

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
    // Open without its dialog, for a file picked elsewhere (a portfolio's assessment): asks about
    // unsaved changes first, as Open does, and reports a file that cannot be opened as Open does.
    bool openFile(const QString& path);
    // The bytes that Save writes: every answer, in the assessment file format.
    QByteArray fileBytes() const { return m_answers.fileBytes(); }
    // Applies answers that were never saved (a recovery copy's bytes, read from copyPath) as
    // Open applies a file, then takes on filePath, the file they belong to (empty for a new
    // assessment), with its caption, and leaves the assessment marked changed. A copy that
    // cannot be applied whole leaves the window as it was.
    bool restoreUnsaved(const QByteArray& bytes, const QString& copyPath, const QString& filePath,
                        FileError* error);
    // The window is about to close: asks about unsaved changes; setting cancel keeps it open.
    void Form_Unload(bool& cancel);

private:
    // What Open does once it has the path.
    bool openPath(const QString& path);
    void applyCaptionRule(const QString& path);
    void reportFileError(const FileError& error);
    // The prompt about unsaved changes; true when the caller may go on.
    bool confirmDiscardOrSave();
    QString askSavePath();

    WidgetTree& m_tree;
    AnswerFile& m_answers;
    Services& m_services;
    ChangeFlag& m_fileChanged;
    QString m_strFilePathName;
    // The name the file dialog holds from one use to the next.
    QString m_dlgFileName;
};

} // namespace brevant
