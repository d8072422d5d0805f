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

namespace {

QString fromWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        *out++ = code >= 0x80 && code <= 0x9F ? QChar(kCp1252High[code - 0x80]) : QChar(code);
    }
    return text;
}

// The length of the valid UTF-8 sequence that starts at bytes[i], or 0 when none does: no
// overlong forms, no surrogates, nothing above U+10FFFF.
qsizetype utf8SequenceAt(QByteArrayView bytes, qsizetype i)
{
    const auto at = [&](qsizetype k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = at(i);
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    unsigned char low = 0x80; // the range of the second byte
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (i + length > bytes.size() || at(i + 1) < low || at(i + 1) > high)
        return 0;
    for (qsizetype k = i + 2; k < i + length; ++k) {
        if ((at(k) & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

// The 1-based line of bytes[position]: CR LF, CR and LF each end a line.
qint64 lineAt(QByteArrayView bytes, qsizetype position)
{
    qint64 line = 1;
    for (qsizetype i = 0; i < position; ++i) {
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n')))
            ++line;
    }
    return line;
}

} // namespace

std::optional<QString> decodeText(QByteArrayView bytes, const QString& path, FileError* error)
{
    const bool byteOrderMark = bytes.startsWith("\xEF\xBB\xBF");
    const QByteArrayView body = byteOrderMark ? bytes.sliced(3) : bytes;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(body);
    if (!utf8.hasError())
        return text;

    qsizetype firstBad = -1;
    bool multiByte = false;
    for (qsizetype i = 0; i < body.size();) {
        const qsizetype length = utf8SequenceAt(body, i);
        if (length == 0 && firstBad < 0)
            firstBad = i;
        multiByte = multiByte || length > 1;
        i += std::max<qsizetype>(length, 1);
    }
    if (!byteOrderMark && !multiByte)
        return fromWindows1252(body);
    if (firstBad < 0) // the decoder and the scan disagree: keep what the decoder made of it
        return text;
    if (error) {
        *error = {path, lineAt(body, firstBad),
                  byteOrderMark ? QStringLiteral("holds a byte that is not UTF-8, in a file marked as UTF-8")
                                : QStringLiteral("holds a byte that is not UTF-8, in a file of UTF-8 text")};
    }
    return std::nullopt;
}

QString decode(const QByteArray& bytes)
{
    if (auto text = decodeText(bytes, QString(), nullptr))
        return *text;
    return fromWindows1252(bytes);
}

LineReader::LineReader(QStringView text) : m_text(text)
{
    // The lone LFs that end the text end its last record and add nothing.
    while (!m_text.isEmpty() && m_text.back() == u'\n')
        m_text.chop(1);
}

bool LineReader::next(LineView& line)
{
    const QChar* const begin = m_text.data();
    const QChar* const end = begin + m_text.size();
    while (m_position < m_text.size()) {
        ++m_number;
        // Lines are short: a plain scan finds their end sooner than a search set up for long texts.
        const QChar* const start = begin + m_position;
        const QChar* const stop = std::find_if(
            start, end, [](QChar c) { return c.unicode() <= u'\r' && (c == u'\n' || c == u'\r'); });
        const bool continued = m_afterLf;
        const bool endsAtCr = stop != end && *stop == u'\r';
        m_afterLf = stop != end && !endsAtCr;
        m_position = stop - begin + 1;
        if (endsAtCr && m_position < m_text.size() && m_text[m_position] == u'\n')
            ++m_position;
        if (stop != start || continued) {
            line = {m_number, QStringView(start, stop), continued, endsAtCr};
            return true;
        }
    }
    return false;
}

Field parseField(QStringView line)
{
    const QChar* const equals = std::find(line.begin(), line.end(), u'=');
    if (equals == line.end())
        return {line, {}, false};
    return {QStringView(line.begin(), equals), QStringView(equals + 1, line.end()), true};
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
