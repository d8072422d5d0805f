#include "recovery/RecoverySlot.h"

#include "files/AssessmentFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUuid>

#include <algorithm>

namespace brevant {

namespace {

// A slot's files: "answers-ID.txt" and so on while offered, "unreadable-ID.txt" once set aside.
constexpr const char* kPrefix = "answers-";
constexpr const char* kAsidePrefix = "unreadable-";
constexpr const char* kCopySuffix = ".txt";
constexpr const char* kPathSuffix = ".path";
constexpr const char* kLockSuffix = ".lock";

// The slot a file of the folder belongs to: the copy, the lock and the lock's own temporary
// files all name its ID.
QString slotId(const QString& fileName)
{
    return fileName.mid(qsizetype(qstrlen(kPrefix))).section(u'.', 0, 0);
}

} // namespace

RecoverySlot::RecoverySlot(QString folder, QString id)
    : m_folder(std::move(folder)), m_id(std::move(id)), m_lock(fileName(kPrefix, kLockSuffix))
{
    // Only a window that is gone gives up its lock, however old the lock is.
    m_lock.setStaleLockTime(0);
}

std::unique_ptr<RecoverySlot> RecoverySlot::claimNew(const QString& folder, FileError* error)
{
    const auto fail = [&](const QString& reason) -> std::unique_ptr<RecoverySlot> {
        if (error)
            *error = {folder, 0, reason};
        return nullptr;
    };
    if (folder.isEmpty())
        return fail(QStringLiteral("the application data folder is unknown"));
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("cannot be created"));
    auto slot = std::make_unique<RecoverySlot>(folder, QUuid::createUuid().toString(QUuid::Id128));
    if (!slot->tryLock())
        return fail(QStringLiteral("cannot be written: no lock file can be made in it"));
    return slot;
}

std::vector<std::unique_ptr<RecoverySlot>> RecoverySlot::claimLeftCopies(const QString& folder)
{
    if (folder.isEmpty())
        return {};
    QSet<QString> ids;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QLatin1String(kPrefix) + u'*'}, QDir::Files | QDir::Hidden))
        ids.insert(slotId(name));

    std::vector<std::unique_ptr<RecoverySlot>> left;
    for (const QString& id : std::as_const(ids)) {
        auto slot = std::make_unique<RecoverySlot>(folder, id);
        if (!slot->tryLock())
            continue; // its window is still running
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
    return m_lock.isLocked() || m_lock.tryLock(0);
}

QString RecoverySlot::copyPath() const
{
    return fileName(kPrefix, kCopySuffix);
}

bool RecoverySlot::hasCopy() const
{
    return QFileInfo::exists(copyPath());
}

QDateTime RecoverySlot::lastWritten() const
{
    return QFileInfo(copyPath()).lastModified();
}

QString RecoverySlot::filePath() const
{
    QFile file(fileName(kPrefix, kPathSuffix));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

bool RecoverySlot::write(const QByteArray& answers, const QString& filePath, FileError* error)
{
    if (m_writtenFilePath != filePath) {
        if (filePath.isEmpty())
            QFile::remove(fileName(kPrefix, kPathSuffix));
        else if (!assessment_file::writeAtomically(fileName(kPrefix, kPathSuffix), filePath.toUtf8(), error))
            return false;
        m_writtenFilePath = filePath;
    }
    return assessment_file::writeAtomically(copyPath(), answers, error);
}

void RecoverySlot::remove()
{
    QFile::remove(copyPath());
    QFile::remove(fileName(kPrefix, kPathSuffix));
    m_writtenFilePath.reset();
}

QString RecoverySlot::setAside()
{
    QString aside = fileName(kAsidePrefix, kCopySuffix);
    if (!QFile::rename(copyPath(), aside))
        return {};
    QFile::rename(fileName(kPrefix, kPathSuffix), fileName(kAsidePrefix, kPathSuffix));
    m_writtenFilePath.reset();
    return aside;
}

QString RecoverySlot::fileName(const char* prefix, const char* suffix) const
{
    return m_folder + u'/' + QLatin1String(prefix) + m_id + QLatin1String(suffix);
}

} // namespace brevant
