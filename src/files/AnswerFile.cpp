/*
 * Turns the form's answers into assessment-file bytes and back again. Saving builds one record per
 * registered answer, encodes it, and writes only if AnswerReader would read those bytes back as
 * the same answers. Reading parses and checks the whole file before any control changes, so a
 * failing file leaves the form as it was. Settings are applied inside an AnswerScoring batch, so
 * the scores roll up once. resetAnswers clears every control, then selects the zero-point options
 * and sets the score labels to "0", finding those widgets on its first run.
 */
#include "files/AnswerFile.h"

#include "files/AssessmentFile.h"
#include "model/KeyedCollection.h"
#include "model/Registries.h"
#include "scoring/AnswerScoring.h"
#include "widgets/WidgetTree.h"

#include <array>

namespace brevant {

namespace {

// The 0-point option of every single-choice question, in the order the reset selects them.
constexpr std::array<std::int16_t, 21> kZeroPointOptions = {1,  4,  5,  9,  11, 17, 18, 20, 25, 28, 31,
                                                            35, 36, 42, 43, 45, 50, 52, 55, 60, 63};

// The value of an answer as a line of the file holds it.
QString fileValue(const Widget& control)
{
    // Text boxes keep their raw text, option buttons write True or False, and other controls write
    // 1 or 0: the values AnswerReader's controlValue accepts for each kind.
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

AnswerFile::AnswerFile(WidgetTree& tree, const Registries& registries, AnswerScoring& scoring)
    : m_tree(tree), m_registries(registries), m_scoring(scoring), m_reader(registries.colAnswers)
{
}

QByteArray AnswerFile::fileBytes() const
{
    std::vector<assessment_file::Record> records;
    records.reserve(static_cast<size_t>(m_registries.colAnswers.count()));
    for (const auto& answer : m_registries.colAnswers)
        records.push_back({answer->Name, fileValue(*answer->Control())});
    return assessment_file::encode(records);
}

std::optional<QString> AnswerFile::whyUnsavable() const
{
    return m_reader.whyUnreadable(fileBytes());
}

bool AnswerFile::writeToFile(const QString& path, FileError* error) const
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

bool AnswerFile::readFromFile(const QString& path, FileError* error)
{
    const auto bytes = assessment_file::readAll(path, error);
    // readAll has already set error when it returns nothing, and the && stops before any parsing.
    return bytes && readFromBytes(*bytes, path, error);
}

bool AnswerFile::resetAndRead(const QByteArray& bytes, const QString& path, FileError* error)
{
    // The file is read before the reset, so a file that fails returns here with nothing cleared.
    const auto settings = m_reader.read(bytes, path, error);
    if (!settings)
        return false;
    // The batch is held across resetAnswers and apply, so the scores and captions roll up once, at
    // the end.
    AnswerScoring::Batch batch(m_scoring);
    resetAnswers();
    apply(*settings);
    return true;
}

bool AnswerFile::readFromBytes(const QByteArray& bytes, const QString& path, FileError* error)
{
    const auto settings = m_reader.read(bytes, path, error);
    if (!settings)
        return false;
    apply(*settings);
    return true;
}

void AnswerFile::apply(const std::vector<AnswerReader::Setting>& settings)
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

void AnswerFile::resetAnswers()
{
    AnswerScoring::Batch batch(m_scoring);
    for (const auto& answer : m_registries.colAnswers) {
        Widget& control = *answer->Control();
        if (control.kind() == WidgetKind::TextBox)
            control.setText(QString());
        else
            control.setValue(false);
    }
    // The widget lookups by name and index happen only once; later resets reuse the stored
    // pointers.
    if (m_zeroPointOptions.empty()) {
        for (std::int16_t index : kZeroPointOptions)
            m_zeroPointOptions.push_back(&m_tree.at(QStringLiteral("opAnswer"), index));
        m_yourScoreLabels = m_tree.family(QStringLiteral("lblYourScore"));
    }
    // This runs after the clearing loop, so each single-choice question ends on its zero-point
    // option rather than with none selected.
    for (Widget* option : m_zeroPointOptions)
        option->setValue(true);
    const QString zero = QStringLiteral("0");
    for (Widget* label : m_yourScoreLabels)
        m_scoring.setScoreLabelCaption(*label, zero);
}

} // namespace brevant
