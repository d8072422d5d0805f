/*
 * Scores assessment files with one engine and turns each result into a CSV or JSON row. The
 * constructor of AssessmentScorer looks up, once, the scored questions, the pages, the completion
 * date and the Basic Data answers. score reads each file into the engine, and current copies those
 * answers' scores and texts into a ScoredFile. ScoreTable returns the header, each row and the
 * footer as separate byte chunks, counting rows so that JSON gets its commas and brackets right.
 */
#include "cli/ScoreReport.h"

#include "plan/PlainText.h"
#include "scoring/BasicDataCheck.h"
#include "widgets/NumberText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string>

namespace brevant {

namespace {

// Appends text in UTF-8.
void appendUtf8(std::string& out, const QString& text)
{
    // Fast path: text that is all ASCII is its own UTF-8, one byte per character, so no QByteArray
    // is built.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        for (QChar c : text)
            out.push_back(static_cast<char>(c.unicode()));
        return;
    }
    const QByteArray bytes = text.toUtf8();
    out.append(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// Appends text as a CSV cell; plain printable ASCII that needs neither quotes nor the
// apostrophe, which is what typed figures are, goes in as it is.
void appendCsvText(std::string& out, const QString& text)
{
    // The leading characters that make a spreadsheet read a cell as a formula.
    const auto startsFormula = [](QChar c) {
        return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
    };
    // Plain means printable ASCII with no comma, no quote and no formula start, e.g. '12.5' or
    // 'Plant A'; an empty text is plain and gives an empty cell. '-3' or 'a,b' go to csvTypedCell,
    // which applies the quoting and apostrophe rules.
    const bool plain = (text.isEmpty() || !startsFormula(text.front())) &&
                       std::all_of(text.begin(), text.end(),
                                   [](QChar c) { return c >= u' ' && c <= u'~' && c != u',' && c != u'"'; });
    if (plain) {
        appendUtf8(out, text);
        return;
    }
    const QByteArray cell = plain_text::csvTypedCell(text);
    out.append(cell.constData(), static_cast<size_t>(cell.size()));
}

void appendNumber(std::string& out, int value)
{
    // Sixteen chars hold any 32-bit int (at most ten digits and a sign), so to_chars has room for
    // every value.
    char digits[16];
    const char* end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    out.append(digits, static_cast<size_t>(end - digits));
}

QByteArray jsonString(const QString& text)
{
    // A one-element array is the shortest way to have Qt escape a string for JSON.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // Strips the '[' and ']' of the compact array, leaving the quoted, escaped string.
    return array.mid(1, array.size() - 2);
}

template <typename Value, typename Write>
QByteArray jsonObject(const std::vector<std::pair<QString, Value>>& members, Write write)
{
    // The size test puts ', ' before every member but the first; an empty vector gives '{}'.
    QByteArray bytes = "{";
    for (const auto& [key, value] : members) {
        if (bytes.size() > 1)
            bytes += ", ";
        bytes += jsonString(key) + ": " + write(value);
    }
    return bytes + "}";
}

} // namespace

AssessmentScorer::AssessmentScorer()
{
    // The engine's registries and score links are read once here; the pointers kept below are read
    // again for every file.
    const Registries& registries = m_engine.registries();
    const ScoreLinks& links = m_engine.scoring().links();
    for (const QuestionLink* link : links.scoredQuestions())
        m_questions.emplace_back(link->question->Name, link->question);
    for (const SectionLink* page : links.scoredPages())
        m_sections.emplace_back(page->section->Name, page->section);
    m_possible = links.possible();
    // The completion date answer, looked up by its key; current reads its control's text for every
    // row.
    m_completed = registries.colAnswers.item(QStringLiteral("dCompDate")).get();
    // Basic Data answers are gathered in subsection, question and answer order, which fixes the
    // order of both the columns and each row's values.
    for (const auto& subsection : *registries.colSections.item(QStringLiteral("SecBD"))->Subsections) {
        for (const auto& question : *subsection->Questions) {
            for (const auto& answer : *question->Answers)
                m_basicData.push_back(answer.get());
        }
    }
}

ScoreColumns AssessmentScorer::columns(BasicDataHeader header) const
{
    ScoreColumns columns;
    for (const auto& [key, question] : m_questions)
        columns.questions << key;
    for (const auto& [key, section] : m_sections)
        columns.sections << key;
    for (const Answer* answer : m_basicData) {
        // Keys gives the answer's Name; Names builds 'letter. name' from basicDataField, e.g. 'F.
        // Coal'.
        if (header == BasicDataHeader::Keys) {
            columns.basicData << answer->Name;
        } else {
            const BasicDataField field = basicDataField(*answer->Control());
            columns.basicData << QStringLiteral("%1. %2").arg(field.letter, field.name);
        }
    }
    return columns;
}

std::optional<ScoredFile> AssessmentScorer::score(const QString& path, FileError* error)
{
    const auto bytes = assessment_file::readAll(path, error);
    // Either failure leaves error as the failing call set it and gives no result.
    if (!bytes || !read(*bytes, path, error))
        return std::nullopt;
    return current(path);
}

bool AssessmentScorer::read(const QByteArray& bytes, const QString& path, FileError* error)
{
    return m_engine.answers().resetAndRead(bytes, path, error);
}

ScoredFile AssessmentScorer::current(const QString& path) const
{
    ScoredFile scored;
    scored.file = path;
    scored.questions.reserve(m_questions.size());
    for (const auto& [key, question] : m_questions)
        scored.questions.emplace_back(key, question->Score);
    scored.sections.reserve(m_sections.size());
    for (const auto& [key, section] : m_sections)
        scored.sections.emplace_back(key, section->Score);
    // The total adds the score of every section, not only the scored pages.
    for (const auto& section : m_engine.registries().colSections)
        scored.total += section->Score;
    // The summary page's figure, written in the C locale.
    scored.percent = m_percentFormat.number(percentOf(scored.total, m_possible).value_or(0.0));
    scored.completed = m_completed->Control()->text();
    scored.basicData.reserve(m_basicData.size());
    for (const Answer* answer : m_basicData)
        scored.basicData.emplace_back(answer->Name, answer->Control()->text());
    return scored;
}

ScoreTable::ScoreTable(Format format, ScoreColumns columns) : m_format(format), m_columns(std::move(columns))
{
}

QByteArray ScoreTable::header() const
{
    // JSON rows go inside one array, opened here and closed by footer.
    if (m_format == Format::Json)
        return "[";
    QByteArrayList header{"file"};
    // Question keys, then section keys, in the same order as current fills the scores.
    for (const QString& key : m_columns.questions + m_columns.sections)
        header << key.toUtf8();
    header << "total"
           << "percent"
           << "dCompDate";
    // Names hold commas and spaces: quoted as any cell.
    for (const QString& column : m_columns.basicData)
        header << plain_text::csvCell(column);
    return header.join(',') + "\r\n";
}

QByteArray ScoreTable::row(const ScoredFile& file)
{
    const auto number = [](int value) { return QByteArray::number(value); };
    if (m_format == Format::Json) {
        // The first row begins with a newline and each later one with a comma; m_rows also tells
        // footer whether any row was written.
        QByteArray json = m_rows++ > 0 ? ",\n  " : "\n  ";
        json += "{\"file\": " + jsonString(file.file);
        json += ", \"questions\": " + jsonObject(file.questions, number);
        json += ", \"sections\": " + jsonObject(file.sections, number);
        json += ", \"total\": " + number(file.total);
        // percent goes in unquoted, as a JSON number, because it is written with '.' as its
        // decimal point.
        json += ", \"percent\": " + file.percent.toUtf8();
        json += ", \"completed\": " + jsonString(file.completed);
        json += ", \"basicData\": " + jsonObject(file.basicData, jsonString) + "}";
        return json;
    }
    ++m_rows;
    std::string row;
    row.reserve(512);
    // The file name goes through csvFileName and then through the usual cell rules.
    appendCsvText(row, plain_text::csvFileName(file.file));
    for (const auto& [key, score] : file.questions) {
        row += ',';
        appendNumber(row, score);
    }
    for (const auto& [key, score] : file.sections) {
        row += ',';
        appendNumber(row, score);
    }
    row += ',';
    appendNumber(row, file.total);
    row += ',';
    appendUtf8(row, file.percent);
    row += ',';
    appendCsvText(row, file.completed);
    for (const auto& [key, text] : file.basicData) {
        row += ',';
        appendCsvText(row, text);
    }
    row += "\r\n";
    // The built row is returned as bytes of the same length.
    return {row.data(), static_cast<qsizetype>(row.size())};
}

QByteArray ScoreTable::footer() const
{
    if (m_format == Format::Json)
        return m_rows > 0 ? "\n]\n" : "]\n";
    return {};
}

} // namespace brevant
