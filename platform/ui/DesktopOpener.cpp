/*
 * Opens a local file by handing it to the desktop services as a file URL.
 */
#include "platform/ui/DesktopOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace ui {

bool SystemDesktopOpener::openFile(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace ui
