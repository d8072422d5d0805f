#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace brevant {

// Where a dialog that stays open beside the window goes, all in the screen's coordinates: beside
// the window (right, left, below, above) where the screen has room for least, as large as
// preferred allows there; else at the screen's right edge over the window's side, no wider
// than leaves keepInSight (the page's answers) in view, unless that is narrower than least.
QRect placeBeside(const QRect& window, const QRect& keepInSight, const QRect& screen, QSize preferred,
                  QSize least);

// The dialog's remembered place and size under key, when the screens still show enough of it
// (QSettings, the user's own); restores it and returns true.
bool restorePlace(QWidget& dialog, const QString& key);
// Remembers the dialog's place and size under key.
void rememberPlace(const QWidget& dialog, const QString& key);

} // namespace brevant
