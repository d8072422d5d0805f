#pragma once

#include "files/FileError.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace brevant::file_system {

// Names as the local file system holds them. On Unix a name is any bytes; one that is not
// valid UTF-8 is still represented losslessly: each byte that is not part of a valid UTF-8
// sequence becomes the lone surrogate U+DC80..U+DCFF, and turns back into that byte.
// On Windows names are UTF-16, and their bytes are UTF-8 (read also in the ANSI code page
// when they are not valid UTF-8).
QString fromLocalBytes(const QByteArray& name);
QByteArray toLocalBytes(const QString& name);
// Whether a name needs the bytes above to reach its file: Qt's own file classes cannot.
bool hasRawBytes(const QString& name);

enum class FileKind {
    Missing,
    Regular,
    Folder,
    Other, // a device, a FIFO, a socket
};
// What path names, following symbolic links.
FileKind kindOf(const QString& path);

// Whether two paths name one file (through links, and on Unix through hard links too).
bool sameFile(const QString& first, const QString& second);

// The regular file at path, open for reading. Anything else (a folder, a device, a FIFO)
// is refused before a byte of it is read, and opening never waits for a writer.
std::unique_ptr<QFile> openRegularFile(const QString& path, FileError* error);

// The names of the *.txt files in folder (any case of ".txt"; not hidden ones, not folders),
// sorted. Names only: a folder of many files costs little memory to hold.
std::optional<QStringList> textFilesIn(const QString& folder, FileError* error);
// The names of the folders in folder (not hidden ones), sorted.
std::optional<QStringList> foldersIn(const QString& folder, FileError* error);
// The path of the file name in folder.
QString pathIn(const QString& folder, const QString& name);

} // namespace brevant::file_system
