#pragma once

#include "files/FileError.h"

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <memory>

namespace brevant {

// Writes a file, or standard output, so that a failure is always seen and never costs the old
// file. A regular file (or a new one) is written to a temporary file beside it, which replaces
// it only when commit() succeeds; an existing path that is not a regular file (a device, a
// FIFO) is written in place, as a shell redirection would, and stays what it is. Every write
// and the final flush are checked.
//
// On Unix the temporary file is "NAME.brevant-" and six letters or digits, created for its
// owner alone (0600) and never through a link; once written it takes the mode, owner and group
// of the file it replaces (the owner where the system lets it), or for a new file the mode the
// umask gives, as an editor's file would have. Temporary files of that pattern beside the file
// that a write left behind (a program killed before it renamed one) are cleared when it is
// written next, once they are ten minutes old, so that a write still running keeps its own. Any
// name opens, also one that is not valid UTF-8.
class OutputFile {
public:
    OutputFile();
    ~OutputFile(); // an output not committed is dropped: a replaced file keeps its old content
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool open(const QString& path);
    bool openStandardOutput();

    // Buffered; a failure of this write or of an earlier one returns false.
    bool write(const QByteArray& bytes);
    // Writes what is buffered and, for a replaced file, puts the new file in place.
    bool commit();
    // Drops what was written to a replaced file, which keeps its old content.
    void cancel();

    // What went wrong, naming the file ("cannot be written: No space left on device").
    const FileError& error() const { return m_error; }
    // The system's reason alone ("No space left on device").
    const QString& systemReason() const { return m_systemReason; }

private:
    class Replacement;

    bool flush();
    bool fail(const QString& action, const QString& reason);

    std::unique_ptr<QFileDevice> m_device;
    // The temporary file that takes the place of a regular file on commit (Unix).
    std::unique_ptr<Replacement> m_replacement;
    bool m_replacing = false;
    QByteArray m_buffer;
    FileError m_error;
    QString m_systemReason;
};

} // namespace brevant
