/*
 * Reads and stores the playlist defaults kept in Configurazione's first record. Each read opens
 * its own connection through firstRecordValue; a store hands its field values to saveConfigFields
 * as one list.
 */
#include "settings_data/PlaylistDefaults.h"

#include "platform/dao/Dao.h"

namespace settings {

namespace {

// The first record's value of one field: nullopt for Null or no record.
std::optional<QVariant> firstRecordValue(const dao::DatabaseFile& file, ConfigField field)
{
    auto rs = file.open()->openRecordset(QStringLiteral("Configurazione"));
    // An empty table gives nullopt, not an error, so callers treat it like a Null field.
    if (rs->eof())
        return std::nullopt;
    const QString name = configFieldName(field);
    if (rs->isNull(name))   // a field the table lacks raises ItemNotFound here
        return std::nullopt;
    return rs->value(name);
}

}  // namespace

ConfigField playlistDefaultField(PlaylistDefault kind)
{
    return kind == PlaylistDefault::Photo ? ConfigField::playlistFoto : ConfigField::playlistVideo;
}

std::optional<double> readPhotoInterval(const dao::DatabaseFile& file)
{
    const auto v = firstRecordValue(file, ConfigField::tempo);
    if (!v)
        return std::nullopt;
    return v->toDouble();
}

QString readDefaultPlaylist(const dao::DatabaseFile& file, PlaylistDefault kind)
{
    // Nullopt turns into an invalid QVariant, whose text is empty.
    return firstRecordValue(file, playlistDefaultField(kind)).value_or(QVariant()).toString();
}

Outcome storeDefaultPlaylist(const dao::DatabaseFile& file, PlaylistDefault kind, const QString& playlist,
                             std::optional<double> intervalMs)
{
    std::vector<std::pair<ConfigField, QVariant>> values{{playlistDefaultField(kind), playlist}};
    // The interval goes in only for photos and only when given; otherwise tempo keeps its stored
    // value.
    if (kind == PlaylistDefault::Photo && intervalMs)
        values.emplace_back(ConfigField::tempo, *intervalMs);
    return saveConfigFields(file, values);
}

}  // namespace settings
