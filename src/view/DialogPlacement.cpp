#include "view/DialogPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <algorithm>

namespace brevant {

namespace {

QSettings userSettings()
{
    return {QSettings::UserScope, QStringLiteral("Steam System Brevant"), QStringLiteral("brevant")};
}

} // namespace

QRect placeBeside(const QRect& window, const QRect& keepInSight, const QRect& screen, QSize preferred,
                  QSize least)
{
    // Beside the window: to its right, its left, below it, above it, wherever the screen has
    // room for the least size first.
    const int height = std::min(preferred.height(), screen.height());
    const int width = std::min(preferred.width(), screen.width());
    const int top = std::clamp(window.top(), screen.top(), screen.bottom() + 1 - height);
    const int left = std::clamp(window.left(), screen.left(), screen.right() + 1 - width);
    const int roomRight = screen.right() - window.right();
    const int roomLeft = window.left() - screen.left();
    const int roomBelow = screen.bottom() - window.bottom();
    const int roomAbove = window.top() - screen.top();
    if (roomRight >= least.width())
        return {window.right() + 1, top, std::min(width, roomRight), height};
    if (roomLeft >= least.width())
        return {window.left() - std::min(width, roomLeft), top, std::min(width, roomLeft), height};
    if (roomBelow >= least.height())
        return {left, window.bottom() + 1, width, std::min(height, roomBelow)};
    if (roomAbove >= least.height())
        return {left, window.top() - std::min(height, roomAbove), width, std::min(height, roomAbove)};
    // No room beside: over the window's right side, up to what must stay in sight where the
    // least width allows it.
    const int room = screen.right() - keepInSight.right();
    const int overWidth = std::clamp(room, std::min(least.width(), screen.width()), width);
    return {screen.right() + 1 - overWidth, top, overWidth, height};
}

bool restorePlace(QWidget& dialog, const QString& key)
{
    const QRect saved = userSettings().value(key + QStringLiteral("/geometry")).toRect();
    if (!saved.isValid())
        return false;
    // A place on a screen no longer there, or mostly off every screen, is forgotten.
    int shown = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect part = screen->availableGeometry().intersected(saved);
        shown += part.width() * part.height();
    }
    if (shown * 2 < saved.width() * saved.height())
        return false;
    dialog.resize(saved.size());
    dialog.move(saved.topLeft());
    return true;
}

void rememberPlace(const QWidget& dialog, const QString& key)
{
    userSettings().setValue(key + QStringLiteral("/geometry"), QRect(dialog.pos(), dialog.size()));
}

} // namespace brevant
