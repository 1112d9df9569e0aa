#pragma once
// The pictures of the reception desk's window, built into the program (drawn at build time, so that
// the program folder needs no picture files and the start draws nothing): the header and the icon.
#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace quevshow {

namespace desk {

QPixmap headerPicture(const QSize& size);
QIcon programIcon();

} // namespace desk

} // namespace quevshow
