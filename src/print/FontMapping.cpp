#include "print/FontMapping.h"

#include <QGuiApplication>

namespace brevant {

void installFontSubstitutions()
{
    const QString installed = QStringLiteral("Liberation Sans");
    for (const char* designed : {"MS Sans Serif", "Microsoft Sans Serif"})
        QFont::insertSubstitution(QString::fromLatin1(designed), installed);
}

QFont toQFont(const FontSpec& spec)
{
    static const bool substituted = [] {
        installFontSubstitutions();
        return true;
    }();
    (void)substituted;
    QFont font = spec.face.isEmpty() ? QGuiApplication::font() : QFont(spec.face);
    if (spec.pointSize > 0)
        font.setPointSizeF(spec.pointSize);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    return font;
}

Qt::Alignment toQtAlignment(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Center:
        return Qt::AlignHCenter;
    case Alignment::Right:
        return Qt::AlignRight;
    case Alignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

QColor toQColor(Rgb rgb)
{
    return QColor::fromRgb(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                           static_cast<int>(rgb & 0xFF));
}

} // namespace brevant
