#include "cli/ScoreReport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QRegularExpression>

namespace brevant {

namespace {

// The question keys in the order of the summary results page.
const char* const kQuestionKeys[] = {"SC1", "SC2", "BM1", "BM2", "MS1", "MS2", "ST1", "WT1", "WT2",
                                     "WT3", "IN1", "IN2", "LK1", "WH1", "MN1", "BE1", "BE2", "BE3",
                                     "HR1", "DS1", "GB1", "GB2", "GB3", "PR1", "CR1", "FS1"};
const char* const kSectionKeys[] = {"SecSP", "SecSS", "SecBP", "SecDE"};

bool isPlainNumber(const QString& text)
{
    static const QRegularExpression number(QRegularExpression::anchoredPattern(
        QStringLiteral("[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?")));
    return number.match(text).hasMatch();
}

// A typed text as a CSV cell: a text a spreadsheet would run as a formula is kept a text by a
// leading apostrophe, and a cell with a comma, quote or line break is quoted.
QByteArray csvText(const QString& text)
{
    constexpr QStringView formulaStarts = u"=+-@\t\r";
    QByteArray bytes = text.toUtf8();
    if (!text.isEmpty() && formulaStarts.contains(text[0]) && !isPlainNumber(text))
        bytes.prepend('\'');
    if (bytes.contains(',') || bytes.contains('"') || bytes.contains('\n') || bytes.contains('\r')) {
        bytes.replace("\"", "\"\"");
        bytes = '"' + bytes + '"';
    }
    return bytes;
}

QByteArray jsonString(const QString& text)
{
    // A one-element array is the shortest way to have Qt escape a string for JSON.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

template <typename Value, typename Write>
QByteArray jsonObject(const std::vector<std::pair<QString, Value>>& members, Write write)
{
    QByteArray bytes = "{";
    for (const auto& [key, value] : members) {
        if (bytes.size() > 1)
            bytes += ", ";
        bytes += jsonString(key) + ": " + write(value);
    }
    return bytes + "}";
}

} // namespace

AssessmentScorer::AssessmentScorer() : m_form(m_services)
{
    m_form.Form_Load();
    for (const auto& subsection : *m_form.colSections().item(QStringLiteral("SecBD"))->Subsections) {
        for (const auto& question : *subsection->Questions) {
            for (const auto& answer : *question->Answers)
                m_basicData.push_back(answer.get());
        }
    }
}

QStringList AssessmentScorer::basicDataKeys() const
{
    QStringList keys;
    for (const Answer* answer : m_basicData)
        keys << answer->Name;
    return keys;
}

std::optional<ScoredFile> AssessmentScorer::score(const QString& path, FileError* error)
{
    m_form.resetAnswers();
    if (!m_form.readFromFile(path, error))
        return std::nullopt;
    return current(path);
}

bool AssessmentScorer::read(const QByteArray& bytes, const QString& path, FileError* error)
{
    m_form.resetAnswers();
    return m_form.readFromBytes(bytes, path, error);
}

ScoredFile AssessmentScorer::current(const QString& path) const
{
    ScoredFile scored;
    scored.file = path;
    for (const char* key : kQuestionKeys)
        scored.questions.emplace_back(key, m_form.colQuestions().item(key)->Score);
    for (const char* key : kSectionKeys)
        scored.sections.emplace_back(key, m_form.colSections().item(key)->Score);
    for (const auto& section : m_form.colSections())
        scored.total += section->Score;
    // The summary page's own figure, written in the C locale.
    scored.percent = m_form.tree().at(QStringLiteral("lblPercentScore")).caption().chopped(1);
    scored.completed = m_form.colAnswers().item(QStringLiteral("dCompDate"))->Control()->text();
    for (const Answer* answer : m_basicData)
        scored.basicData.emplace_back(answer->Name, answer->Control()->text());
    return scored;
}

ScoreTable::ScoreTable(Format format, QStringList basicDataKeys)
    : m_format(format), m_basicDataKeys(std::move(basicDataKeys))
{
}

QByteArray ScoreTable::header() const
{
    if (m_format == Format::Json)
        return "[";
    QByteArrayList header{"file"};
    for (const char* key : kQuestionKeys)
        header << key;
    for (const char* key : kSectionKeys)
        header << key;
    header << "total"
           << "percent"
           << "dCompDate";
    for (const QString& key : m_basicDataKeys)
        header << key.toUtf8();
    return header.join(',') + "\r\n";
}

QByteArray ScoreTable::row(const ScoredFile& file)
{
    const auto number = [](int value) { return QByteArray::number(value); };
    if (m_format == Format::Json) {
        QByteArray json = m_rows++ > 0 ? ",\n  " : "\n  ";
        json += "{\"file\": " + jsonString(file.file);
        json += ", \"questions\": " + jsonObject(file.questions, number);
        json += ", \"sections\": " + jsonObject(file.sections, number);
        json += ", \"total\": " + number(file.total);
        json += ", \"percent\": " + file.percent.toUtf8();
        json += ", \"completed\": " + jsonString(file.completed);
        json += ", \"basicData\": " + jsonObject(file.basicData, jsonString) + "}";
        return json;
    }
    ++m_rows;
    QByteArrayList row{csvText(file.file)};
    for (const auto& [key, score] : file.questions)
        row << number(score);
    for (const auto& [key, score] : file.sections)
        row << number(score);
    row << number(file.total) << file.percent.toUtf8() << csvText(file.completed);
    for (const auto& [key, text] : file.basicData)
        row << csvText(text);
    return row.join(',') + "\r\n";
}

QByteArray ScoreTable::footer() const
{
    if (m_format == Format::Json)
        return m_rows > 0 ? "\n]\n" : "]\n";
    return {};
}

} // namespace brevant
