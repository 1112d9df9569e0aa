#include "settings_common/MediaBrowser.h"

namespace settings_common {

QString joinFolderFile(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return name;
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

QString fileNameAt(const FileList* list, int row)
{
    const QListWidgetItem* it = list->item(row);
    return it ? it->text() : QString();
}

int rowOfName(const FileList* list, const QString& name)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString chosenPath(const FileList* list)
{
    const int r = list->currentRow();
    if (r < 0 || !list->item(r))
        return {};
    return joinFolderFile(list->path(), list->item(r)->text());
}

}  // namespace settings_common
