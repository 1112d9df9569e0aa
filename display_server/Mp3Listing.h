#pragma once
// The MP3 files of the reception desk's music folder.
#include <QString>
#include <QStringList>

namespace quevshow {

namespace desk {

// The names (without the folder) of the files of `folder` whose names end in the three letters
// "mp3", small letters only: "a.mp3" and "xmp3" are music, "b.MP3" and "c.Mp3" are not. Only the
// folder's own files count, not those of its subfolders nor the subfolders themselves. The names
// come in the order the folder lists them, by name without regard to case (as the desk's own file
// system has always given them). An empty name, a missing folder or one that cannot be read give
// an empty list.
QStringList ListMp3Names(const QString& folder);

// True when `name` is listed as music by ListMp3Names.
bool IsMp3Name(const QString& name);

} // namespace desk

} // namespace quevshow
