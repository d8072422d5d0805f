#include "print/FontMapping.h"

#include <QGuiApplication>

#include <algorithm>
#include <iterator>

namespace brevant {

namespace {

constexpr const char* kDesignedFaces[] = {"MS Sans Serif", "Microsoft Sans Serif"};

bool isDesignedFace(const QString& face)
{
    return std::any_of(std::begin(kDesignedFaces), std::end(kDesignedFaces), [&](const char* designed) {
        return face.compare(QLatin1String(designed), Qt::CaseInsensitive) == 0;
    });
}

} // namespace

QStringList installedFaces()
{
#ifdef Q_OS_WIN
    // Windows has both designed faces, but MS Sans Serif only as a bitmap font of a few pixel
    // sizes, which scales badly: both are drawn with its TrueType successor, of the same design
    // and metrics. Wine has no Microsoft Sans Serif: there the face Linux draws them with, so
    // that the pages are laid out alike, or Arial, whose metrics it shares.
    return {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
            QStringLiteral("Arial")};
#else
    return {QStringLiteral("Liberation Sans")};
#endif
}

void installFontSubstitutions()
{
    const QStringList installed = installedFaces();
    for (const char* designed : kDesignedFaces)
        QFont::insertSubstitutions(QString::fromLatin1(designed), installed);
}

QFont toQFont(const FontSpec& spec)
{
    static const bool substituted = [] {
        installFontSubstitutions();
        return true;
    }();
    (void)substituted;
    QFont font = spec.face.isEmpty() ? QGuiApplication::font() : QFont(spec.face);
    // Both designed faces are drawn with the installed one, asked for by its own name: the two
    // then share one loaded face at each size, and no lookup for a missing face is made. (On
    // Windows, which has the designed faces, a substitution would not serve at all.)
    if (isDesignedFace(spec.face))
        font.setFamilies(installedFaces());
#ifdef Q_OS_WIN
    // Smoothed, as Windows draws text unless told otherwise: Wine draws it unsmoothed, and then
    // drops the stem of a capital I in Liberation Sans at 8 points.
    font.setStyleStrategy(QFont::PreferAntialias);
#endif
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
