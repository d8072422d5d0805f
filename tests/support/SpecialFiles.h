#pragma once

// Files that are not plain assessments, made for tests: FIFOs, links to devices, copies of
// device nodes, sparse giants. Each maker returns the path made, or the reason this machine
// cannot make it (the test then skips with that reason).

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/stat.h>
#include <sys/types.h>
#endif

namespace special_files {

struct Made {
    QString path;
    QString cannot; // why it was not made; empty when it was
    bool ok() const { return cannot.isEmpty(); }
};

// A FIFO that no program writes to: opening it for reading the usual way waits for ever.
inline Made fifo(const QString& path)
{
#ifdef Q_OS_UNIX
    if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
        return {path, QStringLiteral("mkfifo failed: %1").arg(qt_error_string(errno))};
    return {path, {}};
#else
    return {path, QStringLiteral("this system has no FIFOs in its file system")};
#endif
}

// What the system says of a file that does not exist when it is opened ("No such file or
// directory"; Windows says it in its own words).
inline QString missingFileReason()
{
    const QTemporaryDir dir;
    QFile missing(dir.filePath(QStringLiteral("missing.txt")));
    return missing.open(QIODevice::ReadOnly) ? QString() : missing.errorString();
}

// A symbolic link at path to target, which must exist.
inline Made linkTo(const QString& target, const QString& path)
{
#ifndef Q_OS_UNIX
    // QFile::link makes a shortcut there, a plain file, and a symbolic link needs a privilege.
    return {path, QStringLiteral("a symbolic link needs a privilege here")};
#endif
    if (!QFile::exists(target))
        return {path, target + QStringLiteral(" does not exist here")};
    if (!QFile::link(target, path))
        return {path, QStringLiteral("cannot make a symbolic link here")};
    return {path, {}};
}

// A second device node for the device of original (mknod), as only root may make.
inline Made deviceCopy(const QString& original, const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat status {};
    if (::stat(QFile::encodeName(original).constData(), &status) != 0 || !S_ISCHR(status.st_mode))
        return {path, original + QStringLiteral(" is not a character device here")};
    if (::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, status.st_rdev) != 0)
        return {path, QStringLiteral("mknod needs root: %1").arg(qt_error_string(errno))};
    return {path, {}};
#else
    Q_UNUSED(original);
    return {path, QStringLiteral("this system has no device nodes in its file system")};
#endif
}

inline bool isCharacterDevice(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISCHR(status.st_mode);
#else
    Q_UNUSED(path);
    return false;
#endif
}

// A file of size bytes that takes next to no disk: its bytes are a hole of zeros.
inline Made sparse(const QString& path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(size))
        return {path, QStringLiteral("cannot make a sparse file of %1 bytes here").arg(size)};
    return {path, {}};
}

} // namespace special_files
