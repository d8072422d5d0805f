#include "files/AnswerReader.h"

#include "files/AssessmentFile.h"
#include "model/Assessment.h"
#include "widgets/Widget.h"

#include <algorithm>

namespace brevant {

namespace {

// The state a file value gives an option button or a check box, or nothing when the value
// is not one the control can take.
std::optional<bool> controlValue(const Widget& control, QStringView value)
{
    // Blanks around the value are allowed; the files this program writes have none.
    const auto bare = [](QChar c) { return c > u' ' && c < u'\x7f'; };
    const QStringView plain =
        !value.isEmpty() && bare(value.front()) && bare(value.back()) ? value : value.trimmed();
    if (control.kind() == WidgetKind::OptionButton) {
        if (equalsAsciiFolded(plain, u"true"))
            return true;
        if (equalsAsciiFolded(plain, u"false"))
            return false;
        return std::nullopt;
    }
    if (plain == u"1")
        return true;
    if (plain == u"0")
        return false;
    return std::nullopt;
}

// A text box as a message names it: by what a screen reader calls it, where the window has
// that (of a question of several sentences, the first), and by its answer key.
QString boxName(const Answer& answer)
{
    QString name = answer.Control()->accessible().name;
    if (name.isEmpty())
        return answer.Name;
    constexpr qsizetype kShortestSentence = 20; // "No. 6 Fuel Oil" is one
    if (const qsizetype end = name.indexOf(QStringLiteral(". ")); end >= kShortestSentence)
        name.truncate(end);
    return QStringLiteral("\"%1\" (%2)").arg(name, answer.Name);
}

const QChar* lineBreak(const QChar* from, const QChar* end)
{
    return std::find_if(from, end, [](QChar c) { return c == u'\n' || c == u'\r'; });
}

} // namespace

AnswerReader::AnswerReader(const AnswerRegistry& answers) : m_answers(answers) {}

std::optional<std::vector<AnswerReader::Setting>>
AnswerReader::read(const QByteArray& bytes, const QString& path, FileError* error) const
{
    const auto fail = [&](qint64 line, const QString& reason) -> std::optional<std::vector<Setting>> {
        if (error)
            *error = {path, line, reason};
        return std::nullopt;
    };
    const auto text = assessment_file::decodeText(bytes, path, error);
    if (!text)
        return std::nullopt;

    std::vector<Setting> settings;
    settings.reserve(static_cast<size_t>(m_answers.count()));
    // Whether the last record is a text box, which a line that starts no record goes on with.
    bool textGoesOn = false;
    // Empty lines after that text, which are its own only when more of it follows or its
    // line ends at CR as the writer ends it: blank lines between records of a file whose line
    // ends are all LF are none of its text.
    qsizetype blankLines = 0;
    assessment_file::LineReader lines(*text);
    for (assessment_file::LineView line; lines.next(line);) {
        const auto [key, value, hasEquals] = assessment_file::parseField(line.text);
        const auto* answer = hasEquals || !line.continued ? m_answers.find(key) : nullptr;
        if (!answer) {
            if (line.continued && textGoesOn) {
                if (line.text.isEmpty() && !line.endsAtCr) {
                    ++blankLines;
                    continue;
                }
                QString& typed = settings.back().text;
                typed += QString(blankLines + 1, u'\n');
                typed += line.text;
                blankLines = 0;
                continue;
            }
            if (line.continued && line.text.isEmpty())
                continue;
            return fail(line.number, QStringLiteral("names no answer of this questionnaire"));
        }
        Widget& control = *(*answer)->Control();
        textGoesOn = control.kind() == WidgetKind::TextBox;
        blankLines = 0;
        if (textGoesOn) {
            settings.push_back({&control, value.toString(), false});
            continue;
        }
        const auto state = controlValue(control, value);
        if (!state)
            return fail(line.number, QStringLiteral("holds a value that its answer cannot take"));
        settings.push_back({&control, QString(), *state});
    }
    if (settings.empty())
        return fail(0, QStringLiteral("holds no answers"));
    return settings;
}

std::optional<QString> AnswerReader::whyUnreadable(const QByteArray& bytes) const
{
    const Answer* longest = nullptr;
    for (const auto& answer : m_answers) {
        const QString& text = answer->Control()->text();
        if (answer->Control()->kind() != WidgetKind::TextBox)
            continue;
        if (!longest || text.size() > longest->Control()->text().size())
            longest = answer.get();
        // Every line of a typed text but its first follows a lone LF in the file (the writer
        // turns CR LF and CR into LF), and one that begins with a key and "=" would start a
        // record of its own.
        const QChar* const end = text.constData() + text.size();
        for (const QChar* c = lineBreak(text.constData(), end); c != end;) {
            const QChar* const start = c + (*c == u'\r' && c + 1 != end && c[1] == u'\n' ? 2 : 1);
            c = lineBreak(start, end);
            const auto [key, value, hasEquals] = assessment_file::parseField(QStringView(start, c));
            if (hasEquals && m_answers.find(key)) {
                return QStringLiteral("was not written: a line of the text in %1 begins with \"%2=\", which "
                                      "the file would read as an answer of its own. Change that line, then "
                                      "save again")
                    .arg(boxName(*answer), key);
            }
        }
    }
    if (bytes.size() <= assessment_file::kMaxFileSize)
        return std::nullopt;
    const QString limit =
        QStringLiteral("was not written: it would be larger than 1 MiB, the most an assessment "
                       "file may hold");
    if (!longest)
        return limit;
    const qsizetype kib = (longest->Control()->text().toUtf8().size() + 1023) / 1024;
    return limit +
           QStringLiteral(", and the longest text, in %1, takes %2 KiB of it. Shorten that text, then "
                          "save again")
               .arg(boxName(*longest))
               .arg(kib);
}

} // namespace brevant
