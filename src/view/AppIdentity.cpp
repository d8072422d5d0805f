#include "view/AppIdentity.h"

#include "view/Artwork.h"

#include "widgets/BuildInfo.h"

#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QResource>

#include <algorithm>
#include <array>

namespace brevant {

namespace {

constexpr std::array kIconSizes = {16, 22, 24, 32, 48, 64, 128, 256};

// The program's icon, one file of raw pixels per size (premultiplied BGRA), built into the
// program uncompressed: a size is drawn from there, with nothing to decode and no copy made. (Under X every
// window hands all eight sizes to the window manager as it is made.)
class IconFiles : public QIconEngine {
public:
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return fileFor(size).actualSize(size, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return fileFor(size).pixmap(size, mode, state);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return fileFor(size * scale).pixmap(size, scale, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        fileFor(rect.size() * scale).paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        (void)mode;
        (void)state;
        QList<QSize> sizes;
        for (int size : kIconSizes)
            sizes.append(QSize(size, size));
        return sizes;
    }

    QString key() const override { return QStringLiteral("IconFiles"); }
    QIconEngine* clone() const override { return new IconFiles(*this); }

private:
    // The file that suits size (the smallest as large, or else the largest), as an icon of
    // its own.
    static QIcon fileFor(const QSize& size)
    {
        const int wanted = std::max(size.width(), size.height());
        int file = kIconSizes.back();
        for (int each : kIconSizes) {
            if (each >= wanted) {
                file = each;
                break;
            }
        }
        QIcon icon;
        loadArtwork();
        const QResource pixels(QStringLiteral(":/icons/%1.bgra").arg(file));
        if (pixels.compressionAlgorithm() != QResource::NoCompression ||
            pixels.size() != qint64{4} * file * file)
            return icon;
        const auto* data = reinterpret_cast<const uchar*>(pixels.data());
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        // Premultiplied BGRA is the pixmaps' own format here: they show the bytes where they lie.
        icon.addPixmap(QPixmap::fromImage(QImage(data, file, file, QImage::Format_ARGB32_Premultiplied)));
#else
        icon.addPixmap(
            QPixmap::fromImage(QImage(data, file, file, QImage::Format_RGBA8888_Premultiplied).rgbSwapped()));
#endif
        return icon;
    }
};

} // namespace

QIcon applicationIcon()
{
    return QIcon(new IconFiles);
}

void setApplicationIdentity()
{
    QApplication::setApplicationName(QStringLiteral("Steam System Brevant"));
    QApplication::setApplicationVersion(QString::fromLatin1(kAppVersionText));
    QApplication::setDesktopFileName(QString::fromLatin1(kAppDesktopId));
    QApplication::setWindowIcon(applicationIcon());
}

} // namespace brevant
