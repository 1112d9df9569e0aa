#pragma once
// The pictures of the reception desk's window, built into the program (drawn at build time, so that
// the program folder needs no picture files and the start draws nothing): the header and the icon.
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace quevshow {

namespace desk {

// Where they are; main() hands them to the start-up warm-up, which decodes them while Qt connects.
inline const QString kHeaderPicture = QStringLiteral(":/windows/deskheader.png");
inline const QString kIconPicture = QStringLiteral(":/windows/icon.png");

QPixmap headerPicture(const QSize& size);
QIcon programIcon();

} // namespace desk

} // namespace quevshow
