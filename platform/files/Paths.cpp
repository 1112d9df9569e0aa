#include "platform/files/Paths.h"

#include <QDir>
#include <QFileInfo>

namespace files {
namespace {

// The entry of `folder` named `name` without regard to case: the exact name when it exists,
// else the first matching entry in sorted order, else an empty text.
QString findEntry(const QString& folder, const QString& name)
{
    const QString dir = folder.isEmpty() ? QStringLiteral(".") : folder;
    if (QFileInfo::exists(dir + u'/' + name))
        return name;
    const QStringList entries = QDir(dir).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return {};
}

} // namespace

QString joinPath(const QString& folder, const QString& name)
{
    QString tail = name;
    tail.replace(u'\\', u'/');
    QString path;
    if (folder.isEmpty()) {
        // Relative to the working directory.
        while (tail.startsWith(u'/'))
            tail.remove(0, 1);
        path = tail;
    } else {
        path = folder;
        if (path.endsWith(u'/') && tail.startsWith(u'/'))
            tail.remove(0, 1);
        path += tail;
    }
    return resolveCase(path);
}

QString resolveCase(const QString& path)
{
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;

    // "/a/b" splits into "", "a", "b": joined again with "/", the parts give the path back,
    // doubled and trailing separators included.
    QStringList parts = path.split(u'/');
    const bool absolute = path.startsWith(u'/');
    for (qsizetype i = absolute ? 1 : 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        if (part.isEmpty() || part == u"." || part == u"..")
            continue;
        QString folder = parts.mid(0, i).join(u'/');
        if (absolute && i == 1)
            folder = QStringLiteral("/");
        const QString found = findEntry(folder, part);
        if (found.isEmpty())
            break;  // what does not exist keeps the spelling given, and so does all below it
        parts[i] = found;
    }
    return parts.join(u'/');
}

bool fileExists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

bool folderExists(const QString& path)
{
    return QFileInfo(path).isDir();
}

} // namespace files
