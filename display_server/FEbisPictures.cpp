#include "display_server/FEbisPictures.h"

#include "platform/ui/WarmUp.h"

namespace quevshow {

namespace desk {

// Both pictures are drawn at build time (tools/mkmedia, WindowPictures.cpp) and built into the
// program: the desk shows them without drawing anything at start.

QPixmap headerPicture(const QSize& size)
{
    const QPixmap pm = QPixmap::fromImage(ui::warmedPicture(kHeaderPicture));
    return pm.size() == size ? pm : pm.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QIcon programIcon()
{
    return QIcon(QPixmap::fromImage(ui::warmedPicture(kIconPicture)));
}

} // namespace desk

} // namespace quevshow
