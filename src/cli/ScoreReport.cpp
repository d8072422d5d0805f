#include "cli/ScoreReport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

namespace brevant {

namespace {

// The question keys in the order of the summary results page.
const char* const kQuestionKeys[] = {"SC1", "SC2", "BM1", "BM2", "MS1", "MS2", "ST1", "WT1", "WT2",
                                     "WT3", "IN1", "IN2", "LK1", "WH1", "MN1", "BE1", "BE2", "BE3",
                                     "HR1", "DS1", "GB1", "GB2", "GB3", "PR1", "CR1", "FS1"};
const char* const kSectionKeys[] = {"SecSP", "SecSS", "SecBP", "SecDE"};

QByteArray csvField(const QString& text)
{
    QByteArray bytes = text.toUtf8();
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

QByteArray toCsv(const std::vector<ScoredFile>& files, const QStringList& basicDataKeys)
{
    QByteArrayList header{"file"};
    for (const char* key : kQuestionKeys)
        header << key;
    for (const char* key : kSectionKeys)
        header << key;
    header << "total"
           << "percent"
           << "dCompDate";
    for (const QString& key : basicDataKeys)
        header << key.toUtf8();

    QByteArray csv = header.join(',') + "\r\n";
    for (const ScoredFile& file : files) {
        QByteArrayList row{csvField(file.file)};
        for (const auto& [key, score] : file.questions)
            row << QByteArray::number(score);
        for (const auto& [key, score] : file.sections)
            row << QByteArray::number(score);
        row << QByteArray::number(file.total) << file.percent.toUtf8() << csvField(file.completed);
        for (const auto& [key, text] : file.basicData)
            row << csvField(text);
        csv += row.join(',') + "\r\n";
    }
    return csv;
}

QByteArray toJson(const std::vector<ScoredFile>& files)
{
    const auto number = [](int value) { return QByteArray::number(value); };
    QByteArray json = "[";
    for (const ScoredFile& file : files) {
        json += json.size() > 1 ? ",\n  " : "\n  ";
        json += "{\"file\": " + jsonString(file.file);
        json += ", \"questions\": " + jsonObject(file.questions, number);
        json += ", \"sections\": " + jsonObject(file.sections, number);
        json += ", \"total\": " + number(file.total);
        json += ", \"percent\": " + file.percent.toUtf8();
        json += ", \"completed\": " + jsonString(file.completed);
        json += ", \"basicData\": " + jsonObject(file.basicData, jsonString) + "}";
    }
    return json + (files.empty() ? "]\n" : "\n]\n");
}

} // namespace brevant
