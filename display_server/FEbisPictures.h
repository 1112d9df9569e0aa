#pragma once
// The pictures of the reception desk's windows, drawn at run time so that the program folder needs
// no picture files: the desk's header, the exit window's background and the program icon.
#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace quevshow {

namespace desk {

QPixmap headerPicture(const QSize& size);
QIcon programIcon();

} // namespace desk

} // namespace quevshow
