/*
 * Carries out the assessment file commands against four shared objects: the AnswerFile reads and
 * writes the answers, Services shows the file dialogs and message boxes, the WidgetTree holds the
 * caption, and the ChangeFlag records unsaved edits. Commands that replace the answers first pass
 * through confirmDiscardOrSave; reading goes through openPath and writing through
 * AnswerFile::writeToFile. Open and the saves end by setting the caption to the file's name and
 * clearing the flag, and any failure is shown by reportFileError. m_dlgFileName carries the
 * dialog's starting name from one command to the next.
 */
#include "files/FileCommands.h"

#include "content/Questionnaire.h"
#include "files/AssessmentFile.h"
#include "model/ChangeFlag.h"
#include "widgets/Services.h"
#include "widgets/WidgetTree.h"

#include <QDir>
#include <QFileInfo>

namespace brevant {

namespace {

const QString kFilter = QStringLiteral("Text Files (*.txt)|*.txt");
const QString kPromptText = QStringLiteral("Do you want to save changes?");
const QString kPromptTitle = QStringLiteral("File Has Changed");

} // namespace

FileCommands::FileCommands(WidgetTree& tree, AnswerFile& answers, Services& services, ChangeFlag& fileChanged)
    : m_tree(tree), m_answers(answers), m_services(services), m_fileChanged(fileChanged)
{
}

// A chosen path becomes the dialog's starting name for next time; a cancelled dialog returns empty
// and leaves it alone.
QString FileCommands::askSavePath()
{
    QString path = m_services.saveFileDialog(kFilter, m_dlgFileName);
    if (!path.isEmpty())
        m_dlgFileName = path;
    return path;
}

bool FileCommands::doNew()
{
    if (!confirmDiscardOrSave())
        return false;
    m_answers.resetAnswers();
    // The next Save asks for a name, in the folder of the file left, never offering to
    // write over it.
    if (!m_strFilePathName.isEmpty())
        m_dlgFileName = QFileInfo(m_strFilePathName).absolutePath();
    m_strFilePathName.clear();
    // Keeps the caption up to its first " - ": "Title - plant.txt" becomes "Title".
    m_tree.setCaption(m_tree.caption().section(QStringLiteral(" - "), 0, 0));
    m_fileChanged = false;
    return true;
}

bool FileCommands::doSave()
{
    // With no file in use, Save first asks for a path as Save As does, and stops if the dialog is
    // cancelled.
    if (m_strFilePathName.isEmpty()) {
        const QString path = askSavePath();
        if (path.isEmpty())
            return false;
        m_strFilePathName = path;
    }
    FileError error;
    if (!m_answers.writeToFile(m_strFilePathName, &error)) {
        reportFileError(error);
        return false;
    }
    applyCaptionRule(m_strFilePathName);
    m_fileChanged = false;
    return true;
}

// Save As takes on the new path only after the write succeeds, so a failed write keeps the earlier
// file in use.
bool FileCommands::doSaveAs()
{
    const QString path = askSavePath();
    if (path.isEmpty())
        return false;
    FileError error;
    if (!m_answers.writeToFile(path, &error)) {
        reportFileError(error);
        return false;
    }
    m_strFilePathName = path;
    applyCaptionRule(path);
    m_fileChanged = false;
    return true;
}

bool FileCommands::doOpen()
{
    if (!confirmDiscardOrSave())
        return false;
    const QString path = m_services.openFileDialog(kFilter, m_dlgFileName);
    if (path.isEmpty())
        return false;
    return openPath(path);
}

// Unlike openFile, it asks nothing about unsaved changes before reading.
bool FileCommands::openAtStart(const QString& path)
{
    // Made absolute as text: QFileInfo would lose the bytes of a name that is not UTF-8.
    return openPath(QDir::cleanPath(QDir::current().absoluteFilePath(path)));
}

bool FileCommands::openFile(const QString& path)
{
    if (!confirmDiscardOrSave())
        return false;
    return openPath(path);
}

bool FileCommands::openPath(const QString& path)
{
    // Set before reading, so the next dialog starts at this file even if opening it fails.
    m_dlgFileName = path;

    // A file that cannot be read, or fails on any line, leaves the window as it was.
    FileError error;
    const auto bytes = assessment_file::readAll(path, &error);
    if (!bytes) {
        reportFileError(error);
        return false;
    }
    if (!m_answers.resetAndRead(*bytes, path, &error)) {
        reportFileError(error);
        return false;
    }
    m_strFilePathName = path;
    applyCaptionRule(path);
    m_fileChanged = false;
    return true;
}

bool FileCommands::confirmDiscardOrSave()
{
    // Runs before the flag is tested, so whatever finishTyping commits is seen by the check.
    m_tree.finishTyping();
    if (!m_fileChanged)
        return true;
    // Yes saves, and a Save whose dialog is cancelled or whose write fails stops the caller too;
    // No goes on without saving; Cancel, or any other result, stops.
    switch (m_services.messageBox(kPromptText, kPromptTitle, MessageButtons::YesNoCancel)) {
    case MessageResult::Yes:
        // Going on is only safe once the answers are saved.
        return doSave();
    case MessageResult::No:
        return true;
    default:
        return false;
    }
}

void FileCommands::Form_Unload(bool& cancel)
{
    // cancel is only ever set here, never cleared.
    if (!confirmDiscardOrSave())
        cancel = true;
}

bool FileCommands::restoreUnsaved(const QByteArray& bytes, const QString& copyPath, const QString& filePath,
                                  FileError* error)
{
    if (!m_answers.resetAndRead(bytes, copyPath, error))
        return false;
    // An empty filePath keeps the current path and caption.
    if (!filePath.isEmpty()) {
        m_strFilePathName = filePath;
        applyCaptionRule(filePath);
    }
    // Marked changed even on success, so closing or opening asks before these unsaved answers are
    // lost.
    m_fileChanged = true;
    return true;
}

void FileCommands::applyCaptionRule(const QString& path)
{
    // Example: caption "Title - old.txt" and path "C:\data\plant.txt" give "Title - plant.txt":
    // backslashes become slashes, then only the text after the last slash is kept.
    const QString title = m_tree.caption().section(QStringLiteral(" - "), 0, 0);
    QString fileName = path;
    fileName.replace(u'\\', u'/');
    fileName = fileName.section(u'/', -1);
    m_tree.setCaption(title + QStringLiteral(" - ") + fileName);
}

void FileCommands::reportFileError(const FileError& error)
{
    m_services.messageBox(error.message(), QString::fromLatin1(kAppTitle), MessageButtons::Ok);
}

} // namespace brevant
