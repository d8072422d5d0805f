/*
 * Converts file names between QString and the bytes the operating system uses, and answers
 * questions about paths: what kind of file one names, whether two name one file, opening a regular
 * file for reading, and listing a folder's text files or subfolders. On Unix the queries go
 * through toLocalBytes and the system's own calls, so names that are not UTF-8 still reach their
 * files; on Windows QFileInfo, QDir and QFile do the work. Failures are reported through fail,
 * which fills the optional FileError with a reason and no line.
 */
#include "files/FileSystem.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace brevant::file_system {

namespace {

// Accepts names like "plant.TXT": at least one character before the extension, any case of ".txt",
// and no leading dot, which also keeps ".txt" itself out.
bool isTextFileName(const QString& name)
{
    return !name.startsWith(u'.') && name.size() > 4 &&
           name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive);
}

// Returns nullptr so a function returning std::unique_ptr can return its result directly; callers
// returning an optional call it only for the FileError it fills, and error may be null.
std::nullptr_t fail(FileError* error, const QString& path, const QString& reason)
{
    if (error)
        *error = {path, 0, reason};
    return nullptr;
}

} // namespace

#ifdef Q_OS_UNIX

namespace {

// The range is 0xDC00 plus a byte from 0x80 to 0xFF; a lone low surrogate never comes from
// decoding valid UTF-8, so it cannot clash with a real character.
constexpr char16_t kFirstRawByte = 0xDC80;
constexpr char16_t kLastRawByte = 0xDCFF;

bool isRawByte(QChar c)
{
    return c.unicode() >= kFirstRawByte && c.unicode() <= kLastRawByte;
}

// The UTF-8 text of bytes, or nothing when they are not valid UTF-8 (a byte order mark
// at the start is kept: it is part of the name).
std::optional<QString> strictUtf8(QByteArrayView bytes)
{
    // With no state kept between calls, the decode of this one view is complete, and hasError
    // reports any byte it could not accept.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

} // namespace

QString fromLocalBytes(const QByteArray& name)
{
    // Most names are valid UTF-8 and are decoded whole; the loop below runs only for the rest.
    if (auto text = strictUtf8(name))
        return *text;
    // Sequence by sequence: what is valid UTF-8 is decoded, every other byte kept apart.
    QString text;
    qsizetype i = 0;
    while (i < name.size()) {
        const auto lead = static_cast<unsigned char>(name[i]);
        // The lead byte gives the sequence length: 0xxxxxxx one byte, 110xxxxx two, 1110xxxx
        // three, 11110xxx four; a continuation byte 10xxxxxx or anything from 0xF8 up gets 0 and
        // is kept as a raw byte.
        const int length = lead < 0x80             ? 1
                           : (lead & 0xE0) == 0xC0 ? 2
                           : (lead & 0xF0) == 0xE0 ? 3
                           : (lead & 0xF8) == 0xF0 ? 4
                                                   : 0;
        // A sequence that would run past the end of the name is not tried, so its lead byte
        // becomes raw.
        if (length > 0 && i + length <= name.size()) {
            // Each candidate is checked by the strict decoder, so a lead byte followed by the
            // wrong bytes is refused too. Example: bytes C3 28 give C3 a length of 2, the pair
            // fails, C3 becomes U+DCC3 and 28 is then read alone as '('.
            if (auto piece = strictUtf8(QByteArrayView(name).sliced(i, length))) {
                text += *piece;
                i += length;
                continue;
            }
        }
        // Only bytes 0x80..0xFF reach here, since an ASCII byte always decodes alone, so the
        // result falls in U+DC80..U+DCFF; 0xE9 becomes U+DCE9.
        text += QChar(static_cast<char16_t>(0xDC00 | lead));
        ++i;
    }
    return text;
}

QByteArray toLocalBytes(const QString& name)
{
    // A name with no raw byte goes through Qt's usual encoding.
    if (!hasRawBytes(name))
        return QFile::encodeName(name);
    QByteArray bytes;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        // A surrogate pair is encoded together: taken one by one, its low half could fall in the
        // raw range and be mistaken for a byte.
        if (c.isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            bytes += QStringView(name).sliced(i, 2).toUtf8();
            ++i;
        } else if (isRawByte(c)) {
            // The low 8 bits give back the byte fromLocalBytes kept: U+DCE9 turns into 0xE9.
            bytes += static_cast<char>(c.unicode() & 0xFF);
        } else {
            bytes += QStringView(name).sliced(i, 1).toUtf8();
        }
    }
    return bytes;
}

bool hasRawBytes(const QString& name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        // A low surrogate right after a high one is half of a character beyond the BMP, not a kept
        // byte.
        const bool pairedLow = i > 0 && name[i - 1].isHighSurrogate();
        if (isRawByte(name[i]) && !pairedLow)
            return true;
    }
    return false;
}

// Any failure of stat, not only a missing file but also a denied folder or a dangling link, reads
// as Missing.
FileKind kindOf(const QString& path)
{
    struct stat status {};
    if (::stat(toLocalBytes(path).constData(), &status) != 0)
        return FileKind::Missing;
    if (S_ISREG(status.st_mode))
        return FileKind::Regular;
    return S_ISDIR(status.st_mode) ? FileKind::Folder : FileKind::Other;
}

// Equal device and inode numbers mean one file; if either path cannot be stat'ed the answer is
// false.
bool sameFile(const QString& first, const QString& second)
{
    struct stat a {};
    struct stat b {};
    return ::stat(toLocalBytes(first).constData(), &a) == 0 &&
           ::stat(toLocalBytes(second).constData(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::unique_ptr<QFile> openRegularFile(const QString& path, FileError* error)
{
    // Opened without waiting, so that a FIFO with no writer cannot hold the program, and
    // checked on the open descriptor, so that nothing can swap the file in between.
    const int fd = ::open(toLocalBytes(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // Nothing is open yet, so a failed open needs no cleanup.
    if (fd < 0)
        return fail(error, path, QStringLiteral("cannot be opened: %1").arg(qt_error_string(errno)));
    // Each check leaves a reason in refusal instead of returning, so the one exit below closes the
    // descriptor.
    struct stat status {};
    QString refusal;
    if (::fstat(fd, &status) != 0)
        refusal = QStringLiteral("cannot be opened: %1").arg(qt_error_string(errno));
    else if (S_ISDIR(status.st_mode))
        refusal = QStringLiteral("cannot be opened: it is a folder");
    else if (!S_ISREG(status.st_mode))
        refusal = QStringLiteral("is not a regular file");
    auto file = std::make_unique<QFile>();
    // The QFile is handed the descriptor only when no refusal came before.
    if (refusal.isEmpty() && !file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        refusal = QStringLiteral("cannot be opened: %1").arg(file->errorString());
    // A refusal closes the descriptor here, whether it came from the checks or from QFile failing
    // to take it.
    if (!refusal.isEmpty()) {
        ::close(fd);
        return fail(error, path, refusal);
    }
    return file;
}

namespace {

// The names in folder of the *.txt files, or of the folders (not hidden ones), sorted.
std::optional<QStringList> namesIn(const QString& folder, bool folders, FileError* error)
{
    // Read with the system's own calls: Qt's listing leaves out names that are not valid UTF-8,
    // and a file left out of a batch would go unnoticed.
    DIR* dir = ::opendir(toLocalBytes(folder).constData());
    if (!dir) {
        fail(error, folder, QStringLiteral("cannot be opened: %1").arg(qt_error_string(errno)));
        return std::nullopt;
    }
    QStringList names;
    while (const dirent* entry = ::readdir(dir)) {
        // Each entry name becomes text with its raw bytes kept, so a name that is not UTF-8 is
        // still listed and toLocalBytes can reach it again.
        const QString name = fromLocalBytes(QByteArray(entry->d_name));
        // In folder mode names starting with a dot are skipped, which also drops "." and ".."; in
        // file mode only names isTextFileName accepts go on.
        if (folders ? name.startsWith(u'.') : !isTextFileName(name))
            continue;
        bool folderEntry = false;
        // d_type answers without a system call when the file system fills it in; unknown types and
        // links are stat'ed, following the link, so a link to a folder counts as a folder.
        if (entry->d_type == DT_DIR) {
            folderEntry = true;
        } else if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat status {};
            folderEntry = ::fstatat(::dirfd(dir), entry->d_name, &status, 0) == 0 && S_ISDIR(status.st_mode);
        }
        // An entry is kept only when its kind matches the listing, so a folder named "old.txt" is
        // left out of the text files.
        if (folderEntry == folders)
            names << name;
    }
    ::closedir(dir);
    // QString ordering compares UTF-16 code units, so the order is case-sensitive: "B.txt" sorts
    // before "a.txt".
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

std::optional<QStringList> textFilesIn(const QString& folder, FileError* error)
{
    return namesIn(folder, false, error);
}

std::optional<QStringList> foldersIn(const QString& folder, FileError* error)
{
    return namesIn(folder, true, error);
}

#else

QString fromLocalBytes(const QByteArray& name)
{
    // Names are UTF-16 in the file system; as bytes (a list of files, a console) they are
    // UTF-8, or else in the ANSI code page of an older editor.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(name);
    return utf8.hasError() ? QString::fromLocal8Bit(name) : text;
}

QByteArray toLocalBytes(const QString& name)
{
    // Windows names have no raw bytes to restore, so UTF-8 is the whole conversion.
    return name.toUtf8();
}

bool hasRawBytes(const QString&)
{
    return false;
}

// isDir and isFile follow a link to its target, as stat does on Unix.
FileKind kindOf(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return FileKind::Missing;
    if (info.isDir())
        return FileKind::Folder;
    return info.isFile() ? FileKind::Regular : FileKind::Other;
}

bool sameFile(const QString& first, const QString& second)
{
    // Canonical paths resolve links and dot segments and are compared without case; a path that
    // does not exist gives an empty canonical path, which makes the answer false.
    const QString a = QFileInfo(first).canonicalFilePath();
    return !a.isEmpty() && a.compare(QFileInfo(second).canonicalFilePath(), Qt::CaseInsensitive) == 0;
}

std::unique_ptr<QFile> openRegularFile(const QString& path, FileError* error)
{
    // A missing file falls through with Regular and is then refused by QFile::open with its own
    // reason.
    switch (kindOf(path)) {
    case FileKind::Folder:
        return fail(error, path, QStringLiteral("cannot be opened: it is a folder"));
    case FileKind::Other:
        return fail(error, path, QStringLiteral("is not a regular file"));
    default:
        break;
    }
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return fail(error, path, QStringLiteral("cannot be opened: %1").arg(file->errorString()));
    return file;
}

std::optional<QStringList> textFilesIn(const QString& folder, FileError* error)
{
    const QDir dir(folder);
    // QDir::exists is false both for a missing path and for a file, so both get this one reason.
    if (!dir.exists()) {
        fail(error, folder, QStringLiteral("cannot be opened: it is not a folder"));
        return std::nullopt;
    }
    QStringList names;
    for (const QString& name : dir.entryList(QDir::Files)) {
        if (isTextFileName(name))
            names << name;
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<QStringList> foldersIn(const QString& folder, FileError* error)
{
    const QDir dir(folder);
    if (!dir.exists()) {
        fail(error, folder, QStringLiteral("cannot be opened: it is not a folder"));
        return std::nullopt;
    }
    QStringList names;
    // NoDotAndDotDot drops "." and ".."; the dot test then drops hidden names such as ".cache".
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!name.startsWith(u'.'))
            names << name;
    }
    std::sort(names.begin(), names.end());
    return names;
}

#endif

// Example: folder "/data" and name "a.txt" give "/data/a.txt", and "/data/" adds no second slash;
// QDir::separator() also covers a folder ending in a backslash on Windows.
QString pathIn(const QString& folder, const QString& name)
{
    if (folder.endsWith(u'/') || folder.endsWith(QDir::separator()))
        return folder + name;
    return folder + u'/' + name;
}

} // namespace brevant::file_system
