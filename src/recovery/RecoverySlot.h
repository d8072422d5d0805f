#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QLockFile>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace brevant {

class RecoveryFolder;
struct FileError;

// One window's recovery copy in the recovery folder: the answers as Save would write them
// ("answers-ID.txt"), the path of the assessment file they belong to ("answers-ID.path",
// absent for a new assessment), and a lock ("answers-ID.lock") that the window holds while it
// runs, so that no other window takes a copy whose owner is alive.
class RecoverySlot {
public:
    RecoverySlot(std::shared_ptr<const RecoveryFolder> folder, QString id);
    RecoverySlot(const RecoverySlot&) = delete;
    RecoverySlot& operator=(const RecoverySlot&) = delete;

    // A slot of its own for this window, locked, or null with error set when the folder
    // cannot be written.
    static std::unique_ptr<RecoverySlot> claimNew(const std::shared_ptr<const RecoveryFolder>& folder,
                                                  FileError* error);
    // The copies in folder whose windows are gone, each now locked for this window, newest
    // first. What a gone window left without a copy (its lock, a path, a temporary file) is
    // cleared on the way. A slot with anything among its files that this program does not
    // write (a link, a FIFO, a folder, a path or lock too large to be one) is left as it is,
    // and each such file is added to refused: "answers-ID.path: a link".
    static std::vector<std::unique_ptr<RecoverySlot>>
    claimLeftCopies(const std::shared_ptr<const RecoveryFolder>& folder, QStringList* refused);

    // Takes the lock unless a running window holds it. A lock left by a window that is gone is
    // taken over, and so is one that names no owner (empty, cut short or unreadable: its
    // window died before it wrote it, or the disk lost it) once no running window holds it.
    bool tryLock();

    QString copyPath() const;
    bool hasCopy() const;
    QDateTime lastWritten() const;
    // The assessment file the answers belong to; empty for a new assessment.
    QString filePath() const;
    // The answers, or nothing with error set when the copy cannot be read.
    std::optional<QByteArray> readCopy(FileError* error) const;

    // Writes the answers and the file they belong to, each through a temporary file, so that
    // a crash at any moment leaves a whole copy, old or new.
    bool write(const QByteArray& answers, const QString& filePath, FileError* error);
    // Removes the copy; the slot stays locked for this window.
    void remove();
    // Renames the copy so that no start offers it again; returns its new path, or an empty
    // string when it could not be renamed.
    QString setAside();

private:
    // The name of one of the slot's files in the folder.
    QString fileName(const char* prefix, const char* suffix) const;
    // Whether the lock names the window that holds it.
    bool lockNamesOwner() const;

    std::shared_ptr<const RecoveryFolder> m_folder;
    QString m_id;
    QLockFile m_lock;
    // The path last written beside the copy: it is written again only when it changes.
    std::optional<QString> m_writtenFilePath;
};

} // namespace brevant
