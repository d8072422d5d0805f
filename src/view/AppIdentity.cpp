#include "view/AppIdentity.h"

#include "widgets/BuildInfo.h"

#include <QApplication>

namespace brevant {

QIcon applicationIcon()
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
    return icon;
}

void setApplicationIdentity()
{
    QApplication::setApplicationName(QStringLiteral("Steam System Brevant"));
    QApplication::setApplicationVersion(QString::fromLatin1(kAppVersionText));
    QApplication::setDesktopFileName(QString::fromLatin1(kAppDesktopId));
    QApplication::setWindowIcon(applicationIcon());
}

} // namespace brevant
