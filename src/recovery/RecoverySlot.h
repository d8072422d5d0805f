#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QLockFile>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace brevant {

struct FileError;

// One window's recovery copy in the recovery folder: the answers as Save would write them
// ("answers-ID.txt"), the path of the assessment file they belong to ("answers-ID.path",
// absent for a new assessment), and a lock ("answers-ID.lock") that the window holds while it
// runs, so that no other window takes a copy whose owner is alive.
class RecoverySlot {
public:
    RecoverySlot(QString folder, QString id);
    RecoverySlot(const RecoverySlot&) = delete;
    RecoverySlot& operator=(const RecoverySlot&) = delete;

    // A slot of its own for this window, locked, or null with error set when the folder
    // cannot be written.
    static std::unique_ptr<RecoverySlot> claimNew(const QString& folder, FileError* error);
    // The copies in folder whose windows are gone, each now locked for this window, newest
    // first. What a gone window left without a copy (its lock, a path) is cleared on the way.
    static std::vector<std::unique_ptr<RecoverySlot>> claimLeftCopies(const QString& folder);

    // Takes the lock unless a running window holds it; a lock left by a window that is gone
    // is taken over.
    bool tryLock();

    QString copyPath() const;
    bool hasCopy() const;
    QDateTime lastWritten() const;
    // The assessment file the answers belong to; empty for a new assessment.
    QString filePath() const;

    // Writes the answers and the file they belong to, each through a temporary file, so that
    // a crash at any moment leaves a whole copy, old or new.
    bool write(const QByteArray& answers, const QString& filePath, FileError* error);
    // Removes the copy; the slot stays locked for this window.
    void remove();
    // Renames the copy so that no start offers it again; returns its new path, or an empty
    // string when it could not be renamed.
    QString setAside();

private:
    QString fileName(const char* prefix, const char* suffix) const;

    QString m_folder;
    QString m_id;
    QLockFile m_lock;
    // The path last written beside the copy: it is written again only when it changes.
    std::optional<QString> m_writtenFilePath;
};

} // namespace brevant
