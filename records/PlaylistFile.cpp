/*
 * Builds the names, bytes and writes of the playlists and of the missing-files lists, and leaves
 * reading to files::readAnsiLines. Entries go through files::toAnsi and end in CR LF. Both kinds
 * of list are written with files::writeAtomically, and a playlist only after isWritableName
 * passes.
 */
#include "records/PlaylistFile.h"

#include "platform/files/Ansi.h"

#include <algorithm>

namespace records {

QString PlaylistFile::extension(PlaylistKind kind)
{
    return kind == PlaylistKind::Photo ? QStringLiteral(".qvi") : QStringLiteral(".qvv");
}

QString PlaylistFile::pattern(PlaylistKind kind)
{
    return QLatin1Char('*') + extension(kind);
}

bool PlaylistFile::hasExtension(const QString& name, PlaylistKind kind)
{
    return name.endsWith(extension(kind), Qt::CaseInsensitive);
}

QString PlaylistFile::withExtension(const QString& name, PlaylistKind kind)
{
    // Example: "list" gives "list.qvi", while "list.QVI" is returned unchanged.
    return hasExtension(name, kind) ? name : name + extension(kind);
}

std::optional<QStringList> PlaylistFile::read(const QString& path)
{
    return files::readAnsiLines(path, kMaxBytes);
}

QByteArray PlaylistFile::bytes(const QStringList& entries)
{
    QByteArray out;
    // An empty list gives no bytes, and an empty entry gives a bare CR LF line.
    for (const QString& e : entries)
        out += files::toAnsi(e) + "\r\n";
    return out;
}

bool PlaylistFile::isWritableName(const QString& path)
{
    // With no '/', lastIndexOf gives -1 and the whole path is checked. A backslash is not taken as
    // a separator.
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    return std::none_of(name.begin(), name.end(), [](QChar c) { return c.isNull() || c.category() == QChar::Other_Control; });
}

bool PlaylistFile::write(const QString& path, const QStringList& entries)
{
    if (!isWritableName(path))
        return false;
    return files::writeAtomically(path, bytes(entries));
}

QString MissingFilesList::fileName(PlaylistKind kind)
{
    return kind == PlaylistKind::Photo ? QStringLiteral("FileImmaginiMancanti.txt")
                                       : QStringLiteral("FileVideoMancanti.txt");
}

QByteArray MissingFilesList::bytes(const QStringList& missing)
{
    QByteArray out;
    for (const QString& e : missing)
        out += '"' + files::toAnsi(e) + "\"\r\n";
    return out;
}

bool MissingFilesList::write(const QString& path, const QStringList& missing)
{
    return files::writeAtomically(path, bytes(missing));
}

}  // namespace records
