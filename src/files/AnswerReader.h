#pragma once

#include "files/FileError.h"
#include "model/KeyedCollection.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace brevant {

class Widget;
struct Answer;

// What an assessment file sets, read whole and checked line by line before any of it is
// applied, so that a file that fails anywhere leaves the answers as they were. And the other
// side of it: whether the answers on the form can be written so that they read back.
//
// Lines end at CR LF, CR or a lone LF (assessment_file::LineReader). A line that follows CR LF,
// a CR or the start of the file is a record: its key, before the first "=", names an answer.
// A line that follows a lone LF is a record when it begins with a key that names an answer and
// "="; otherwise it goes on with the typed text of the record before it, after a line break,
// and is at fault when that record is not a text box. Empty lines are left out, but inside a
// typed text and at its end when the last of them ends at CR, as the writer ends a record. So
// a file whose line ends were all turned into LF, one with a stray CR LF among LFs, and one
// whose last line ends in a lone LF all read as their writer meant.
class AnswerReader {
public:
    using AnswerRegistry = KeyedCollection<std::shared_ptr<Answer>>;
    explicit AnswerReader(const AnswerRegistry& answers);

    // One record of a file: its answer's control and the value it takes, the text for a text
    // box, the state for an option button or a check box.
    struct Setting {
        Widget* control = nullptr;
        QString text;
        bool state = false;
    };

    // Every record of a file's bytes in file order (where a key occurs twice, both are there:
    // applied in order, the later one wins). Nothing, with error naming path and the line at
    // fault, when a line names no answer or holds a value its answer cannot take, when the
    // bytes are not text, or when the file holds no answers at all.
    std::optional<std::vector<Setting>> read(const QByteArray& bytes, const QString& path,
                                             FileError* error) const;

    // Why a file of these bytes, written from the answers on the form, would not read back as
    // them, as the end of a sentence that begins with the file's name: too large for a reader,
    // or a typed text with a line that a reader would take for an answer of its own. Nothing
    // when it reads back.
    std::optional<QString> whyUnreadable(const QByteArray& bytes) const;

private:
    const AnswerRegistry& m_answers;
};

} // namespace brevant
