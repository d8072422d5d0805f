#include "files/AssessmentFile.h"

#include "files/FileSystem.h"
#include "files/OutputFile.h"

#include <QStringDecoder>

#include <algorithm>

namespace brevant::assessment_file {

namespace {

// Windows-1252 where it differs from Latin-1: the characters of bytes 0x80 to 0x9F. The five
// bytes that code page leaves undefined map to the C1 controls, as Latin-1 has them.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

QByteArray encode(const std::vector<Record>& records)
{
    QByteArray bytes;
    for (const Record& record : records) {
        QString value = record.value;
        value.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        value.replace(u'\r', u'\n');
        bytes += record.key.toUtf8();
        bytes += '=';
        bytes += value.toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

QString decode(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    text.clear();
    text.reserve(bytes.size());
    for (char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        text += code >= 0x80 && code <= 0x9F ? QChar(kCp1252High[code - 0x80]) : QChar(code);
    }
    return text;
}

LineReader::LineReader(QStringView text) : m_text(text), m_end(text.contains(u'\r') ? u'\r' : u'\n') {}

bool LineReader::next(LineView& line)
{
    const QChar* const begin = m_text.data();
    const QChar* const end = begin + m_text.size();
    while (m_position < m_text.size()) {
        ++m_number;
        // Lines are short: a plain scan finds their end sooner than a search set up for long texts.
        const QChar* const start = begin + m_position;
        const QChar* const stop = std::find(start, end, m_end);
        m_position = stop - begin + 1;
        if (m_end == u'\r' && m_position < m_text.size() && m_text[m_position] == u'\n')
            ++m_position;
        if (stop != start) {
            line = {m_number, QStringView(start, stop)};
            return true;
        }
    }
    return false;
}

std::vector<Line> splitLines(const QString& text)
{
    std::vector<Line> lines;
    LineReader reader(text);
    for (LineView line; reader.next(line);)
        lines.push_back({line.number, line.text.toString()});
    return lines;
}

Field parseField(QStringView line)
{
    const QChar* const equals = std::find(line.begin(), line.end(), u'=');
    if (equals == line.end())
        return {line, {}};
    return {QStringView(line.begin(), equals), QStringView(equals + 1, line.end())};
}

Record parseLine(const QString& line)
{
    const Field field = parseField(line);
    return {field.key.toString(), field.value.toString()};
}

bool writeAtomically(const QString& path, const QByteArray& bytes, FileError* error)
{
    OutputFile file;
    if (file.open(path) && file.write(bytes) && file.commit())
        return true;
    if (error)
        *error = file.error();
    return false;
}

std::optional<QByteArray> readAll(const QString& path, FileError* error)
{
    const auto fail = [&](const QString& reason) -> std::optional<QByteArray> {
        if (error)
            *error = {path, 0, reason};
        return std::nullopt;
    };
    if (path.isEmpty())
        return fail(QStringLiteral("cannot be opened: the name is empty"));
    const auto file = file_system::openRegularFile(path, error);
    if (!file)
        return std::nullopt;
    const QString tooLarge = QStringLiteral("is too large to be an assessment file");
    const qint64 size = file->size();
    if (size > kMaxFileSize)
        return fail(tooLarge);
    // A buffer of the file's size, and one byte more to tell a file that grew since it was
    // opened: that one is read on, up to one byte more than the limit.
    QByteArray bytes = file->read(size + 1);
    if (bytes.size() > size && file->error() == QFileDevice::NoError)
        bytes += file->read(kMaxFileSize + 1 - bytes.size());
    if (file->error() != QFileDevice::NoError)
        return fail(QStringLiteral("cannot be read: %1").arg(file->errorString()));
    if (bytes.size() > kMaxFileSize)
        return fail(tooLarge);
    return bytes;
}

} // namespace brevant::assessment_file
