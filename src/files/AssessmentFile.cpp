#include "files/AssessmentFile.h"

#include "files/FileSystem.h"
#include "files/OutputFile.h"

#include <QStringDecoder>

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

std::vector<Line> splitLines(const QString& text)
{
    const QChar end = text.contains(u'\r') ? u'\r' : u'\n';
    std::vector<Line> lines;
    qint64 number = 1;
    qsizetype start = 0;
    const auto finish = [&](qsizetype stop) {
        if (stop > start)
            lines.push_back({number, text.mid(start, stop - start)});
        ++number;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != end)
            continue;
        finish(i);
        if (end == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        finish(text.size());
    return lines;
}

Record parseLine(const QString& line)
{
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        return {line, QString()};
    return {line.left(equals), line.mid(equals + 1)};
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
    if (file->size() > kMaxFileSize)
        return fail(tooLarge);
    // One byte more than the limit tells a file that grew since it was opened.
    QByteArray bytes = file->read(kMaxFileSize + 1);
    if (file->error() != QFileDevice::NoError)
        return fail(QStringLiteral("cannot be read: %1").arg(file->errorString()));
    if (bytes.size() > kMaxFileSize)
        return fail(tooLarge);
    return bytes;
}

} // namespace brevant::assessment_file
