#include "files/FileError.h"

#include <QDir>

namespace brevant {

QString FileError::message() const
{
    const QString name = QDir::toNativeSeparators(path);
    // A reason in Windows's words ends with a full stop of its own.
    const QString end = reason.endsWith(u'.') ? QString() : QStringLiteral(".");
    if (line > 0)
        return QStringLiteral("Line %1 of \"%2\" %3").arg(line).arg(name, reason) + end;
    return QStringLiteral("The file \"%1\" %2").arg(name, reason) + end;
}

} // namespace brevant
