#include "display_server/FEbisPictures.h"

namespace quevshow {

namespace desk {

// Both pictures are drawn at build time (tools/mkmedia, WindowPictures.cpp) and built into the
// program: the desk shows them without drawing anything at start.

QPixmap headerPicture(const QSize& size)
{
    const QPixmap pm(QStringLiteral(":/windows/deskheader.png"));
    return pm.size() == size ? pm : pm.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QIcon programIcon()
{
    return QIcon(QStringLiteral(":/windows/icon.png"));
}

} // namespace desk

} // namespace quevshow
