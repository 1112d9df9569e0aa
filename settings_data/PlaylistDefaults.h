#pragma once
// What the photo and video playlist windows of both generations keep in Configurazione: the
// default photo playlist (`playlistFoto`) with the slideshow's time per picture (`tempo`, ms), and
// the default video playlist (`playlistVideo`).
#include "settings_data/Configurazione.h"
#include "settings_data/Outcome.h"

#include <QString>
#include <optional>

namespace dao { struct DatabaseFile; }

namespace settings {

enum class PlaylistDefault { Photo, Video };

// The field that names the default playlist of a kind: playlistFoto or playlistVideo.
ConfigField playlistDefaultField(PlaylistDefault kind);

// The stored time per picture in ms; nullopt for Null or a table without a record. Raises
// dao::Error: the file, the table or the field cannot be read.
std::optional<double> readPhotoInterval(const dao::DatabaseFile& file);

// The stored default playlist of a kind; "" for Null or a table without a record. Raises
// dao::Error as readPhotoInterval().
QString readDefaultPlaylist(const dao::DatabaseFile& file, PlaylistDefault kind);

// Makes `playlist` the default of its kind, and for photos `intervalMs` the time per picture, in
// one update of the record: NoRecord when Configurazione has no record, DatabaseError with the
// engine's words when the write fails; nothing is written then.
Outcome storeDefaultPlaylist(const dao::DatabaseFile& file, PlaylistDefault kind, const QString& playlist,
                             std::optional<double> intervalMs = std::nullopt);

}  // namespace settings
