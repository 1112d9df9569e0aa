#include "display_server/Mp3Listing.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace quevshow {

namespace desk {

bool IsMp3Name(const QString& name)
{
    return name.endsWith(QLatin1String("mp3"), Qt::CaseSensitive);
}

QStringList ListMp3Names(const QString& folder)
{
    if (folder.trimmed().isEmpty())
        return {};
    const QDir dir(folder);
    if (!dir.exists())
        return {};
    // Hidden and system files are music too when their names say so.
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    QStringList names;
    for (const QFileInfo& e : entries) {
        if (!e.isFile())
            continue;   // a link to a folder, or one whose target is gone
        if (IsMp3Name(e.fileName()))
            names << e.fileName();
    }
    // Name order without regard to case: letters compared as capitals, so "_x" follows "Zeta".
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = QString::compare(a.toUpper(), b.toUpper(), Qt::CaseSensitive);
        return c != 0 ? c < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
    });
    return names;
}

} // namespace desk

} // namespace quevshow
