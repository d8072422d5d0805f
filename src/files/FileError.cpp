#include "files/FileError.h"

#include <QDir>

namespace brevant {

QString FileError::message() const
{
    const QString name = QDir::toNativeSeparators(path);
    if (line > 0)
        return QStringLiteral("Line %1 of \"%2\" %3.").arg(line).arg(name, reason);
    return QStringLiteral("The file \"%1\" %2.").arg(name, reason);
}

} // namespace brevant
