/*
 * Builds the layout table names from the counts fixed in the header, and joins a generation's
 * database file names onto a program folder.
 */
#include "settings_data/Generation.h"

#include "platform/files/Paths.h"

namespace settings {

QStringList layoutTableNames()
{
    // The base table comes first, so the list reads LayoutBase, Layout1 .. Layout10, eleven names
    // in all.
    QStringList names{QStringLiteral("LayoutBase")};
    for (int k = 1; k <= kLayoutTables; ++k)
        names << QStringLiteral("Layout%1").arg(k);
    return names;
}

QString layoutTableName(int number)
{
    if (number == kBaseLayoutNumber)
        return QStringLiteral("LayoutBase");
    if (number >= 1 && number <= kLayoutTables)
        return QStringLiteral("Layout%1").arg(number);
    return {};
}

bool isLayoutTableName(const QString& name)
{
    return layoutTableNames().contains(name, Qt::CaseInsensitive);
}

QString settingsPath(const QString& programFolder, const Generation& generation)
{
    return files::joinPath(programFolder, QString::fromUtf8(generation.settingsFile));
}

QString secondSettingsPath(const QString& programFolder, const Generation& generation)
{
    // An empty secondFile, as in generation 2, gives an empty path instead of a path joined from
    // the folder alone.
    if (!*generation.secondFile)
        return {};
    return files::joinPath(programFolder, QString::fromUtf8(generation.secondFile));
}

}  // namespace settings
