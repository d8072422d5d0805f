#pragma once

#include "print/FontMapping.h"

#include <QFontDatabase>
#include <QString>

// The face the designed faces are drawn with on this machine: the first of the installed faces
// it has (Liberation Sans; on Windows Microsoft Sans Serif, which Wine lacks).
inline QString installedFace()
{
    for (const QString& face : brevant::installedFaces()) {
        if (QFontDatabase::hasFamily(face))
            return face;
    }
    return {};
}
