#include "view/AppIdentity.h"

#include "widgets/BuildInfo.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>

#include <algorithm>
#include <array>
#include <memory>

namespace brevant {

namespace {

constexpr std::array kIconSizes = {16, 22, 24, 32, 48, 64, 128, 256};

// The program's icon, one PNG per size, each decoded only when a size that needs it is first
// drawn: a window needs one or two of the eight, and the largest costs most to decode.
class IconFiles : public QIconEngine {
public:
    IconFiles() : m_decoded(std::make_shared<QIcon>()) {}

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return decoded(size).actualSize(size, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return decoded(size).pixmap(size, mode, state);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return decoded(size * scale).pixmap(size, scale, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        decoded(rect.size() * scale).paint(painter, rect, Qt::AlignCenter, mode, state);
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
    // Copies share what is decoded.
    QIconEngine* clone() const override { return new IconFiles(*this); }

private:
    // The decoded sizes, with the file that suits size (the smallest as large, or else the
    // largest) among them.
    const QIcon& decoded(const QSize& size)
    {
        const int wanted = std::max(size.width(), size.height());
        const auto fits =
            std::find_if(kIconSizes.begin(), kIconSizes.end(), [&](int each) { return each >= wanted; });
        const int file = fits == kIconSizes.end() ? kIconSizes.back() : *fits;
        const QSize fileSize(file, file);
        if (!m_decoded->availableSizes().contains(fileSize))
            m_decoded->addFile(QStringLiteral(":/icons/%1.png").arg(file), fileSize);
        return *m_decoded;
    }

    std::shared_ptr<QIcon> m_decoded;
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
