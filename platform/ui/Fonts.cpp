#include "platform/ui/Fonts.h"
#include "platform/ui/WarmUp.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>

namespace ui {

QFont designFont(double points, bool bold)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QFont designFont(const QString& family, double points, bool bold, bool underline)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setUnderline(underline);
    return f;
}

const std::vector<FontSubstitute>& fontSubstitutes()
{
    // Chosen for shape and width: a handwriting face for a handwriting face, metric-compatible
    // faces where Debian has them (the Liberation fonts, URW's Palatino).
    static const std::vector<FontSubstitute> table = {
        {QStringLiteral("Segoe Print"), QStringLiteral("Comic Neue"), QStringLiteral("fonts-comic-neue")},
        {QStringLiteral("Palatino Linotype"), QStringLiteral("P052"), QStringLiteral("fonts-urw-base35")},
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("fonts-liberation2")},
        {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"), QStringLiteral("fonts-liberation2")},
        {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"), QStringLiteral("fonts-liberation2")},
        {QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"), QStringLiteral("fonts-dejavu-core")},
        {QStringLiteral("MS Sans Serif"), QStringLiteral("Tahoma"), QStringLiteral("fonts-wine")},
        {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Tahoma"), QStringLiteral("fonts-wine")},
    };
    return table;
}

bool registerDesignFonts()
{
    // The font configuration a warm-up is making must be in place before Qt reads it.
    waitForFontConfiguration();
    const QStringList installed = QFontDatabase::families();
    if (!installed.contains(QStringLiteral("Tahoma"), Qt::CaseInsensitive)) {
        // The regular face only. Wine's "Tahoma Bold" (tahomabd.ttf) has the widths of a bold face
        // but the thin strokes of the regular one: a label set in it would not look bold. Without
        // it, a bold Tahoma is the regular face thickened by the font engine, which looks bold.
        static const char* const candidates[] = {
            "/usr/share/wine/fonts/tahoma.ttf",
            "/usr/share/fonts/truetype/wine/tahoma.ttf",
        };
        for (const char* path : candidates) {
            const QString p = QString::fromLatin1(path);
            if (QFile::exists(p))
                QFontDatabase::addApplicationFont(p);
        }
    }
    // A Windows font that is installed is used as it is; the substitute only stands in for a
    // missing one (Qt tries a family's substitutes when the family itself is not there).
    for (const FontSubstitute& s : fontSubstitutes())
        if (!QFont::substitutes(s.family).contains(s.substitute))
            QFont::insertSubstitution(s.family, s.substitute);
    return QFontDatabase::families().contains(QStringLiteral("Tahoma"), Qt::CaseInsensitive);
}

void prepareFonts(const QList<QFont>& fonts)
{
    for (const QFont& f : fonts)
        QFontMetricsF(f).horizontalAdvance(QStringLiteral("Aa0 ."));
}

} // namespace ui
