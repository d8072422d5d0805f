#include "cli/ScoreReport.h"

#include "files/FileSystem.h"
#include "scoring/BasicDataCheck.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string>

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

// Appends text in UTF-8.
void appendUtf8(std::string& out, const QString& text)
{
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
    const auto startsFormula = [](QChar c) {
        return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
    };
    const bool plain = (text.isEmpty() || !startsFormula(text.front())) &&
                       std::all_of(text.begin(), text.end(),
                                   [](QChar c) { return c >= u' ' && c <= u'~' && c != u',' && c != u'"'; });
    if (plain) {
        appendUtf8(out, text);
        return;
    }
    const QByteArray cell = csvText(text);
    out.append(cell.constData(), static_cast<size_t>(cell.size()));
}

// A file's name as its CSV cell spells it. A name that is not valid UTF-8 (which only raw bytes
// can spell) is written as a shell's $'...' would spell it: each byte that is not UTF-8 as \xHH,
// each backslash as \\ and each quote as \', so that no two such names share a cell.
QString csvFileName(const QString& name)
{
    if (!file_system::hasRawBytes(name))
        return name;
    QString spelt;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        const bool pairedLow = i > 0 && name[i - 1].isHighSurrogate();
        if (c >= 0xDC80 && c <= 0xDCFF && !pairedLow) {
            spelt += QStringLiteral("\\x") + QString::number(c & 0xFF, 16).toUpper();
            continue;
        }
        if (c == u'\\' || c == u'\'')
            spelt += u'\\';
        spelt += QChar(c);
    }
    return spelt;
}

void appendNumber(std::string& out, int value)
{
    char digits[16];
    const char* end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    out.append(digits, static_cast<size_t>(end - digits));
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

AssessmentScorer::AssessmentScorer() : m_form(m_services, frmSteamOp::Audience::Unseen)
{
    m_form.Form_Load();
    for (const char* key : kQuestionKeys)
        m_questions.emplace_back(QString::fromLatin1(key),
                                 m_form.colQuestions().item(QLatin1String(key)).get());
    for (const char* key : kSectionKeys)
        m_sections.emplace_back(QString::fromLatin1(key),
                                m_form.colSections().item(QLatin1String(key)).get());
    m_percent = &m_form.tree().at(QStringLiteral("lblPercentScore"));
    m_completed = m_form.colAnswers().item(QStringLiteral("dCompDate")).get();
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

QStringList AssessmentScorer::basicDataNames() const
{
    QStringList names;
    for (const Answer* answer : m_basicData) {
        const BasicDataField field = basicDataField(*answer->Control());
        names << QStringLiteral("%1. %2").arg(field.letter, field.name);
    }
    return names;
}

std::optional<ScoredFile> AssessmentScorer::score(const QString& path, FileError* error)
{
    const auto bytes = assessment_file::readAll(path, error);
    if (!bytes || !read(*bytes, path, error))
        return std::nullopt;
    return current(path);
}

bool AssessmentScorer::read(const QByteArray& bytes, const QString& path, FileError* error)
{
    return m_form.resetAndRead(bytes, path, error);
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
    for (const auto& section : m_form.colSections())
        scored.total += section->Score;
    // The summary page's own figure, written in the C locale.
    scored.percent = m_percent->caption().chopped(1);
    scored.completed = m_completed->Control()->text();
    scored.basicData.reserve(m_basicData.size());
    for (const Answer* answer : m_basicData)
        scored.basicData.emplace_back(answer->Name, answer->Control()->text());
    return scored;
}

ScoreTable::ScoreTable(Format format, QStringList basicDataKeys, QStringList basicDataColumns)
    : m_format(format), m_basicDataKeys(std::move(basicDataKeys)),
      m_basicDataColumns(basicDataColumns.isEmpty() ? m_basicDataKeys : std::move(basicDataColumns))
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
    for (const QString& column : m_basicDataColumns)
        header << csvText(column);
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
    std::string row;
    row.reserve(512);
    appendCsvText(row, csvFileName(file.file));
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
    return {row.data(), static_cast<qsizetype>(row.size())};
}

QByteArray ScoreTable::footer() const
{
    if (m_format == Format::Json)
        return m_rows > 0 ? "\n]\n" : "]\n";
    return {};
}

} // namespace brevant
