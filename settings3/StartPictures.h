#pragma once
// The pictures of Quevset3's start window, drawn for their control's size: the product's logo
// (the shipped "\QV3Logo.png" of the program folder, or drawn when it is missing), the close
// button's picture, the screens and the marker of the position panel, the call time's hourglass.
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace quevset3 {

// The shipped logo's file in the program folder.
QString startLogoFile(const QString& programFolder);
QPixmap startLogo(const QString& programFolder, const QSize& size);
QIcon closeButtonIcon();
// A monitor with `caption` in its middle (none when empty).
QPixmap screenPicture(const QString& caption, const QSize& size);
// An arrow pointing up at the screen in use.
QPixmap markerPicture(const QSize& size);
QPixmap hourglassPicture(const QSize& size);

}  // namespace quevset3
