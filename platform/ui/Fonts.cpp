#include "platform/ui/Fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>

namespace ui {

QFont designFont(double points, bool bold)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

bool registerDesignFonts()
{
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma"), Qt::CaseInsensitive))
        return true;
    static const char* const candidates[] = {
        "/usr/share/wine/fonts/tahoma.ttf",
        "/usr/share/wine/fonts/tahomabd.ttf",
        "/usr/share/fonts/truetype/wine/tahoma.ttf",
        "/usr/share/fonts/truetype/wine/tahomabd.ttf",
    };
    for (const char* path : candidates) {
        const QString p = QString::fromLatin1(path);
        if (QFile::exists(p))
            QFontDatabase::addApplicationFont(p);
    }
    return QFontDatabase::families().contains(QStringLiteral("Tahoma"), Qt::CaseInsensitive);
}

} // namespace ui
