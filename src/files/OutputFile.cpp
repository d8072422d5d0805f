#include "files/OutputFile.h"

#include "files/FileSystem.h"

#include <QFile>

#include <algorithm>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <QDateTime>
#include <QRandomGenerator>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QSaveFile>
#endif

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

namespace brevant {

namespace {

// Writes go to the system in pieces of this size, so memory stays small for any output.
constexpr qsizetype kBufferSize = qsizetype(64) * 1024;

} // namespace

#ifdef Q_OS_UNIX

namespace {

// What a temporary file's name adds to the name of the file it replaces, before its six
// letters or digits: a pattern of this program's own, so that clearing stale ones never
// touches another program's files.
constexpr char kTemporaryInfix[] = ".brevant-";
constexpr qsizetype kRandomLetters = 6;
// A temporary file older than this belongs to a write that will never end.
constexpr std::chrono::minutes kStaleAfter(10);

QString systemError()
{
    return qt_error_string(errno);
}

// The mask the process creates files with, read without changing it where the system says it.
mode_t currentUmask()
{
#ifdef Q_OS_LINUX
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            if (!line.startsWith("Umask:"))
                continue;
            bool ok = false;
            const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
            if (ok)
                return static_cast<mode_t>(mask);
        }
    }
#endif
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

bool isTemporaryOf(const QByteArray& entry, const QByteArray& prefix)
{
    if (entry.size() != prefix.size() + kRandomLetters || !entry.startsWith(prefix))
        return false;
    return std::all_of(entry.end() - kRandomLetters, entry.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

// Removes the temporary files of writes to target that never ended: this program's pattern,
// regular files (not links) of this user, untouched for kStaleAfter.
void clearStaleTemporaries(const QByteArray& target)
{
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : target.left(slash);
    const QByteArray prefix = target.mid(slash + 1) + kTemporaryInfix;
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    const qint64 staleBefore = QDateTime::currentSecsSinceEpoch() -
                               std::chrono::duration_cast<std::chrono::seconds>(kStaleAfter).count();
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporaryOf(QByteArray(entry->d_name), prefix))
            continue;
        struct stat status {};
        if (::fstatat(::dirfd(dir), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode) && status.st_uid == ::geteuid() && status.st_mtime < staleBefore)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

} // namespace

// A regular file's replacement: a temporary file beside it that takes its place on commit.
class OutputFile::Replacement {
public:
    Replacement() = default;
    ~Replacement() { discard(); }
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    bool create(const QByteArray& path, QString* reason)
    {
        // A link to a file is kept, and the file it leads to replaced.
        m_target = path;
        struct stat link {};
        if (::lstat(path.constData(), &link) == 0 && S_ISLNK(link.st_mode)) {
            if (char* resolved = ::realpath(path.constData(), nullptr)) {
                m_target = resolved;
                std::free(resolved);
            }
        }
        m_existed = ::stat(m_target.constData(), &m_old) == 0;
        if (m_existed && ::access(m_target.constData(), W_OK) != 0) {
            *reason = systemError();
            return false;
        }
        clearStaleTemporaries(m_target);
        QRandomGenerator& random = *QRandomGenerator::global();
        constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        for (int attempt = 0; attempt < 100; ++attempt) {
            QByteArray name = m_target + kTemporaryInfix;
            for (qsizetype i = 0; i < kRandomLetters; ++i)
                name += kLetters[random.bounded(int(sizeof(kLetters) - 1))];
            m_fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (m_fd >= 0) {
                m_temporary = name;
                return true;
            }
            if (errno != EEXIST)
                break;
        }
        *reason = systemError();
        return false;
    }

    int fd() const { return m_fd; }

    // Gives the written file its mode and owner, puts it on disk and in place of the old one.
    bool commit(QString* reason)
    {
        if (m_existed) {
            // Before the mode: a change of owner clears the set-user-ID bits. Not allowed to
            // most users unless the owner is already theirs; the file is then theirs.
            if (::fchown(m_fd, m_old.st_uid, m_old.st_gid) != 0)
                (void)::fchown(m_fd, static_cast<uid_t>(-1), m_old.st_gid);
            (void)::fchmod(m_fd, m_old.st_mode & 07777);
        } else {
            (void)::fchmod(m_fd, 0666 & ~currentUmask());
        }
        const bool synced = ::fsync(m_fd) == 0 || errno == EINVAL;
        QString failure = synced ? QString() : systemError();
        if (::close(m_fd) != 0 && failure.isEmpty())
            failure = systemError();
        m_fd = -1;
        if (failure.isEmpty() && ::rename(m_temporary.constData(), m_target.constData()) != 0)
            failure = systemError();
        if (!failure.isEmpty()) {
            *reason = failure;
            discard();
            return false;
        }
        m_temporary.clear();
        return true;
    }

    void discard()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        if (!m_temporary.isEmpty())
            ::unlink(m_temporary.constData());
        m_temporary.clear();
    }

private:
    QByteArray m_target;
    QByteArray m_temporary;
    int m_fd = -1;
    bool m_existed = false;
    struct stat m_old {};
};

#else

// Elsewhere QSaveFile replaces the file.
class OutputFile::Replacement {};

#endif

OutputFile::OutputFile() = default;

OutputFile::~OutputFile()
{
    cancel();
}

bool OutputFile::open(const QString& path)
{
    m_error = {path, 0, QString()};
    if (path.isEmpty())
        return fail(QStringLiteral("cannot be created"), QStringLiteral("the name is empty"));
    const file_system::FileKind kind = file_system::kindOf(path);
    // Unbuffered, so that each write reports what reached the file: a buffered device can
    // take a short write on a full disk for success.
    const auto mode = QIODevice::WriteOnly | QIODevice::Unbuffered;
    m_replacing = kind == file_system::FileKind::Missing || kind == file_system::FileKind::Regular;
#ifdef Q_OS_UNIX
    const QByteArray name = file_system::toLocalBytes(path);
    auto file = std::make_unique<QFile>();
    bool opened = false;
    if (m_replacing) {
        m_replacement = std::make_unique<Replacement>();
        QString reason;
        if (!m_replacement->create(name, &reason))
            return fail(QStringLiteral("cannot be created"), reason);
        opened = file->open(m_replacement->fd(), mode, QFileDevice::DontCloseHandle);
    } else {
        const int fd = ::open(name.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0)
            return fail(QStringLiteral("cannot be created"), systemError());
        opened = file->open(fd, mode, QFileDevice::AutoCloseHandle);
        if (!opened)
            ::close(fd);
    }
    m_device = std::move(file);
    if (!opened)
        return fail(QStringLiteral("cannot be created"), m_device->errorString());
#else
    if (m_replacing)
        m_device = std::make_unique<QSaveFile>(path);
    else
        m_device = std::make_unique<QFile>(path);
    if (!m_device->open(mode))
        return fail(QStringLiteral("cannot be created"), m_device->errorString());
#endif
    return true;
}

bool OutputFile::openStandardOutput()
{
    m_error = {};
#ifdef Q_OS_WIN
    // The table's own CR LF must reach the file as they are.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    auto file = std::make_unique<QFile>();
    if (!file->open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
        return fail(QStringLiteral("cannot be written"), file->errorString());
    m_device = std::move(file);
    m_replacing = false;
    return true;
}

bool OutputFile::write(const QByteArray& bytes)
{
    if (!m_device || !m_systemReason.isEmpty())
        return false;
    m_buffer += bytes;
    return m_buffer.size() < kBufferSize || flush();
}

bool OutputFile::flush()
{
    qsizetype written = 0;
    while (written < m_buffer.size()) {
        const qint64 chunk = m_device->write(m_buffer.constData() + written, m_buffer.size() - written);
        if (chunk <= 0) {
            m_buffer.clear();
            return fail(QStringLiteral("cannot be written"), m_device->errorString());
        }
        written += chunk;
    }
    m_buffer.clear();
    return true;
}

bool OutputFile::commit()
{
    if (!m_device || !m_systemReason.isEmpty() || !flush())
        return false;
    if (m_replacing) {
#ifdef Q_OS_UNIX
        m_device->close();
        QString reason;
        if (!m_replacement->commit(&reason))
            return fail(QStringLiteral("cannot be written"), reason);
        m_replacement.reset();
#else
        auto& file = static_cast<QSaveFile&>(*m_device);
        if (!file.commit())
            return fail(QStringLiteral("cannot be written"), file.errorString());
#endif
    } else if (!m_device->flush()) {
        return fail(QStringLiteral("cannot be written"), m_device->errorString());
    } else {
        m_device->close();
    }
    m_device.reset();
    return true;
}

void OutputFile::cancel()
{
#ifndef Q_OS_UNIX
    if (m_device && m_replacing)
        static_cast<QSaveFile&>(*m_device).cancelWriting();
#endif
    m_device.reset();
    m_replacement.reset();
    m_buffer.clear();
}

bool OutputFile::fail(const QString& action, const QString& reason)
{
    m_systemReason = reason.isEmpty() ? QStringLiteral("unknown error") : reason;
    m_error.reason = action + QStringLiteral(": ") + m_systemReason;
    cancel();
    return false;
}

} // namespace brevant
