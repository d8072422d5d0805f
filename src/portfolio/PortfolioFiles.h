#pragma once

#include "files/FileError.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace brevant {

// An assessment file of a portfolio and the site it belongs to.
struct PortfolioFile {
    QString path;
    QString site; // the name of the folder that holds the file
};

// Hands each assessment file that paths name to visit, in order: a file as it is; a folder's
// *.txt files (sorted by name), then those of each of its folders one level down (a folder of
// site folders, each sorted by name). A folder that cannot be read goes to fail and the rest
// goes on.
void forEachPortfolioFile(const QStringList& paths, const std::function<void(const PortfolioFile&)>& visit,
                          const std::function<void(const FileError&)>& fail);

// The name of the folder that holds the file at path, as the site of its assessment.
QString siteOf(const QString& path);

} // namespace brevant
