#include "recovery/RecoverySlot.h"

#include "files/AssessmentFile.h"
#include "files/FileError.h"
#include "files/FileSystem.h"
#include "recovery/RecoveryFolder.h"

#include <QMap>
#include <QUuid>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace brevant {

namespace {

// A slot's files: "answers-ID.txt" and so on while offered, "unreadable-ID.txt" once set aside.
constexpr const char* kPrefix = "answers-";
constexpr const char* kAsidePrefix = "unreadable-";
constexpr const char* kCopySuffix = ".txt";
constexpr const char* kPathSuffix = ".path";
constexpr const char* kLockSuffix = ".lock";
// The lock that whoever removes a lock holds meanwhile, as QLockFile names it.
constexpr const char* kRemovalLockSuffix = ".lock.rmlock";

// A path or a lock is short; anything larger is not one of this program's files.
constexpr qint64 kMaxNoteSize = qint64(128) * 1024;
// A copy holds whatever the window held, which may be more than Save writes to a file: kept
// whole, so that the user can shorten the text once it is back.
constexpr qint64 kMaxCopySize = 64 * assessment_file::kMaxFileSize;
// A lock that names no owner is respected while it is this young: its window may be writing
// its name into it right now.
constexpr qint64 kNewLockSeconds = 30;

// The path a ".path" note names, kept as the file system names it: on Unix a name that is not
// valid UTF-8 keeps its bytes; elsewhere names are Unicode, written as UTF-8.
QByteArray noteOfPath(const QString& path)
{
#ifdef Q_OS_UNIX
    return file_system::toLocalBytes(path);
#else
    return path.toUtf8();
#endif
}

QString pathFromNote(const QByteArray& note)
{
#ifdef Q_OS_UNIX
    return file_system::fromLocalBytes(note);
#else
    return QString::fromUtf8(note);
#endif
}

// Whether the suffix after a slot's ID is that of a temporary file of its copy or its path.
bool isTemporarySuffix(QStringView suffix)
{
    return RecoveryFolder::isTemporaryFor(suffix, QString::fromLatin1(kCopySuffix)) ||
           RecoveryFolder::isTemporaryFor(suffix, QString::fromLatin1(kPathSuffix));
}

// The suffix of a slot's file after its ID (".txt", ".lock"); empty for any other name.
QStringView slotSuffix(QStringView name, QStringView id)
{
    const QStringView suffix = name.sliced(qsizetype(qstrlen(kPrefix)) + id.size());
    for (const char* known : {kCopySuffix, kPathSuffix, kLockSuffix, kRemovalLockSuffix}) {
        if (suffix == QLatin1String(known))
            return suffix;
    }
    return isTemporarySuffix(suffix) ? suffix : QStringView();
}

// The ID of the slot that a file of the folder belongs to; empty for a file of no slot.
QString slotId(const QString& name)
{
    if (!name.startsWith(QLatin1String(kPrefix)))
        return {};
    const QString id = name.mid(qsizetype(qstrlen(kPrefix))).section(u'.', 0, 0);
    return !id.isEmpty() && !slotSuffix(name, id).isEmpty() ? id : QString();
}

// What is wrong with a slot's file (name, with the suffix after its ID) for this program to
// use it, or nothing.
std::optional<QString> refusal(const RecoveryFolder& folder, const QString& name, QStringView suffix)
{
    const RecoveryFolder::Entry entry = folder.entry(name);
    if (entry.kind != RecoveryFolder::Kind::File)
        return RecoveryFolder::describe(entry.kind);
    // A copy of any size is read as far as an assessment file may go, and set aside beyond it.
    const bool answers = suffix == QLatin1String(kCopySuffix) || isTemporarySuffix(suffix);
    if (!answers && entry.size > kMaxNoteSize)
        return QStringLiteral("too large to be one (%1 bytes)").arg(entry.size);
    return std::nullopt;
}

#ifdef Q_OS_UNIX
// Whatever a lock file makes while it lives is the user's alone, as the folder's other files.
class FilesForUserAlone {
public:
    FilesForUserAlone() : m_before(::umask(S_IRWXG | S_IRWXO)) {}
    ~FilesForUserAlone() { ::umask(m_before); }
    FilesForUserAlone(const FilesForUserAlone&) = delete;
    FilesForUserAlone& operator=(const FilesForUserAlone&) = delete;

private:
    mode_t m_before;
};
#else
// The folder's permissions pass to what is made in it.
struct FilesForUserAlone {};
#endif

} // namespace

RecoverySlot::RecoverySlot(std::shared_ptr<const RecoveryFolder> folder, QString id)
    : m_folder(std::move(folder)), m_id(std::move(id)),
      m_lock(m_folder->filePath(fileName(kPrefix, kLockSuffix)))
{
    // Only a window that is gone gives up its lock, however old the lock is.
    m_lock.setStaleLockTime(0);
}

std::unique_ptr<RecoverySlot> RecoverySlot::claimNew(const std::shared_ptr<const RecoveryFolder>& folder,
                                                     FileError* error)
{
    auto slot = std::make_unique<RecoverySlot>(folder, QUuid::createUuid().toString(QUuid::Id128));
    if (slot->tryLock())
        return slot;
    if (error)
        *error = {folder->path(), 0, QStringLiteral("cannot be written: no lock file can be made in it")};
    return nullptr;
}

std::vector<std::unique_ptr<RecoverySlot>>
RecoverySlot::claimLeftCopies(const std::shared_ptr<const RecoveryFolder>& folder, QStringList* refused)
{
    QMap<QString, QStringList> slotFiles;
    for (const QString& name : folder->names()) {
        if (const QString id = slotId(name); !id.isEmpty())
            slotFiles[id] << name;
    }

    std::vector<std::unique_ptr<RecoverySlot>> left;
    for (auto files = slotFiles.cbegin(); files != slotFiles.cend(); ++files) {
        QStringList wrong;
        for (const QString& name : files.value()) {
            if (const auto why = refusal(*folder, name, slotSuffix(name, files.key())))
                wrong << name + QStringLiteral(": ") + *why;
        }
        if (!wrong.isEmpty()) {
            if (refused)
                *refused += wrong;
            continue;
        }
        auto slot = std::make_unique<RecoverySlot>(folder, files.key());
        if (!slot->tryLock())
            continue; // its window is still running
        for (const QString& name : files.value()) {
            if (isTemporarySuffix(slotSuffix(name, files.key())))
                folder->remove(name);
        }
        if (slot->hasCopy())
            left.push_back(std::move(slot));
        else
            slot->remove();
    }
    std::sort(left.begin(), left.end(),
              [](const auto& a, const auto& b) { return a->lastWritten() > b->lastWritten(); });
    return left;
}

bool RecoverySlot::tryLock()
{
    if (m_lock.isLocked())
        return true;
    [[maybe_unused]] const FilesForUserAlone forUserAlone;
    if (m_lock.tryLock(0))
        return true;
    if (m_lock.error() != QLockFile::LockFailedError || lockNamesOwner())
        return false;
    // A lock that names no owner is taken over as QLockFile takes over a stale one: once it is
    // not new, under the removal lock, and only when no running process holds it.
    const QString lockName = fileName(kPrefix, kLockSuffix);
    const QDateTime modified = m_folder->entry(lockName).modified;
    if (!modified.isValid() || qAbs(modified.secsTo(QDateTime::currentDateTime())) < kNewLockSeconds)
        return false;
    QLockFile removal(m_folder->filePath(fileName(kPrefix, kRemovalLockSuffix)));
    if (!removal.tryLock(0) || lockNamesOwner() || !m_folder->removeUnlessHeld(lockName))
        return false;
    return m_lock.tryLock(0);
}

bool RecoverySlot::lockNamesOwner() const
{
    qint64 pid = 0;
    QString host;
    QString application;
    return m_lock.getLockInfo(&pid, &host, &application);
}

QString RecoverySlot::copyPath() const
{
    return m_folder->filePath(fileName(kPrefix, kCopySuffix));
}

bool RecoverySlot::hasCopy() const
{
    return m_folder->entry(fileName(kPrefix, kCopySuffix)).kind == RecoveryFolder::Kind::File;
}

QDateTime RecoverySlot::lastWritten() const
{
    return m_folder->entry(fileName(kPrefix, kCopySuffix)).modified;
}

QString RecoverySlot::filePath() const
{
    const auto bytes =
        m_folder->read(fileName(kPrefix, kPathSuffix), kMaxNoteSize, QStringLiteral("is too large"), nullptr);
    return bytes ? pathFromNote(*bytes) : QString();
}

std::optional<QByteArray> RecoverySlot::readCopy(FileError* error) const
{
    return m_folder->read(fileName(kPrefix, kCopySuffix), kMaxCopySize,
                          QStringLiteral("is too large to be an assessment file"), error);
}

bool RecoverySlot::write(const QByteArray& answers, const QString& filePath, FileError* error)
{
    if (m_writtenFilePath != filePath) {
        if (filePath.isEmpty())
            m_folder->remove(fileName(kPrefix, kPathSuffix));
        else if (!m_folder->write(fileName(kPrefix, kPathSuffix), noteOfPath(filePath), error))
            return false;
        m_writtenFilePath = filePath;
    }
    return m_folder->write(fileName(kPrefix, kCopySuffix), answers, error);
}

void RecoverySlot::remove()
{
    m_folder->remove(fileName(kPrefix, kCopySuffix));
    m_folder->remove(fileName(kPrefix, kPathSuffix));
    m_writtenFilePath.reset();
}

QString RecoverySlot::setAside()
{
    const QString aside = fileName(kAsidePrefix, kCopySuffix);
    if (!m_folder->rename(fileName(kPrefix, kCopySuffix), aside))
        return {};
    m_folder->rename(fileName(kPrefix, kPathSuffix), fileName(kAsidePrefix, kPathSuffix));
    m_writtenFilePath.reset();
    return m_folder->filePath(aside);
}

QString RecoverySlot::fileName(const char* prefix, const char* suffix) const
{
    return QLatin1String(prefix) + m_id + QLatin1String(suffix);
}

} // namespace brevant
