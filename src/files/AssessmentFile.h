#pragma once

#include "files/FileError.h"

#include <QByteArray>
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
// break inside a value is written as a lone LF, which a reader keeps inside its line.
QByteArray encode(const std::vector<Record>& records);

// The text of a file's bytes: UTF-8 when the bytes are valid UTF-8, otherwise Windows-1252,
// the character set of files from older installs.
QString decode(const QByteArray& bytes);

// The lines of a file's text, one at a time, as views into the text. A line ends at CR LF or
// at a CR alone; a lone LF stays part of its line. A text with no CR at all went through a tool
// that turned every CR LF into LF, and its lines end at LF. Empty lines are left out; each line
// keeps its 1-based number.
struct LineView {
    qint64 number = 0;
    QStringView text;
};
class LineReader {
public:
    explicit LineReader(QStringView text);
    // The next line that is not empty, or false at the end of the text.
    bool next(LineView& line);

private:
    QStringView m_text;
    QChar m_end;
    qsizetype m_position = 0;
    qint64 m_number = 0;
};

// Every line of a text at once, each copied out of it.
struct Line {
    qint64 number = 0;
    QString text;
};
std::vector<Line> splitLines(const QString& text);

// A line cut at its first "=": the key before it, the value after it (which may hold more
// "="), both views into the line. A line with no "=" is all key.
struct Field {
    QStringView key;
    QStringView value;
};
Field parseField(QStringView line);
// The same, copied into a record.
Record parseLine(const QString& line);

// Writes bytes to path through a temporary file beside it, and replaces path only once every
// byte is on disk. On failure path is left as it was and error says why.
bool writeAtomically(const QString& path, const QByteArray& bytes, FileError* error);

// The whole content of the regular file at path, or nothing with error set. Anything that is
// not a regular file, or is larger than kMaxFileSize, is refused before it is read.
std::optional<QByteArray> readAll(const QString& path, FileError* error);

} // namespace brevant::assessment_file
