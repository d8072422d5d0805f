#include "recovery/RecoveryFolder.h"

#include "files/FileError.h"
#include "files/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QSaveFile>
#endif

namespace brevant {

namespace {

constexpr QFile::Permissions kFolderForUserAlone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
// A write goes to its file's name, a dot and this many letters or digits, then is renamed.
constexpr int kTemporaryLetters = 6;

bool fail(FileError* error, const QString& path, const QString& reason)
{
    if (error)
        *error = {path, 0, reason};
    return false;
}

QString notRegular(RecoveryFolder::Kind kind)
{
    return QStringLiteral("is %1, not a regular file").arg(RecoveryFolder::describe(kind));
}

// Makes the folders of path that do not exist yet, outermost first, each for the user alone.
bool makeFolders(const QString& path)
{
    QStringList missing;
    for (QString at = QDir::cleanPath(path); !QFileInfo::exists(at); at = QFileInfo(at).path()) {
        if (missing.contains(at))
            return false; // the root itself is missing
        missing.prepend(at);
    }
    // Another window may make the same folder at the same moment.
    return std::ranges::all_of(missing, [](const QString& folder) {
        return QDir().mkdir(folder, kFolderForUserAlone) || QFileInfo(folder).isDir();
    });
}

// The whole of a regular file opened for reading, if it holds at most maxSize bytes.
std::optional<QByteArray> readWhole(QFile& file, const QString& path, qint64 maxSize, const QString& tooLarge,
                                    FileError* error)
{
    const auto refuse = [&](const QString& reason) -> std::optional<QByteArray> {
        fail(error, path, reason);
        return std::nullopt;
    };
    const qint64 size = file.size();
    if (size > maxSize)
        return refuse(tooLarge);
    // One byte more than the file holds tells a file that grew: files here are replaced whole,
    // never written in place, so one that changes while it is read is not taken.
    const QByteArray bytes = file.read(size + 1);
    if (file.error() != QFileDevice::NoError)
        return refuse(QStringLiteral("cannot be read: %1").arg(file.errorString()));
    if (bytes.size() != size)
        return refuse(QStringLiteral("cannot be read: it changed while it was read"));
    return bytes;
}

} // namespace

QString RecoveryFolder::describe(Kind kind)
{
    switch (kind) {
    case Kind::Missing:
        return QStringLiteral("missing");
    case Kind::File:
        return QStringLiteral("a file");
    case Kind::Link:
        return QStringLiteral("a link");
    case Kind::Folder:
        return QStringLiteral("a folder");
    case Kind::Pipe:
        return QStringLiteral("a FIFO");
    case Kind::Device:
        return QStringLiteral("a device");
    case Kind::Socket:
        return QStringLiteral("a socket");
    case Kind::Other:
        break;
    }
    return QStringLiteral("a special file");
}

bool RecoveryFolder::isTemporaryFor(QStringView name, QStringView of)
{
    return name.size() == of.size() + 1 + kTemporaryLetters && name.startsWith(of) && name[of.size()] == u'.';
}

RecoveryFolder::RecoveryFolder(QString path, int handle) : m_path(std::move(path)), m_handle(handle) {}

QString RecoveryFolder::filePath(const QString& name) const
{
    return file_system::pathIn(m_path, name);
}

std::unique_ptr<RecoveryFolder> RecoveryFolder::open(const QString& path, bool create, FileError* error)
{
    if (error)
        *error = {};
    QString reason = path.isEmpty() ? QStringLiteral("the application data folder is unknown") : QString();
    auto folder = reason.isEmpty() ? openFolder(path, create, &reason) : nullptr;
    if (!reason.isEmpty())
        fail(error, path, reason);
    return folder;
}

std::optional<QByteArray> RecoveryFolder::read(const QString& name, qint64 maxSize, const QString& tooLarge,
                                               FileError* error) const
{
    const QString path = filePath(name);
    QString reason;
    const auto file = openRegular(name, &reason);
    if (!file) {
        fail(error, path, reason);
        return std::nullopt;
    }
    return readWhole(*file, path, maxSize, tooLarge, error);
}

bool RecoveryFolder::write(const QString& name, const QByteArray& bytes, FileError* error) const
{
    QString reason;
    if (const Kind kind = entry(name).kind; kind != Kind::Missing && kind != Kind::File)
        reason = notRegular(kind);
    else if (replace(name, bytes, &reason))
        return true;
    return fail(error, filePath(name), reason);
}

bool RecoveryFolder::remove(const QString& name) const
{
    return entry(name).kind == Kind::File && removeFile(name);
}

bool RecoveryFolder::rename(const QString& from, const QString& to) const
{
    return entry(from).kind == Kind::File && entry(to).kind == Kind::Missing && renameFile(from, to);
}

#ifdef Q_OS_UNIX

namespace {

constexpr mode_t kFileForUserAlone = S_IRUSR | S_IWUSR;
constexpr mode_t kFolderModeForUserAlone = S_IRWXU;
constexpr int kTemporaryNameTries = 100;

QByteArray local(const QString& name)
{
    return file_system::toLocalBytes(name);
}

RecoveryFolder::Kind kindOf(mode_t mode)
{
    using Kind = RecoveryFolder::Kind;
    if (S_ISREG(mode))
        return Kind::File;
    if (S_ISLNK(mode))
        return Kind::Link;
    if (S_ISDIR(mode))
        return Kind::Folder;
    if (S_ISFIFO(mode))
        return Kind::Pipe;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return Kind::Device;
    return S_ISSOCK(mode) ? Kind::Socket : Kind::Other;
}

// A temporary name beside name for a write to go to.
QByteArray temporaryName(const QString& name)
{
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray temporary = local(name) + '.';
    for (int i = 0; i < kTemporaryLetters; ++i)
        temporary += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
    return temporary;
}

bool writeAll(int handle, const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t chunk = ::write(handle, bytes.constData() + written, size_t(bytes.size() - written));
        if (chunk < 0 && errno == EINTR)
            continue;
        if (chunk <= 0)
            return false;
        written += chunk;
    }
    return true;
}

} // namespace

std::unique_ptr<RecoveryFolder> RecoveryFolder::openFolder(const QString& path, bool create, QString* reason)
{
    const QByteArray bytes = local(path);
    const auto openPath = [&bytes] {
        return ::open(bytes.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    };
    int handle = openPath();
    if (handle < 0 && errno == ENOENT) {
        if (!create)
            return nullptr;
        if (!makeFolders(path)) {
            *reason = QStringLiteral("cannot be created");
            return nullptr;
        }
        handle = openPath();
    }
    if (handle < 0) {
        const int openError = errno;
        struct stat status {};
        const bool found = ::lstat(bytes.constData(), &status) == 0;
        if (found && S_ISLNK(status.st_mode))
            *reason = QStringLiteral("is a link, which is not followed");
        else if (found && !S_ISDIR(status.st_mode))
            *reason = QStringLiteral("is not a folder");
        else
            *reason = QStringLiteral("cannot be opened: %1").arg(qt_error_string(openError));
        return nullptr;
    }
    std::unique_ptr<RecoveryFolder> folder(new RecoveryFolder(path, handle));
    struct stat status {};
    if (::fstat(handle, &status) != 0)
        *reason = QStringLiteral("cannot be opened: %1").arg(qt_error_string(errno));
    else if (status.st_uid != ::geteuid())
        *reason = QStringLiteral("belongs to another user");
    // A folder that an earlier version made readable by others is the user's alone from now on.
    else if ((status.st_mode & 0777) != kFolderModeForUserAlone &&
             ::fchmod(handle, kFolderModeForUserAlone) != 0)
        *reason = QStringLiteral("cannot be made private: %1").arg(qt_error_string(errno));
    if (!reason->isEmpty())
        folder.reset();
    return folder;
}

RecoveryFolder::~RecoveryFolder()
{
    ::close(m_handle);
}

QStringList RecoveryFolder::names() const
{
    // A handle of its own, so that the listing starts at the beginning each time.
    const int handle = ::openat(m_handle, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = handle < 0 ? nullptr : ::fdopendir(handle);
    if (!dir) {
        if (handle >= 0)
            ::close(handle);
        return {};
    }
    QStringList names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names << file_system::fromLocalBytes(name);
    }
    ::closedir(dir);
    return names;
}

RecoveryFolder::Entry RecoveryFolder::entry(const QString& name) const
{
    struct stat status {};
    if (::fstatat(m_handle, local(name).constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return {};
#ifdef Q_OS_DARWIN
    const timespec& modified = status.st_mtimespec;
#else
    const timespec& modified = status.st_mtim;
#endif
    return {kindOf(status.st_mode), qint64(status.st_size),
            QDateTime::fromMSecsSinceEpoch(qint64(modified.tv_sec) * 1000 + modified.tv_nsec / 1000000)};
}

std::unique_ptr<QFile> RecoveryFolder::openRegular(const QString& name, QString* reason) const
{
    // Opened without following a link and without waiting for a FIFO's writer, and checked on
    // the open handle, so that nothing can be swapped in between.
    const int handle =
        ::openat(m_handle, local(name).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0) {
        const int openError = errno;
        const Kind kind = entry(name).kind;
        *reason = kind != Kind::File && kind != Kind::Missing
                      ? notRegular(kind)
                      : QStringLiteral("cannot be opened: %1").arg(qt_error_string(openError));
        return nullptr;
    }
    auto file = std::make_unique<QFile>();
    struct stat status {};
    if (::fstat(handle, &status) != 0 || !S_ISREG(status.st_mode))
        *reason = notRegular(kindOf(status.st_mode));
    else if (!file->open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        *reason = QStringLiteral("cannot be opened: %1").arg(file->errorString());
    if (reason->isEmpty())
        return file;
    ::close(handle);
    return nullptr;
}

bool RecoveryFolder::replace(const QString& name, const QByteArray& bytes, QString* reason) const
{
    // Created for the user alone from its first byte; a name taken already is never reused.
    QByteArray temporary;
    int handle = -1;
    for (int i = 0; i < kTemporaryNameTries && handle < 0; ++i) {
        temporary = temporaryName(name);
        handle = ::openat(m_handle, temporary.constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileForUserAlone);
        if (handle < 0 && errno != EEXIST)
            break;
    }
    if (handle < 0) {
        *reason = QStringLiteral("cannot be written: %1").arg(qt_error_string(errno));
        return false;
    }
    // The process's mask may have taken the user's own bits away; every byte is on the disk
    // before the name is replaced.
    bool written =
        ::fchmod(handle, kFileForUserAlone) == 0 && writeAll(handle, bytes) && ::fsync(handle) == 0;
    int writeError = errno;
    if (::close(handle) != 0 && written) {
        written = false;
        writeError = errno;
    }
    if (written && ::renameat(m_handle, temporary.constData(), m_handle, local(name).constData()) == 0)
        return true;
    if (written)
        writeError = errno;
    ::unlinkat(m_handle, temporary.constData(), 0);
    *reason = QStringLiteral("cannot be written: %1").arg(qt_error_string(writeError));
    return false;
}

bool RecoveryFolder::removeFile(const QString& name) const
{
    return ::unlinkat(m_handle, local(name).constData(), 0) == 0;
}

bool RecoveryFolder::renameFile(const QString& from, const QString& to) const
{
    return ::renameat(m_handle, local(from).constData(), m_handle, local(to).constData()) == 0;
}

bool RecoveryFolder::removeUnlessHeld(const QString& name) const
{
    if (entry(name).kind != Kind::File)
        return false;
    const QByteArray bytes = local(name);
    const auto openFile = [&] {
        return ::openat(m_handle, bytes.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    };
    int handle = openFile();
    // A lock that the user cannot read is the user's own all the same, in a folder of the
    // user's own: made readable, it is tested like any other.
    if (handle < 0 && errno == EACCES &&
        ::fchmodat(m_handle, bytes.constData(), kFileForUserAlone, AT_SYMLINK_NOFOLLOW) == 0)
        handle = openFile();
    if (handle < 0)
        return false;
    // The window that made a lock holds both kinds of lock on it for as long as it runs: the
    // first for a local disk, the second for a network one.
    struct stat status {};
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    const bool free = ::fstat(handle, &status) == 0 && S_ISREG(status.st_mode) &&
                      ::flock(handle, LOCK_EX | LOCK_NB) == 0 && ::fcntl(handle, F_SETLK, &whole) == 0;
    const bool removed = free && ::unlinkat(m_handle, bytes.constData(), 0) == 0;
    ::close(handle);
    return removed;
}

#else

std::unique_ptr<RecoveryFolder> RecoveryFolder::openFolder(const QString& path, bool create, QString* reason)
{
    const QFileInfo info(path);
    if (info.isSymLink() || info.isJunction()) {
        *reason = QStringLiteral("is a link, which is not followed");
        return nullptr;
    }
    if (!info.exists() && !create)
        return nullptr;
    if (!info.exists() && !makeFolders(path))
        *reason = QStringLiteral("cannot be created");
    else if (info.exists() && !info.isDir())
        *reason = QStringLiteral("is not a folder");
    if (!reason->isEmpty())
        return nullptr;
    return std::unique_ptr<RecoveryFolder>(new RecoveryFolder(path, -1));
}

RecoveryFolder::~RecoveryFolder() = default;

QStringList RecoveryFolder::names() const
{
    return QDir(m_path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

RecoveryFolder::Entry RecoveryFolder::entry(const QString& name) const
{
    const QFileInfo info(filePath(name));
    if (info.isSymLink() || info.isJunction())
        return {Kind::Link, 0, info.lastModified()};
    if (!info.exists())
        return {};
    const Kind kind = info.isDir() ? Kind::Folder : info.isFile() ? Kind::File : Kind::Other;
    return {kind, info.size(), info.lastModified()};
}

std::unique_ptr<QFile> RecoveryFolder::openRegular(const QString& name, QString* reason) const
{
    if (const Kind kind = entry(name).kind; kind != Kind::File && kind != Kind::Missing) {
        *reason = notRegular(kind);
        return nullptr;
    }
    auto file = std::make_unique<QFile>(filePath(name));
    if (file->open(QIODevice::ReadOnly))
        return file;
    *reason = QStringLiteral("cannot be opened: %1").arg(file->errorString());
    return nullptr;
}

bool RecoveryFolder::replace(const QString& name, const QByteArray& bytes, QString* reason) const
{
    // The folder's own permissions, the user's alone, pass to what is made in it.
    QSaveFile file(filePath(name));
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    *reason = QStringLiteral("cannot be written: %1").arg(file.errorString());
    return false;
}

bool RecoveryFolder::removeFile(const QString& name) const
{
    return QFile::remove(filePath(name));
}

bool RecoveryFolder::renameFile(const QString& from, const QString& to) const
{
    return QFile::rename(filePath(from), filePath(to));
}

bool RecoveryFolder::removeUnlessHeld(const QString& name) const
{
    // The window that made a lock keeps it open, and no one else can remove it meanwhile.
    return remove(name);
}

#endif

} // namespace brevant
