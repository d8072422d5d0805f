#pragma once

#include "files/FileError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

namespace brevant::assessment_file {

// The largest file taken for an assessment: far above any real one (111 short lines), and
// small enough that reading whatever a path names keeps memory bounded.
inline constexpr qint64 kMaxFileSize = qint64(1024) * 1024;

// One line of an assessment file: an answer's key and its value.
struct Record {
    QString key;
    QString value;
};

// The file's bytes: one "key=value" line per record, each ended by CR LF, in UTF-8. A line
// break inside a value is written as a lone LF.
QByteArray encode(const std::vector<Record>& records);

// The text of a file's bytes. Bytes that are valid UTF-8 are UTF-8 (a byte order mark at the
// start is skipped); bytes with no UTF-8 sequence of more than one byte are Windows-1252, the
// character set of files from older installs. Bytes that mix valid UTF-8 sequences with bytes
// that are not UTF-8, or follow a byte order mark with such bytes, are neither: nothing, with
// error naming path and the line of the first byte that is not UTF-8.
std::optional<QString> decodeText(QByteArrayView bytes, const QString& path, FileError* error);
// The same for a look at a file's lines only: mixed bytes are taken as Windows-1252.
QString decode(const QByteArray& bytes);

// The lines of a file's text, one at a time, as views into the text. Lines end at CR LF, at a
// CR alone and at a lone LF, and every line end counts for the 1-based line numbers. The writer
// ends each record with CR LF and writes a line break inside a typed text as a lone LF, while a
// file whose CR LF an editor, dos2unix or a version-control checkout turned into LF has lone
// LFs only; so a line that follows a lone LF is marked continued: the reader decides, by what
// it holds, whether it starts a record or goes on with the typed text before it. Empty lines
// that follow CR LF or CR are left out, and so are the lone LFs that end the text.
struct LineView {
    qint64 number = 0;
    QStringView text;
    bool continued = false; // it follows a lone LF
    bool endsAtCr = false;  // it ends at CR LF or a CR alone
};
class LineReader {
public:
    explicit LineReader(QStringView text);
    // The next line, or false at the end of the text.
    bool next(LineView& line);

private:
    QStringView m_text;
    qsizetype m_position = 0;
    qint64 m_number = 0;
    bool m_afterLf = false;
};

// A line cut at its first "=": the key before it, the value after it (which may hold more
// "="), both views into the line. A line with no "=" is all key.
struct Field {
    QStringView key;
    QStringView value;
    bool hasEquals = false;
};
Field parseField(QStringView line);

// Writes bytes to path through a temporary file beside it, and replaces path only once every
// byte is on disk. On failure path is left as it was and error says why.
bool writeAtomically(const QString& path, const QByteArray& bytes, FileError* error);

// The whole content of the regular file at path, or nothing with error set. Anything that is
// not a regular file, or is larger than kMaxFileSize, is refused before it is read.
std::optional<QByteArray> readAll(const QString& path, FileError* error);

} // namespace brevant::assessment_file
