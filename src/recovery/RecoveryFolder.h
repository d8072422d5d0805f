#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QFile;

namespace brevant {

struct FileError;

// The recovery folder: it holds a site's answers, so it is the user's alone, and nothing
// planted in it may lead the program to a file elsewhere. It is used only when it is a folder
// of the user's own and not a link, and is made, with the parents it needs, for the user
// alone. Every file in it is created for the user alone and written through a temporary file
// beside it; a file is read, replaced, renamed or removed only while it is a regular file and
// not a link, opened without waiting and read up to a size. Anything else in the folder (a
// link, a folder, a FIFO, a device) is left as it is. On Unix every name is reached through
// the folder opened once, so that the folder cannot be swapped for a link while in use.
class RecoveryFolder {
public:
    // What a name in the folder is, the name itself and not what a link leads to.
    enum class Kind { Missing, File, Link, Folder, Pipe, Device, Socket, Other };
    struct Entry {
        Kind kind = Kind::Missing;
        qint64 size = 0;
        QDateTime modified;
    };
    // How a user is told what an entry is: "a link", "a FIFO".
    static QString describe(Kind kind);
    // Whether name is one of the temporary files that a write to the name of makes: a crash
    // can leave one behind.
    static bool isTemporaryFor(QStringView name, QStringView of);

    // The folder at path, or null: with error cleared when there is nothing at path and create
    // is false, set when what is there cannot be used (a link, not a folder, another user's)
    // or the folder cannot be made.
    static std::unique_ptr<RecoveryFolder> open(const QString& path, bool create, FileError* error);
    ~RecoveryFolder();
    RecoveryFolder(const RecoveryFolder&) = delete;
    RecoveryFolder& operator=(const RecoveryFolder&) = delete;

    const QString& path() const { return m_path; }
    QString filePath(const QString& name) const;
    // The names in the folder, whatever they are.
    QStringList names() const;
    Entry entry(const QString& name) const;

    // The bytes of the regular file name, if it holds at most maxSize; nothing with error set
    // otherwise (tooLarge is the reason given for a file over maxSize).
    std::optional<QByteArray> read(const QString& name, qint64 maxSize, const QString& tooLarge,
                                   FileError* error) const;
    // Puts bytes in the file name, through a temporary file created for the user alone, so that
    // a crash at any moment leaves the old file or the new one whole. Only a regular file (or
    // nothing) is replaced.
    bool write(const QString& name, const QByteArray& bytes, FileError* error) const;
    // Removes the regular file name.
    bool remove(const QString& name) const;
    // Renames the regular file from to the name to, which must not exist.
    bool rename(const QString& from, const QString& to) const;
    // Removes the regular file name unless a running process holds a lock on it, as the window
    // that made a lock file does for as long as it runs.
    bool removeUnlessHeld(const QString& name) const;

private:
    RecoveryFolder(QString path, int handle);
    // What each system does. The folder at path opened, or null with reason set (left empty
    // when nothing is at path and create is false).
    static std::unique_ptr<RecoveryFolder> openFolder(const QString& path, bool create, QString* reason);
    // The regular file name opened for reading, or null with reason set.
    std::unique_ptr<QFile> openRegular(const QString& name, QString* reason) const;
    // Puts bytes in place of the file name through a temporary file; false with reason set.
    bool replace(const QString& name, const QByteArray& bytes, QString* reason) const;
    bool removeFile(const QString& name) const;
    bool renameFile(const QString& from, const QString& to) const;

    QString m_path;
    // The open folder on Unix; unused elsewhere.
    int m_handle = -1;
};

} // namespace brevant
