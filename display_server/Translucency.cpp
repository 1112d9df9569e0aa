/*
 * Sets a whole window's opacity from an alpha of 0..255, or back to fully opaque; a null window is
 * ignored.
 */
#include "display_server/Translucency.h"

#include <QWidget>

namespace quevshow {

void MakeWindowTranslucent(QWidget* window, int alpha)
{
    if (!window || alpha < 0 || alpha > 255)
        return;
    window->setWindowOpacity(alpha / 255.0);
}

void MakeWindowOpaque(QWidget* window)
{
    if (window)
        window->setWindowOpacity(1.0);
}

} // namespace quevshow
