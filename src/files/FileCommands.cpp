#include "files/FileCommands.h"

#include "content/Questionnaire.h"
#include "files/AssessmentFile.h"
#include "model/ChangeFlag.h"
#include "model/KeyedCollection.h"
#include "model/Registries.h"
#include "scoring/AnswerScoring.h"
#include "widgets/Services.h"
#include "widgets/WidgetTree.h"

#include <QDir>
#include <QFileInfo>

#include <array>
#include <optional>

namespace brevant {

namespace {

const QString kFilter = QStringLiteral("Text Files (*.txt)|*.txt");
const QString kPromptText = QStringLiteral("Do you want to save changes?");
const QString kPromptTitle = QStringLiteral("File Has Changed");

// The 0-point option of every single-choice question, in the order the reset selects them.
constexpr std::array<std::int16_t, 21> kZeroPointOptions = {1,  4,  5,  9,  11, 17, 18, 20, 25, 28, 31,
                                                            35, 36, 42, 43, 45, 50, 52, 55, 60, 63};

// The value of an answer as a line of the file holds it.
QString fileValue(const Widget& control)
{
    switch (control.kind()) {
    case WidgetKind::TextBox:
        return control.text();
    case WidgetKind::OptionButton:
        return control.value() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return control.value() ? QStringLiteral("1") : QStringLiteral("0");
    }
}

} // namespace

FileCommands::FileCommands(WidgetTree& tree, const Registries& registries, Services& services,
                           AnswerScoring& scoring, ChangeFlag& fileChanged)
    : m_tree(tree), m_registries(registries), m_services(services), m_scoring(scoring),
      m_fileChanged(fileChanged), m_reader(registries.colAnswers)
{
}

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
    resetAnswers();
    // The next Save asks for a name, in the folder of the file left, never offering to
    // write over it.
    if (!m_strFilePathName.isEmpty())
        m_dlgFileName = QFileInfo(m_strFilePathName).absolutePath();
    m_strFilePathName.clear();
    m_tree.setCaption(m_tree.caption().section(QStringLiteral(" - "), 0, 0));
    m_fileChanged = false;
    return true;
}

bool FileCommands::doSave()
{
    if (m_strFilePathName.isEmpty()) {
        const QString path = askSavePath();
        if (path.isEmpty())
            return false;
        m_strFilePathName = path;
    }
    FileError error;
    if (!writeToFile(m_strFilePathName, &error)) {
        reportFileError(error);
        return false;
    }
    applyCaptionRule(m_strFilePathName);
    m_fileChanged = false;
    return true;
}

bool FileCommands::doSaveAs()
{
    const QString path = askSavePath();
    if (path.isEmpty())
        return false;
    FileError error;
    if (!writeToFile(path, &error)) {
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

bool FileCommands::openAtStart(const QString& path)
{
    // Made absolute as text: QFileInfo would lose the bytes of a name that is not UTF-8.
    return openPath(QDir::cleanPath(QDir::current().absoluteFilePath(path)));
}

bool FileCommands::openPath(const QString& path)
{
    m_dlgFileName = path;

    // A file that cannot be read, or fails on any line, leaves the window as it was.
    FileError error;
    const auto bytes = assessment_file::readAll(path, &error);
    if (!bytes) {
        reportFileError(error);
        return false;
    }
    if (!resetAndRead(*bytes, path, &error)) {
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
    m_tree.finishTyping();
    if (!m_fileChanged)
        return true;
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
    if (!confirmDiscardOrSave())
        cancel = true;
}

QByteArray FileCommands::fileBytes() const
{
    std::vector<assessment_file::Record> records;
    records.reserve(static_cast<size_t>(m_registries.colAnswers.count()));
    for (const auto& answer : m_registries.colAnswers)
        records.push_back({answer->Name, fileValue(*answer->Control())});
    return assessment_file::encode(records);
}

std::optional<QString> FileCommands::whyUnsavable() const
{
    return m_reader.whyUnreadable(fileBytes());
}

bool FileCommands::writeToFile(const QString& path, FileError* error) const
{
    // Nothing is written that Open would refuse or read otherwise: the old file stays whole.
    const QByteArray bytes = fileBytes();
    if (const auto problem = m_reader.whyUnreadable(bytes)) {
        if (error)
            *error = {path, 0, *problem};
        return false;
    }
    return assessment_file::writeAtomically(path, bytes, error);
}

bool FileCommands::readFromFile(const QString& path, FileError* error)
{
    const auto bytes = assessment_file::readAll(path, error);
    return bytes && readFromBytes(*bytes, path, error);
}

bool FileCommands::restoreUnsaved(const QByteArray& bytes, const QString& copyPath, const QString& filePath,
                                  FileError* error)
{
    if (!resetAndRead(bytes, copyPath, error))
        return false;
    if (!filePath.isEmpty()) {
        m_strFilePathName = filePath;
        applyCaptionRule(filePath);
    }
    m_fileChanged = true;
    return true;
}

bool FileCommands::resetAndRead(const QByteArray& bytes, const QString& path, FileError* error)
{
    const auto settings = m_reader.read(bytes, path, error);
    if (!settings)
        return false;
    AnswerScoring::Batch batch(m_scoring);
    resetAnswers();
    apply(*settings);
    return true;
}

bool FileCommands::readFromBytes(const QByteArray& bytes, const QString& path, FileError* error)
{
    const auto settings = m_reader.read(bytes, path, error);
    if (!settings)
        return false;
    apply(*settings);
    return true;
}

void FileCommands::apply(const std::vector<AnswerReader::Setting>& settings)
{
    AnswerScoring::Batch batch(m_scoring);
    for (const AnswerReader::Setting& setting : settings) {
        if (setting.control->kind() == WidgetKind::TextBox)
            setting.control->setText(setting.text);
        else
            setting.control->setValue(setting.state);
    }
    // An option a line selects and a later one clears leaves its question with none selected.
    m_scoring.rescoreClearedQuestions();
}

void FileCommands::resetAnswers()
{
    AnswerScoring::Batch batch(m_scoring);
    for (const auto& answer : m_registries.colAnswers) {
        Widget& control = *answer->Control();
        if (control.kind() == WidgetKind::TextBox)
            control.setText(QString());
        else
            control.setValue(false);
    }
    if (m_zeroPointOptions.empty()) {
        for (std::int16_t index : kZeroPointOptions)
            m_zeroPointOptions.push_back(&m_tree.at(QStringLiteral("opAnswer"), index));
        m_yourScoreLabels = m_tree.family(QStringLiteral("lblYourScore"));
    }
    for (Widget* option : m_zeroPointOptions)
        option->setValue(true);
    const QString zero = QStringLiteral("0");
    for (Widget* label : m_yourScoreLabels)
        m_scoring.setScoreLabelCaption(*label, zero);
}

void FileCommands::applyCaptionRule(const QString& path)
{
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
