#pragma once
// The playlists of the slideshow and of the video box, and the list of their missing files.
//
// A playlist ("<name>.qvi" photos, "<name>.qvv" videos) is Windows-1252 text, one full media path
// per line, each line ended by CR LF, no quotes, no header, no count; an empty playlist is an empty
// file. Every line is an entry, an empty one too; a last line without CR LF is an entry as well.
// The settings programs write it, the display programs read it.
//
// The missing-files list ("FileImmaginiMancanti.txt", "FileVideoMancanti.txt") holds the entries of
// a loaded playlist whose file is missing, each in double quotes, one per line, CR LF.
#include "platform/files/TextFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace records {

enum class PlaylistKind { Photo, Video };

namespace PlaylistFile {
    inline constexpr qint64 kMaxBytes = files::kListMaxBytes;

    // ".qvi" or ".qvv" (lower case, as the programs write it).
    QString extension(PlaylistKind kind);
    // "*.qvi" or "*.qvv".
    QString pattern(PlaylistKind kind);
    // True when the name ends in the kind's extension, in any letter case ("A.QVI" too): one rule
    // for listing, loading, saving and choosing the default.
    bool hasExtension(const QString& name, PlaylistKind kind);
    // The name with the kind's extension appended unless it already ends in it (any case).
    QString withExtension(const QString& name, PlaylistKind kind);

    // The entries of a playlist; nullopt when the file cannot be read (missing, not a regular file,
    // larger than kMaxBytes).
    std::optional<QStringList> read(const QString& path);
    // The bytes of a playlist holding `entries`.
    QByteArray bytes(const QStringList& entries);
    // True when the file name (the part of `path` after its last '/') holds no control character:
    // no NUL, which would cut the name short on its way to the system, no line break, tab or other.
    bool isWritableName(const QString& path);
    // Writes the playlist whole (beside, then renamed over: a display that reads it meanwhile finds
    // the old list or the new one). False when it cannot, and without writing anything when the
    // name is not isWritableName.
    bool write(const QString& path, const QStringList& entries);
}

namespace MissingFilesList {
    // "FileImmaginiMancanti.txt" or "FileVideoMancanti.txt".
    QString fileName(PlaylistKind kind);
    // The bytes of the list: each entry in double quotes, CR LF.
    QByteArray bytes(const QStringList& missing);
    bool write(const QString& path, const QStringList& missing);
}

}  // namespace records
