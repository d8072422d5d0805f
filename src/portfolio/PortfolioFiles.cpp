#include "portfolio/PortfolioFiles.h"

#include "files/FileSystem.h"

#include <QDir>

namespace brevant {

namespace {

// The last name of a folder's path, made absolute as text first (QFileInfo would lose the
// bytes of a name that is not UTF-8), so that "." and ".." name the folder they stand for.
QString folderName(const QString& folder)
{
    const QString absolute = QDir::cleanPath(QDir::current().absoluteFilePath(folder));
    const QString name = absolute.section(u'/', -1);
    return name.isEmpty() ? absolute : name;
}

// The *.txt files of folder, each filed under site; false when the folder cannot be read.
bool visitFiles(const QString& folder, const QString& site,
                const std::function<void(const PortfolioFile&)>& visit,
                const std::function<void(const FileError&)>& fail)
{
    FileError error;
    const auto files = file_system::textFilesIn(folder, &error);
    if (!files) {
        fail(error);
        return false;
    }
    for (const QString& name : *files)
        visit({file_system::pathIn(folder, name), site});
    return true;
}

} // namespace

QString siteOf(const QString& path)
{
    const QString absolute = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    return folderName(absolute.section(u'/', 0, -2) + u'/');
}

void forEachPortfolioFile(const QStringList& paths, const std::function<void(const PortfolioFile&)>& visit,
                          const std::function<void(const FileError&)>& fail)
{
    for (const QString& path : paths) {
        if (file_system::kindOf(path) != file_system::FileKind::Folder) {
            visit({path, siteOf(path)});
            continue;
        }
        if (!visitFiles(path, folderName(path), visit, fail))
            continue;
        FileError error;
        const auto folders = file_system::foldersIn(path, &error);
        if (!folders) {
            fail(error);
            continue;
        }
        for (const QString& name : *folders)
            visitFiles(file_system::pathIn(path, name), name, visit, fail);
    }
}

} // namespace brevant
